// SPDX-License-Identifier: GPL-3.0-or-later
// Random play through the real program, one style at a time: the game's
// own checks run every frame (REEDWING_CHECK_INVARIANTS), and every run
// must end cleanly, write only inside its own folders and leave a whole
// season on disk.
//
// REEDWING_SOAK_MINUTES sets the game time in each style (5 by default);
// REEDWING_SOAK_SEED the first seed; REEDWING_SOAK_REPORT a file that gets
// one line of figures per style.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "soak/game_process.h"
#include "soak/script_gen.h"

namespace rw::soak {
namespace {

double EnvNumber(const char* name, double def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atof(v) : def;
}

// Random play keeps about three quarters of its time in the blind; each run
// of the program is sized to bring the style its remaining time, between
// one and ten minutes.
constexpr double kShareInStyle = 0.7;
constexpr double kDumpEvery = 2.5;  // least game seconds between state dumps

struct Figures {
  double inStyle = 0;  // game seconds seen in the style (hunting view up)
  double game = 0;     // game seconds scripted
  int runs = 0;
  int writes = 0;  // the game's own writes and deletions, all checked
};

class Soak : public ::testing::TestWithParam<Style> {};

TEST_P(Soak, RandomPlayKeepsTheGameWhole) {
  const Style style = GetParam();
  const double target = EnvNumber("REEDWING_SOAK_MINUTES", 5) * 60;
  const uint64_t seed0 = static_cast<uint64_t>(EnvNumber("REEDWING_SOAK_SEED", 20261222)) +
                         static_cast<uint64_t>(style) * 100000;
  const auto started = std::chrono::steady_clock::now();
  Figures fig;
  // Runs go on until the style has had its time; random play that keeps
  // leaving the blind gets at most two and a half times the game time.
  while (fig.inStyle < target && fig.game < 2.5 * target + 60) {
    // The menus count all their time.
    const double share = style == Style::Menus ? 1.0 : kShareInStyle;
    const double segment = std::clamp((target - fig.inStyle) / share + 30, 60.0, 600.0);
    const uint64_t seed = seed0 + fig.runs;
    GameRun run;
    Random pick(seed);
    SeasonValues season;
    season.month = pick.Int(0, 2);
    season.day = pick.Int(1, 28);
    season.weather = pick.Int(0, 2);
    season.ground = pick.Int(0, 2);
    season.gun = pick.Int(0, 3);
    season.location = pick.Int(0, 4);
    season.citations = pick.Chance(0.1) ? 2 : 0;
    const std::string seasonBytes = SeasonBytes(season);
    WriteBytes(run.game() / "season.dat", seasonBytes);

    std::vector<double> dumps;
    const std::string script =
        SoakScript(style, seed, segment, kDumpEvery, Blinds(run.game(), LocationOf(style)), &dumps);
    const ProcessResult r = RunGame(run, script, seed, {{"REEDWING_CHECK_INVARIANTS", "1"}});
    const std::string log = ReadFile(run.file("log.jsonl"));
    ++fig.runs;
    fig.game += segment;
    SCOPED_TRACE("seed " + std::to_string(seed) + " (REEDWING_KEEP=1 keeps " + run.root().string() +
                 ")");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    ASSERT_TRUE(LogEvents(log, "invariant").empty()) << LogEvents(log, "invariant")[0];
    const auto outside = WritesOutside(run, log);
    ASSERT_TRUE(outside.empty()) << outside[0];
    fig.writes += static_cast<int>(LogEvents(log, "file", "write").size() +
                                   LogEvents(log, "file", "delete").size());

    // The season on disk is the one written or a whole one saved by the game.
    const std::string after = ReadFile(run.game() / "season.dat");
    EXPECT_TRUE(after == seasonBytes || after.size() == 52u) << after.size();

    // Each dump stands for the game time up to the next one.
    for (size_t i = 0; i + 1 < dumps.size(); ++i) {
      const std::string d = ReadFile(run.file("d" + std::to_string(i) + ".json"));
      if (d.empty()) break;  // the program ended before this point
      // A frame loop runs (after a decoy detour the screen state stays 11).
      const bool hunting = JsonNumber(d, "InFrameLoop") == -1;
      const bool styleOk = style == Style::Arcade || style == Style::Menus ||
                           JsonNumber(d, "LocationType") == LocationOf(style);
      if (style == Style::Menus || (hunting && styleOk)) fig.inStyle += dumps[i + 1] - dumps[i];
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char line[200];
  std::snprintf(
      line, sizeof line,
      "soak %s: %.2f game hours in the style, %.2f scripted, %d runs, %d writes, %.0f s wall\n",
      StyleName(style), fig.inStyle / 3600, fig.game / 3600, fig.runs, fig.writes, wall);
  std::fputs(line, stdout);
  if (const char* report = std::getenv("REEDWING_SOAK_REPORT"))
    std::ofstream(report, std::ios::app) << line;
  EXPECT_GE(fig.inStyle, target) << "random play kept leaving the " << StyleName(style);
  // The menus save options and seasons: the watch on writes has work.
  if (style == Style::Menus) {
    EXPECT_GT(fig.writes, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, Soak,
                         ::testing::Values(Style::Field, Style::Pothole, Style::BigWater,
                                           Style::Pass, Style::Arcade, Style::Menus),
                         [](const auto& info) { return std::string(StyleName(info.param)); });

// The generator itself: the same seed gives the same script (a failing
// seed can be run again), another seed another one.
TEST(SoakScript, SameSeedSameScriptAndItReadsClean) {
  const auto blinds = std::vector<std::pair<int, int>>{{132, 118}, {300, 292}};
  EXPECT_EQ(SoakScript(Style::Field, 7, 60, 5, blinds, nullptr),
            SoakScript(Style::Field, 7, 60, 5, blinds, nullptr));
  EXPECT_NE(SoakScript(Style::Field, 7, 60, 5, blinds, nullptr),
            SoakScript(Style::Field, 8, 60, 5, blinds, nullptr));
}

}  // namespace
}  // namespace rw::soak
