// Random play through the real program, one style at a time: the game's
// own checks run every frame (REEDWING_CHECK_INVARIANTS), and every run
// must end cleanly, write only inside its own folders and leave a whole
// season on disk.
//
// REEDWING_SOAK_MINUTES sets the game time in each style (5 by default);
// REEDWING_SOAK_SEED the first seed; REEDWING_SOAK_REPORT a file that gets
// one line of figures per style.
#include <gtest/gtest.h>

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

constexpr double kSegment = 150;    // game seconds per run of the program
constexpr double kDumpEvery = 2.5;  // least game seconds between state dumps

struct Figures {
  double inStyle = 0;  // game seconds seen in the style (hunting view up)
  double game = 0;     // game seconds scripted
  int runs = 0;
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
  // leaving the blind gets at most twice the runs it would need.
  const int maxRuns = static_cast<int>(2 * target / kSegment) + 2;
  while (fig.inStyle < target && fig.runs < maxRuns) {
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
    const std::string script = SoakScript(style, seed, kSegment, kDumpEvery,
                                          Blinds(run.game(), LocationOf(style)), &dumps);
    const ProcessResult r = RunGame(run, script, seed, {{"REEDWING_CHECK_INVARIANTS", "1"}});
    const std::string log = ReadFile(run.file("log.jsonl"));
    ++fig.runs;
    fig.game += kSegment;
    SCOPED_TRACE("seed " + std::to_string(seed) + " (REEDWING_KEEP_E2E=1 keeps " +
                 run.root().string() + ")");
    ASSERT_EQ(r.exitCode, 0) << Describe(r);
    ASSERT_TRUE(LogEvents(log, "invariant").empty()) << LogEvents(log, "invariant")[0];
    const auto outside = WritesOutside(run, log);
    ASSERT_TRUE(outside.empty()) << outside[0];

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
  std::snprintf(line, sizeof line,
                "soak %s: %.2f game hours in the style, %.2f scripted, %d runs, %.0f s wall\n",
                StyleName(style), fig.inStyle / 3600, fig.game / 3600, fig.runs, wall);
  std::fputs(line, stdout);
  if (const char* report = std::getenv("REEDWING_SOAK_REPORT"))
    std::ofstream(report, std::ios::app) << line;
  EXPECT_GE(fig.inStyle, target) << "random play kept leaving the " << StyleName(style);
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
