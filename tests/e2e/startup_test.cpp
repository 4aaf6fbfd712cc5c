// SPDX-License-Identifier: GPL-3.0-or-later
// Whole start-ups of the game, headless: the order of start-up, the splash,
// the season file, the large-fonts question and full-screen mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "support/season_writer.h"

namespace rw::e2e {
namespace {

// Al's season on a day of its own, with a gun.
void WriteSeason(const fs::path& path, int month, int day, int gun) {
  support::WriteSeason(path, {.month = month, .day = day, .gun = gun});
}

TEST(Startup, WithoutASeasonDemandsOneAndShowsTheNameEntry) {
  GameRun run;
  ASSERT_EQ(run.Run("wait 6\ndump state.json\n"), 0) << ReadFile(run.file("stdout.txt"));
  const auto boxes = run.LogLines("msgbox");
  ASSERT_EQ(boxes.size(), 1u) << run.log();
  EXPECT_NE(boxes[0].find("Before playing you must first start a Hunting Season."),
            std::string::npos);
  EXPECT_NE(boxes[0].find("\"icon\":\"information\""), std::string::npos);
  const std::string dump = run.Dump("state.json");
  EXPECT_EQ(JsonNumber(dump, "ScreenState"), 13);
  EXPECT_NE(dump.find("\"visible\":true", ControlAt(dump, "txtPlayerName")), std::string::npos);
  // Nothing is written to disk until the player starts a season.
  EXPECT_FALSE(fs::exists(run.game() / "season.dat"));
  EXPECT_EQ(run.LogLines("end").size(), 1u);
}

TEST(Startup, LoadsTheSeasonAndMovesOnOneDay) {
  GameRun run;
  WriteSeason(run.game() / "SEASON.DAT", 1, 5, 2);  // November 5, pump action
  ASSERT_EQ(run.Run("wait 6\ndump state.json\n"), 0);
  const std::string dump = run.Dump("state.json");
  EXPECT_EQ(JsonNumber(dump, "ScreenState"), 0);
  EXPECT_EQ(JsonNumber(dump, "SeasonMonth"), 1);
  EXPECT_EQ(JsonNumber(dump, "SeasonDay"), 6);
  EXPECT_EQ(JsonNumber(dump, "GunType"), 2);
  EXPECT_TRUE(run.LogLines("msgbox").empty()) << run.log();
}

TEST(Startup, SplashWaitsTwoAndAHalfThenTwoSeconds) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 10, 1);
  ASSERT_EQ(run.Run("wait 6\ndump state.json\n", "--clock 23:59:58"), 0);
  const auto sounds = run.LogLines("sound");
  ASSERT_GE(sounds.size(), 2u) << run.log();
  EXPECT_NE(sounds[0].find("ambduck1.wav"), std::string::npos);
  EXPECT_NE(sounds[1].find("ambduck3.wav"), std::string::npos);
  const double first = JsonNumber(sounds[0], "t"), second = JsonNumber(sounds[1], "t");
  // Across midnight the waits still last exactly their time.
  EXPECT_NEAR(second - first, 2.5, 0.02);
  EXPECT_NEAR(first, 86398 + 1.0, 0.05);  // after the one-second first layout
}

// Presses during the splash, on the six places where the home screen's
// hotspots are made before any screen is laid out: each finds nothing.
struct SplashPress {
  const char* name;
  int x, y;     // inside one of the six hotspots' places as the window is made
  double into;  // seconds into the splash
  bool season;  // a season file, so start-up ends on the home screen
};

class SplashPresses : public ::testing::TestWithParam<SplashPress> {};

std::vector<SplashPress> AllSplashPresses() {
  struct Place {
    const char* name;
    int x, y;
  };
  // Exit, Play, Weapons, Options, the two Locations.
  const Place places[] = {{"Exit", 40, 180},    {"Play", 460, 185},     {"Weapons", 588, 91},
                          {"Options", 95, 137}, {"Locations", 75, 409}, {"Locations2", 474, 117}};
  std::vector<SplashPress> out;
  for (const Place& p : places)
    for (double into : {2.0, 4.0})
      for (bool season : {true, false}) out.push_back({p.name, p.x, p.y, into, season});
  return out;
}

