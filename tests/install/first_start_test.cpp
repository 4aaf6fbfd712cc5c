// SPDX-License-Identifier: GPL-3.0-or-later
// A first start from the build's game folder finds its landscapes and music
// through the folder's defaults alone; a player's own drive entry, or the
// system's defaults, point the media root elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "install/install_run.h"
#include "support/scratch_game.h"
#include "support/temp_dir.h"

namespace rw::install {
namespace {

class FirstStart : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = top_ / "game";
    // The build's game folder as it is, its defaults file included; the
    // season apart.
    test::LinkBuiltGame(game_);
    fs::create_directories(top_ / "empty");
    fs::create_symlink(REEDWING_MEDIA_DIR, top_ / "disc");
    WriteSeason(game_ / "season.dat", 2);
  }

  // An outing to the field blind; returns the log.
  std::string Outing() {
    const std::string script =
        ToTheFieldBlind(game_, "wait 10\ndump " + (top_ / "blind.json").string() + "\nquit\n");
    WriteText(top_ / "script.txt", script);
    const int code = Shell("env -i" + SanitizerSettings() + " HOME=" + Quote(top_ / "home") +
                           " PATH=/usr/bin:/bin XDG_CONFIG_DIRS=" + Quote(top_ / "xdg") + " " +
                           REEDWING_PROGRAM + " --headless --seed 1 --game-dir " + Quote(game_) +
                           " --script " + Quote(top_ / "script.txt") + " --log " +
                           Quote(top_ / "log.jsonl") + " > " + Quote(top_ / "out.txt") + " 2>&1");
    EXPECT_EQ(code, 0) << ReadText(top_ / "out.txt");
    return ReadText(top_ / "log.jsonl");
  }

  fs::path UserSettings() const { return top_ / "home/.config/reedwing/rwg.ini"; }

  test::TempDir dir_;
  fs::path top_{dir_.Path()};
  fs::path game_;
};

TEST_F(FirstStart, TheGameFoldersDefaultsFindTheBundledMedia) {
  const std::string log = Outing();
  EXPECT_FALSE(LinesWith(log, {R"("op":"read","path":"R:\\terrain\\)"}).empty()) << log;
  EXPECT_FALSE(LinesWith(log, {R"("command":"Play cdaudio from)", R"("result":0)"}).empty()) << log;
  EXPECT_TRUE(LinesWith(log, {"missing"}).empty()) << log;
  EXPECT_NE(ReadText(top_ / "blind.json").find(R"("MediaRoot":"R:")"), std::string::npos);
  // Nothing was written to set it up.
  EXPECT_FALSE(fs::exists(UserSettings()));
}

TEST_F(FirstStart, TheMediaRootFollowsThePlayersAndTheSystemsSettings) {
  const struct {
    const char* what;
    std::string user;    // the player's rwg.ini; "" = none
    std::string system;  // $XDG_CONFIG_DIRS/reedwing/rwg.ini; "" = none
    const char* root;    // the media root the game uses
    bool found;          // the landscape is read from it
  } cases[] = {
      {"the player's drive folder wins", "[Drives]\nR=" + (top_ / "empty").string() + "\n", "",
       "R:", false},
      {"the player's own drive and root",
       "[Settings]\nCDROMPath=E:\\\n[Drives]\nE=" + (top_ / "disc").string() + "\n", "",
       "E:", true},
      {"the system's defaults before the game folder's", "",
       "[Drives]\nR=" + (top_ / "empty").string() + "\n", "R:", false},
      {"the player's before the system's", "[Drives]\nR=" + (top_ / "disc").string() + "\n",
       "[Drives]\nR=" + (top_ / "empty").string() + "\n", "R:", true},
  };
  for (const auto& c : cases) {
    fs::remove(UserSettings());
    fs::remove(top_ / "xdg/reedwing/rwg.ini");
    if (!c.user.empty()) WriteText(UserSettings(), c.user);
    if (!c.system.empty()) WriteText(top_ / "xdg/reedwing/rwg.ini", c.system);
    const std::string log = Outing();
    const std::string terrain = std::string(R"("path":")") + c.root + R"(\\terrain\\)";
    EXPECT_EQ(LinesWith(log, {R"("op":"read")", terrain}).empty(), !c.found) << c.what << "\n"
                                                                             << log;
    EXPECT_EQ(LinesWith(log, {R"("op":"missing")", terrain}).empty(), c.found) << c.what;
    EXPECT_NE(ReadText(top_ / "blind.json").find(std::string(R"("MediaRoot":")") + c.root + "\""),
              std::string::npos)
        << c.what;
    // The player's file stays as they wrote it.
    EXPECT_EQ(ReadText(UserSettings()), c.user) << c.what;
  }
}

}  // namespace
}  // namespace rw::install
