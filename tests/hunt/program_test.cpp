// SPDX-License-Identifier: GPL-3.0-or-later
// The real program, headless, from the home screen into a blind and out
// again by the map, with Escape on the way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/scratch_game.h"
#include "support/season_writer.h"

namespace {

namespace fs = std::filesystem;

// Counts by start position: the search resumes one character past each hit, so overlapping matches
// count too ("aa" in "aaa" gives 2). No match gives 0.
int Count(const std::string& log, const std::string& needle) {
  int n = 0;
  for (size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
  return n;
}

// The game runs as a separate process, so the test can judge it only by its exit status and by the
// log it leaves. The season file and the script must both be on disk before the launch.
TEST(HuntProgram, IntoTheBlindEscapeAndOutByTheMap) {
  // The same picture is looked for in the log at the end, so without it the test is skipped rather
  // than failed.
  if (!fs::exists(fs::path(REEDWING_GAME_DIR) / "art" / "g3.bmp"))
    GTEST_SKIP() << "the game's art is not built";
  const rw::test::ScratchGame scratch({}, "rw_hunt_program");
  const fs::path root = scratch.root();
  // A pothole, blind 1, on 10 November with the automatic.
  rw::support::WriteSeason(root / "game" / "season.dat", {.name = "Tester",
                                                          .location = 3,
                                                          .blind = 1,
                                                          .month = 1,
                                                          .day = 10,
                                                          .sensitivity = 5,
                                                          .gun = 3,
                                                          .wind = 90});
  const fs::path shots = fs::path(REEDWING_GAME_DIR).parent_path() / "tests" / "hunt_outing_shots";
  fs::create_directories(shots);
  // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
  // the script before the program opens it. The waits add up to 21 seconds.
  std::ofstream(root / "script.txt") << "wait 9\n"
                                        "click L 560 445\n"  // Start Hunting
                                        "wait 4\n"
                                        "click L 185 169\n"  // blind 1
                                        "wait 3\n"
                                        "shot "
                                     << (shots / "13_program_blind.png").string()
                                     << "\n"
                                        "key Escape\n"
                                        "wait 1\n"
                                        "click L 64 398\n"  // the map
                                        "wait 4\n"
                                        "shot "
                                     << (shots / "14_program_map.png").string()
                                     << "\n"
                                        "quit\n";
  const std::string command =
      std::string(REEDWING_PROGRAM) + " --headless --script " + (root / "script.txt").string() +
      " --game-dir " + (root / "game").string() + " --config-dir " + (root / "config").string() +
      " --seed 5 --log " + (root / "log.jsonl").string();
  // A fatal check, since the counts below mean nothing after a failed run. The command is printed
  // so that it can be repeated by hand.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(root / "log.jsonl");
  std::stringstream text;
  text << in.rdbuf();
  const std::string log = text.str();
  // The closing quote in the needle keeps longer event names with the same beginning from being
  // counted.
  EXPECT_EQ(Count(log, "\"event\":\"outing_start\""), 1);
  EXPECT_EQ(Count(log, "\"event\":\"escape\""), 1);
  // Escape ends the frame loop; the day loop starts it again with a new flock.
  EXPECT_EQ(Count(log, "\"event\":\"frame_loop_start\""), 2);
  // A lower bound, because further flocks may come while a loop runs.
  EXPECT_GE(Count(log, "\"event\":\"flock_new\""), 2);
  // One departure against two loop starts shows that Escape did not end the outing. The needle
  // needs the screen field directly after the event.
  EXPECT_EQ(Count(log, "\"event\":\"leave_blind\",\"screen\":4"), 1);
  EXPECT_EQ(Count(log, "\"event\":\"outing_end\",\"screen\":4"), 1);
  // The literal stands for \\art\\g3.bmp, with each backslash doubled as JSON escapes it, so the
  // logged path itself has single ones.
  EXPECT_NE(log.find("\\\\art\\\\g3.bmp"), std::string::npos);
}

}  // namespace