// The pointer comes to rest on the place 0.8 s before the press, long
// enough for a tooltip; the run's log is then compared with one of the same
// timing in which the pointer never came near.
std::string SplashScript(const SplashPress& c, bool press) {
  std::ostringstream s;
  const std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
  // The splash starts when the first layout's second is over.
  s << "wait " << c.into - 0.8 << "\n";
  if (press) s << "move " << at << "\n";
  s << "wait 0.05\nshot resting.png\nwait 0.7\nshot rested.png\nwait 0.05\n";
  if (press) s << "click L " << at << "\n";
  s << "wait 3\ndump state.json\n";
  return s.str();
}

// A text of a run with the run's own folder's name left out.
std::string WithoutRoot(std::string text, const GameRun& run) {
  const std::string root = run.root().string();
  for (size_t at; (at = text.find(root)) != std::string::npos;)
    text.replace(at, root.size(), "ROOT");
  return text;
}

// The run's log up to its end.
std::string LogBeforeEnd(const GameRun& run) {
  std::string log = run.log();
  log.resize(log.rfind('\n', log.rfind("\"event\":\"end\"")) + 1);
  return WithoutRoot(log, run);
}

TEST_P(SplashPresses, FindNoHotspot) {
  const SplashPress& c = GetParam();
  GameRun quiet, pressed;
  for (GameRun* run : {&quiet, &pressed})
    if (c.season) WriteSeason(run->game() / "season.dat", 0, 10, 1);
  ASSERT_EQ(quiet.Run(SplashScript(c, false)), 0) << ReadFile(quiet.file("stdout.txt"));
  ASSERT_EQ(pressed.Run(SplashScript(c, true)), 0) << ReadFile(pressed.file("stdout.txt"));

  // Start-up went on to its first screen, and the game was still running.
  const std::string dump = pressed.Dump("state.json");
  ASSERT_FALSE(dump.empty()) << pressed.log();
  EXPECT_EQ(JsonNumber(dump, "ScreenState"), c.season ? 0 : 13);
  const auto ends = pressed.LogLines("end");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_GT(JsonNumber(ends[0], "t"), 43200 + 1 + 4.5);
  // No command ran: the same sounds, files, boxes and music as without the press.
  EXPECT_EQ(LogBeforeEnd(pressed), LogBeforeEnd(quiet));
  // No tooltip came up over the logo.
  EXPECT_EQ(ReadFile(pressed.file("rested.png")), ReadFile(pressed.file("resting.png")));
  // The press itself was not swallowed: the picture beneath saw the pointer.
  EXPECT_EQ(JsonNumber(dump, "ViewX"), c.x);
  EXPECT_EQ(JsonNumber(dump, "ViewY"), c.y);
}

INSTANTIATE_TEST_SUITE_P(Places, SplashPresses, ::testing::ValuesIn(AllSplashPresses()),
                         [](const auto& info) {
                           const SplashPress& c = info.param;
                           return std::string(c.name) + "At" + std::to_string(int(c.into)) + "s" +
                                  (c.season ? "WithASeason" : "WithoutASeason");
                         });

