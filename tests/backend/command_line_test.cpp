// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line and the headless run as a whole: bad input is
// refused with a clear message, and the same flags and script give the same
// log, dump and pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/scratch_game.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

struct Result {
  int code = -1;
  std::string output;
};

Result RunProgram(const test::TempDir& dir, const std::string& args) {
  std::string out = dir / "output.txt";
  std::string cmd = std::string(REEDWING_PROGRAM) + " " + args + " > '" + out + "' 2>&1";
  int status = std::system(cmd.c_str());
  Result r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.output = dir.Read("output.txt");
  return r;
}

// A game folder of its own: the built media linked in, season.dat apart.
std::string MakeGameDir(const test::TempDir& dir) {
  const fs::path game = fs::path(dir.Path()) / "game";
  test::LinkBuiltGame(game);
  return game.string();
}

TEST(CommandLine, RefusesWhatItCannotRun) {
  test::TempDir dir;
  dir.Write("bad.txt", "move 1 2\nfly away\nclick L 1\n");
  const struct {
    const char* args;
    int code;
    const char* says;
  } cases[] = {
      {"--help", 0, "--headless"},
      {"--version", 0, "reedwing "},
      {"--frobnicate", 2, "unknown option --frobnicate"},
      {"--headless", 2, "--headless needs --script"},
      {"--script x.txt", 2, "--script only goes with --headless"},
      {"--headless --script /nonexistent/s.txt", 2, "cannot read the script"},
      {"--headless --script s.txt --clock 25:00:00", 2, "--clock"},
      {"--headless --script s.txt --dpi zero", 2, "--dpi"},
      {"--headless --script s.txt --seed -1", 2, "--seed"},
      {"--headless --script s.txt --desktop 800", 2, "--desktop"},
      {"--headless --script s.txt --log", 2, "--log needs a value"},
  };
  for (const auto& c : cases) {
    Result r = RunProgram(dir, c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
  // Every bad line of a script is named before anything runs.
  Result r = RunProgram(
      dir, "--headless --script '" + (dir / "bad.txt") + "' --log '" + (dir / "log.jsonl") + "'");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("bad.txt:2: unknown command"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("bad.txt:3: click needs 3 arguments"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(dir / "log.jsonl"));
}

TEST(CommandLine, WithoutADisplayTheWindowedGameSaysSoAndEnds) {
  test::TempDir dir;
  // No desktop at all, a dead X display, a dead Wayland one, and a driver
  // the player named that finds nothing: never SDL's invisible displays.
  const char* const cases[] = {
      "-u SDL_VIDEODRIVER",
      "-u SDL_VIDEODRIVER DISPLAY=:97",
      "-u SDL_VIDEODRIVER WAYLAND_DISPLAY=reedwing-none XDG_RUNTIME_DIR=/tmp",
      "SDL_VIDEODRIVER=x11",
  };
  for (const char* env : cases) {
    // A game that kept running would be cut off after 10 s (exit 124).
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(env) +
                      " SDL_AUDIODRIVER=dummy timeout 10 " + REEDWING_PROGRAM + " --config-dir '" +
                      (dir / "config") + "' > '" + (dir / "out.txt") + "' 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << env << ": ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 1) << env;
    EXPECT_EQ(dir.Read("out.txt"),
              "no display: set DISPLAY or WAYLAND_DISPLAY, or run with --headless\n")
        << env;
  }
}

TEST(HeadlessRun, SameFlagsAndScriptGiveTheSameRun) {
  const std::string script =
      "wait 6\n"
      "click L 320 200\n"
      "type Ann\n"
      "move 100 100\n"
      "wait 0.5\n"
      "shot out/a.png\n"
      "dump out/a.json\n"
      "key Enter\n"
      "wait 1\n"
      "shot out/b.png\n";
  std::string files[2][4];
  // Both runs in the same folders, so even the paths in the log agree.
  test::TempDir dir;
  std::string game = MakeGameDir(dir);
  dir.Write("script.txt", script);
  for (int run = 0; run < 2; ++run) {
    fs::remove_all(dir / "out");
    fs::remove_all(dir / "config");
    fs::remove(fs::path(game) / "season.dat");
    Result r = RunProgram(dir, "--headless --script '" + (dir / "script.txt") + "' --game-dir '" +
                                   game + "' --config-dir '" + (dir / "config") + "' --log '" +
                                   (dir / "log.jsonl") + "' --seed 5 --clock 06:30:00");
    ASSERT_EQ(r.code, 0) << r.output;
    files[run][0] = dir.Read("log.jsonl");
    files[run][1] = dir.Read("out/a.json");
    files[run][2] = dir.Read("out/a.png");
    files[run][3] = dir.Read("out/b.png");
    for (const std::string& f : files[run]) EXPECT_FALSE(f.empty());
    // The clock starts where it was told (the first line comes after the
    // first layout's second) and the run ends in the log.
    EXPECT_EQ(files[run][0].rfind("{\"t\":2340", 0), 0u) << files[run][0].substr(0, 80);
    EXPECT_NE(files[run][0].find("\"event\":\"end\""), std::string::npos);
  }
  EXPECT_EQ(files[0][0], files[1][0]);
  EXPECT_EQ(files[0][1], files[1][1]);
  EXPECT_TRUE(files[0][2] == files[1][2]);
  EXPECT_TRUE(files[0][3] == files[1][3]);
}

}  // namespace
}  // namespace rw
