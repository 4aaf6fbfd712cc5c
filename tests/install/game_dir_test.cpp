// SPDX-License-Identifier: GPL-3.0-or-later
// An installed program finds its game folder by where it sits: beside a
// games/ or a bin/ folder, in share/games/reedwing or, as older installs
// had it, in share/reedwing.
#include <gtest/gtest.h>

#include <string>

#include "install/install_run.h"
#include "support/scratch_game.h"
#include "support/temp_dir.h"

namespace rw::install {
namespace {

TEST(InstalledGame, FindsItsFolderUnderTheSharedData) {
  const struct {
    const char* program;  // under the prefix
    const char* data;     // the game folder, under the prefix
  } layouts[] = {
      {"games/reedwing", "share/games/reedwing"},  // a distribution's package
      {"bin/reedwing", "share/games/reedwing"},    // a home folder's install
      {"bin/reedwing", "share/reedwing"},          // an older install
      {"games/reedwing", "share/reedwing"},
  };
  for (const auto& l : layouts) {
    const std::string what = std::string(l.program) + " with " + l.data;
    test::TempDir dir;
    const fs::path prefix = fs::path(dir.Path()) / "prefix";
    const fs::path game = prefix / l.data;
    test::LinkBuiltGame(game, {"icons"});
    fs::create_directories((prefix / l.program).parent_path());
    fs::copy_file(REEDWING_PROGRAM, prefix / l.program);
    // The folder is the system's: the player cannot write it.
    fs::permissions(game, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    Player player(dir.Path());
    player.Write("start.txt", "wait 6\nquit\n");
    ASSERT_EQ(player.Run(prefix / l.program, "--headless --seed 1 --script " +
                                                 Quote(player.home() / "start.txt") + " --log " +
                                                 Quote(player.home() / "start.jsonl")),
              0)
        << what << "\n"
        << ReadText(player.home() / "stderr.txt");
    const std::string log = ReadText(player.home() / "start.jsonl");
    EXPECT_FALSE(LinesWith(log, {R"("op":"read","path":"\\art\\logo1.bmp")"}).empty())
        << what << "\n"
        << log;
    // Nothing is missing but the season the player has yet to start.
    EXPECT_EQ(LinesWith(log, {"missing"}).size(), LinesWith(log, {"missing", "season.dat"}).size())
        << what << "\n"
        << log;
    fs::permissions(game, fs::perms::owner_write, fs::perm_options::add);
  }
}

}  // namespace
}  // namespace rw::install