TEST(Startup, LargeFontsAskTwiceAndYesTwiceGoesFullScreen) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 10, 1);
  ASSERT_EQ(run.Run("answer yes\nanswer yes\nwait 6\ndump state.json\n", "--dpi 120"), 0);
  const auto boxes = run.LogLines("msgbox");
  ASSERT_EQ(boxes.size(), 2u) << run.log();
  for (const auto& b : boxes) {
    EXPECT_NE(b.find("'Small Font' video driver, or needs to be run"), std::string::npos);
    EXPECT_NE(b.find("\"buttons\":\"yesno\""), std::string::npos);
    EXPECT_NE(b.find("\"icon\":\"stop\""), std::string::npos);
  }
  const std::string dump = run.Dump("state.json");
  EXPECT_EQ(JsonNumber(dump, "FullScreen"), 1);
  EXPECT_EQ(JsonNumber(dump, "TwipsPerPixelX"), 12);
  size_t displays = 0;
  for (const auto& d : run.LogLines("display"))
    if (d.find("\"width\":640") != std::string::npos) ++displays;
  EXPECT_GE(displays, 2u);
}

// A desktop scaled by a whole factor is not large fonts; larger text on top
// of one is.
TEST(Startup, OnlyLargerTextThanAWholeDesktopScaleAsksForSmallFonts) {
  const struct {
    int dpi;
    size_t boxes;
    int twips;
  } cases[] = {{96, 0, 15},  {104, 0, 15}, {120, 1, 12}, {144, 1, 10},
               {192, 0, 15}, {240, 1, 12}, {288, 0, 15}};
  for (const auto& c : cases) {
    GameRun run;
    WriteSeason(run.game() / "season.dat", 0, 10, 1);
    ASSERT_EQ(run.Run("answer no\nwait 6\ndump state.json\n", "--dpi " + std::to_string(c.dpi)), 0);
    EXPECT_EQ(run.LogLines("msgbox").size(), c.boxes) << c.dpi << " dpi";
    if (c.boxes == 0) {
      EXPECT_EQ(JsonNumber(run.Dump("state.json"), "TwipsPerPixelX"), c.twips) << c.dpi << " dpi";
    }
  }
}

TEST(Startup, LargeFontsAndNoEndsTheProgramBeforeAnyScreen) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 10, 1);
  const std::string settings = ReadFile(run.config() / "rwg.ini");
  ASSERT_EQ(run.Run("answer no\nwait 6\ndump state.json\n", "--dpi 120"), 0);
  EXPECT_EQ(run.LogLines("msgbox").size(), 1u);
  EXPECT_EQ(run.LogLines("end").size(), 1u);
  // Neither the splash nor a screen: no sound was played, no dump taken.
  EXPECT_TRUE(run.LogLines("sound").empty());
  EXPECT_FALSE(fs::exists(run.file("state.json")));
  EXPECT_EQ(ReadFile(run.config() / "rwg.ini"), settings);
}

TEST(Startup, FullScreenSettingSwitchesAtOnceAndClosingRestoresTheDesktop) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 10, 1);
  run.Settings("[Settings]\r\nFullScreen=1\r\n");
  ASSERT_EQ(run.Run("wait 6\ndump state.json\nquit\n"), 0);
  const auto displays = run.LogLines("display");
  ASSERT_GE(displays.size(), 2u) << run.log();
  EXPECT_NE(displays.front().find("\"width\":640"), std::string::npos);
  EXPECT_NE(displays.back().find("\"width\":1920"), std::string::npos);
  EXPECT_TRUE(run.LogLines("msgbox").empty());
}

// Folders given relative to where the program was started mean the same as
// given in full, although start-up moves into the game folder: the same
// settings read, the same game, the same file written.
TEST(Startup, RelativeFoldersOnTheCommandLineMeanTheStartingFolder) {
  // Full screen on, then switched off on the options screen, which writes it.
  const std::string script =
      "wait 6\nclick L 150 200\nwait 1\nclick L 497 305\nwait 1\nclick L 168 92\nwait 1\n"
      "click L 167 131\nwait 1\ndump state.json\n";
  GameRun absolute, relative;
  for (GameRun* run : {&absolute, &relative}) {
    WriteSeason(run->game() / "season.dat", 0, 10, 1);
    run->Settings("[Settings]\r\nFullScreen=1\r\nCDROMPath=R:\\\r\n[Drives]\r\nR=" +
                  std::string(REEDWING_MEDIA_DIR) + "\r\n");
  }
  ASSERT_EQ(absolute.Run(script), 0) << ReadFile(absolute.file("stdout.txt"));
  ASSERT_EQ(relative.Run(script, "", true), 0) << ReadFile(relative.file("stdout.txt"));

  const std::string dump = relative.Dump("state.json");
  EXPECT_EQ(JsonNumber(dump, "ScreenState"), 6);
  EXPECT_EQ(JsonNumber(dump, "FullScreen"), 0);
  // Full screen was read at start-up: the display went to 640 x 480 first of all.
  EXPECT_EQ(relative.log().rfind("{\"t\":43200,\"event\":\"display\",\"width\":640,", 0), 0u)
      << relative.log();
  EXPECT_EQ(dump, absolute.Dump("state.json"));
  EXPECT_EQ(WithoutRoot(relative.log(), relative), WithoutRoot(absolute.log(), absolute));
  const std::string written = ReadFile(relative.config() / "rwg.ini");
  EXPECT_NE(written.find("FullScreen=0"), std::string::npos) << written;
  EXPECT_EQ(written, ReadFile(absolute.config() / "rwg.ini"));
  // Nothing landed inside the game folder.
  EXPECT_FALSE(fs::exists(relative.game() / "config"));
}

TEST(Startup, ADamagedSeasonFileIsTreatedAsNone) {
  GameRun run;
  std::ofstream(run.game() / "season.dat", std::ios::binary) << "short";
  ASSERT_EQ(run.Run("wait 6\ndump state.json\n"), 0);
  EXPECT_EQ(JsonNumber(run.Dump("state.json"), "ScreenState"), 13);
  // The player's file is left as it was.
  EXPECT_EQ(ReadFile(run.game() / "season.dat"), "short");
}

}  // namespace
}  // namespace rw::e2e

namespace rw::e2e {
namespace {

// From the truck to a blind: a gun from the tailgate, field hunting from
// the booklet, then blind 1 of the field map, and the first flock comes.
TEST(Journey, FromTheTruckIntoAFieldBlind) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 10, 0);
  const std::string l2 = ReadFile(run.game() / "l2.txt");
  const int blindX = std::atoi(l2.c_str()), blindY = std::atoi(l2.c_str() + l2.find(',') + 1);
  std::ostringstream script;
  script << "wait 6\n"
         << "click L 500 180\nwait 2\n"  // the tailgate
         << "click L 300 158\nwait 2\n"  // the over-and-under
         << "click L 150 200\nwait 2\n"  // into the cab
         << "click L 350 370\nwait 2\n"  // the destination booklet
         << "click L 220 300\nwait 2\n"  // field hunting
         << "click L 500 165\nwait 2\n"  // out of the cab
         << "click L 560 440\nwait 2\n"  // start hunting: the blind map
         << "dump map.json\n"
         << "click L " << blindX + 19 << " " << blindY + 19 << "\nwait 8\n"
         << "dump blind.json\nshot blind.png\n";
  ASSERT_EQ(run.Run(script.str()), 0) << run.log();
  const std::string map = run.Dump("map.json");
  EXPECT_EQ(JsonNumber(map, "ScreenState"), 4);
  EXPECT_EQ(JsonNumber(map, "GunType"), 1);
  EXPECT_EQ(JsonNumber(map, "LocationType"), 2);
  const std::string blind = run.Dump("blind.json");
  EXPECT_EQ(JsonNumber(blind, "ScreenState"), 10);
  EXPECT_EQ(JsonNumber(blind, "Blind"), 1);
  EXPECT_EQ(JsonNumber(blind, "InFrameLoop"), -1);
  EXPECT_NE(blind.find("\"State\":1"), std::string::npos) << "no flock in the air";
  // The outing's landscape came from the media drive.
  EXPECT_NE(run.log().find("terrain\\\\l21"), std::string::npos) << run.log();
}

}  // namespace
}  // namespace rw::e2e
