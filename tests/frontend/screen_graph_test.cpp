// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games through the headless harness: every menu screen and hotspot
// pressed once, with the screen, the layout and the sounds that follow;
// the new-season flows; leaving through Exit.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/harness.h"
#include "support/season_writer.h"

namespace rw::e2e {
namespace {

struct Spot {
  int left, top, width, height;
  const char* tip;
};

// The hotspots of every menu screen as the player finds them.
const std::map<int, std::vector<Spot>>& Layouts() {
  static const std::map<int, std::vector<Spot>> k = {
      {0,
       {{2, 266, 51, 33, "Exit Reedwing"},
        {498, 418, 137, 55, "Start Hunting"},
        {112, 108, 79, 189, "Select Player Options and Destination"},
        {392, 94, 235, 185, "Select Shotgun"},
        {388, 418, 90, 52, "Arcade Hunting"}}},
      {1,
       {{432, 136, 141, 61, "Exit the Suburban"},
        {410, 260, 175, 91, "Change Player Options"},
        {246, 332, 212, 89, "Select a Destination"},
        {76, 120, 38, 38, "Tune the Radio..."}}},
      {2,
       {{292, 430, 71, 49, "Close the Tailgate"},
        {182, 142, 390, 33, "2 Shots - Fastest Firing - Fast Reload"},
        {170, 176, 402, 29, "3 Shots - Slow Firing - Slow Reload"},
        {162, 204, 390, 30, "3 Shots - Fast Firing - Fast Reload"}}},
      {3,
       {{2, 226, 103, 43, "Close the Destination Booklet"},
        {134, 36, 191, 171, "Pass Shooting Hunting"},
        {130, 224, 185, 169, "Field Hunting"},
        {388, 44, 187, 165, "Pothole Hunting"},
        {382, 234, 189, 171, "Big Water Hunting"}}},
      {4,
       {{18, 180, 61, 33, "Close Laptop"},
        {100, 200, 38, 38, "Blind 1"},
        {300, 220, 38, 38, "Blind 2"},
        {40, 60, 38, 38, "Blind 3"},
        {500, 400, 38, 38, "Blind 4"}}},
      {5,
       {{144, 432, 87, 27, "Close Laptop"},
        {96, 50, 145, 29, "New Season/Player"},
        {96, 78, 145, 29, "Game Options"},
        {96, 108, 145, 29, "Online Gameplay Help"},
        {96, 138, 145, 29, "Vendor Web Links"},
        {96, 168, 145, 29, "View Duck Guide"}}},
      {6, {{142, 428, 61, 33, "Close Laptop"}, {96, 348, 147, 31, "Back"}}},
      {7,
       {{142, 428, 61, 33, "Close Laptop"},
        {96, 348, 147, 31, "Back"},
        {114, 166, 88, 115, "Visit Zivod Arozuvazu"},
        {104, 290, 110, 51, "Visit Dareridaz"},
        {434, 162, 85, 82, "Visit Tallgrass Games"},
        {442, 296, 72, 70, "Visit Brackwater Software"}}},
      {8,
       {{142, 428, 61, 33, "Close Laptop"},
        {96, 348, 147, 31, "Back to Laptop"},
        {456, 348, 30, 30, "Page Down"},
        {494, 348, 30, 30, "Page Up"}}},
      {13, {{142, 428, 61, 33, "Close Laptop"}, {96, 348, 170, 31, "Start Season"}}},
      {15, {{20, 166, 63, 41, "To the Truck"}, {432, 168, 198, 39, "Start a New Season"}}},
      {16, {{142, 428, 61, 33, "Close Laptop"}, {96, 348, 147, 31, "Back"}}},
  };
  return k;
}

// A season file in the game's layout.
void WriteSeason(const fs::path& path, const std::string& name, int month, int day, int location,
                 int gun, int citations = 0) {
  support::WriteSeason(path, {.name = name,
                              .location = location,
                              .month = month,
                              .day = day,
                              .citations = citations,
                              .gun = gun});
}

// The pothole blinds, written with every separator the reader accepts.
void WritePotholeMap(const GameRun& run) {
  fs::remove(run.game() / "l3.txt");
  std::ofstream(run.game() / "l3.txt", std::ios::binary)
      << "100, 200\r\n300\n220,40\r\n\n60,500 , 400\n";
}

// One press in a walk: which hotspot of the current screen, the screen
// expected after it and the cues it plays.
struct Press {
  int index;
  int next;
  std::vector<std::string> sounds;
  std::string answer = "";  // for a question the press asks
};

// Builds the script of a walk: wait for the screen, press the middle of the
// hotspot where the layout says it is, wait, dump.
std::string WalkScript(int first, const std::vector<Press>& walk) {
  std::ostringstream s;
  s << "wait 7\ndump d0.json\n";
  int state = first;
  for (size_t i = 0; i < walk.size(); ++i) {
    const Spot& spot = Layouts().at(state)[walk[i].index];
    if (!walk[i].answer.empty()) s << "answer " << walk[i].answer << "\n";
    s << "click L " << spot.left + spot.width / 2 << " " << spot.top + spot.height / 2 << "\n";
    s << "wait 0.8\ndump d" << i + 1 << ".json\n";
    state = walk[i].next;
  }
  return s.str();
}

void ExpectLayout(const std::string& dump, int state, const std::string& where) {
  const auto it = Layouts().find(state);
  if (it == Layouts().end()) return;
  const auto& spots = it->second;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(where + " hotspot " + std::to_string(i));
    size_t at = ControlAt(dump, "lblMainScreen(" + std::to_string(i) + ")");
    ASSERT_NE(at, std::string::npos);
    Spot want = i < static_cast<int>(spots.size()) ? spots[i] : Spot{-10, -10, 1, 1, ""};
    EXPECT_EQ(JsonNumber(dump, "left", at), want.left);
    EXPECT_EQ(JsonNumber(dump, "top", at), want.top);
    EXPECT_EQ(JsonNumber(dump, "width", at), want.width);
    EXPECT_EQ(JsonNumber(dump, "height", at), want.height);
    EXPECT_EQ(JsonText(dump, "tooltip", at), want.tip);
    EXPECT_NE(dump.find("\"visible\":true", at), std::string::npos);
    EXPECT_LT(dump.find("\"visible\":true", at), dump.find("}", at));
  }
  size_t cal = ControlAt(dump, "lblCal");
  bool calShown = dump.find("\"visible\":true", cal) < dump.find("}", cal);
  EXPECT_EQ(calShown, state == 5) << where;
}

// The menu cues of a run in order (the ambient bird calls left out).
std::vector<std::string> MenuSounds(const GameRun& run) {
  std::vector<std::string> out;
  for (const std::string& line : run.LogLines("sound")) {
    std::string path = JsonText(line, "path");
    if (path.find("amb") != std::string::npos) continue;
    out.push_back(path);
  }
  return out;
}

const std::string kIf = "\\\\audio\\\\if.wav";
std::string Cue(const std::string& n) {
  return "\\\\audio\\\\" + n + ".wav";
}

TEST(ScreenGraph, EveryMenuScreenAndHotspot) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Al", 0, 9, 0, 0);  // October 10 after start-up
  WritePotholeMap(run);
  const std::vector<Press> walk = {
      {3, 2, {Cue("if3")}},              // home: shotgun
      {2, 0, {Cue("if4")}},              // tailgate: pump action
      {2, 1, {Cue("if2")}},              // home: into the truck
      {3, 1, {}},                        // radio
      {2, 3, {Cue("if7")}},              // cab: destination
      {3, 1, {kIf}},                     // booklet: pothole (a day)
      {2, 3, {Cue("if7")}},              //
      {3, 1, {kIf}},                     // pothole again (no day)
      {2, 3, {Cue("if7")}},              //
      {0, 1, {kIf}},                     // booklet closed
      {1, 5, {kIf}},                     // cab: laptop
      {2, 6, {kIf}},                     // laptop: options
      {1, 5, {kIf}},                     // options: back
      {4, 7, {kIf}},                     // laptop: web links
      {2, 7, {kIf}},                     // the four links
      {3, 7, {kIf}},                     //
      {4, 7, {kIf}},                     //
      {5, 7, {kIf}},                     //
      {1, 5, {kIf}},                     // links: back
      {3, 8, {kIf}},                     // laptop: help
      {3, 8, {kIf}},                     // page up
      {2, 8, {kIf}},                     // page down
      {1, 5, {kIf}},                     // help: back to laptop
      {5, 16, {kIf}},                    // laptop: duck guide
      {1, 5, {kIf}},                     // guide: back
      {5, 16, {kIf}},                    //
      {0, 1, {kIf}},                     // guide: close laptop
      {1, 5, {kIf}},                     //
      {2, 6, {kIf}},                     //
      {0, 1, {kIf}},                     // options: close laptop
      {1, 5, {kIf}},                     //
      {4, 7, {kIf}},                     //
      {0, 1, {kIf}},                     // links: close laptop
      {1, 5, {kIf}},                     //
      {3, 8, {kIf}},                     //
      {0, 1, {kIf}},                     // help: close laptop
      {1, 5, {kIf}},                     //
      {0, 1, {kIf}},                     // laptop: close
      {0, 0, {Cue("if5"), Cue("if6")}},  // cab: out of the truck
      {1, 4, {kIf}},                     // home: start hunting
      {0, 0, {kIf}},                     // map: close before any outing
      {0, -1, {kIf}},                    // home: exit
  };
  ASSERT_EQ(run.Run(WalkScript(0, walk)), 0) << ReadFile(run.file("stdout.txt"));

  std::string dump = run.Dump("d0.json");
  ASSERT_FALSE(dump.empty());
  EXPECT_EQ(JsonNumber(dump, "ScreenState"), 0);
  ExpectLayout(dump, 0, "start");
  for (size_t i = 0; i + 1 < walk.size(); ++i) {
    dump = run.Dump("d" + std::to_string(i + 1) + ".json");
    SCOPED_TRACE("after press " + std::to_string(i + 1));
    ASSERT_FALSE(dump.empty());
    EXPECT_EQ(JsonNumber(dump, "ScreenState"), walk[i].next);
    ExpectLayout(dump, walk[i].next, "press " + std::to_string(i + 1));
  }

  // What the walk changed on the way.
  EXPECT_EQ(JsonNumber(run.Dump("d2.json"), "GunType"), 2);
  std::string afterPothole = run.Dump("d6.json");
  EXPECT_EQ(JsonNumber(afterPothole, "LocationType"), 3);
  EXPECT_EQ(JsonNumber(afterPothole, "SeasonDay"), 11);
  EXPECT_EQ(JsonNumber(afterPothole, "FlockScale"), 2);
  EXPECT_EQ(JsonNumber(run.Dump("d8.json"), "SeasonDay"), 11);
  EXPECT_EQ(JsonNumber(run.Dump("d20.json"), "HelpPage"), 0);
  EXPECT_EQ(JsonNumber(run.Dump("d21.json"), "HelpPage"), 1);
  EXPECT_EQ(JsonNumber(run.Dump("d22.json"), "HelpPage"), 0);
  std::string options = run.Dump("d12.json");
  for (const char* c : {"chkFullScreen", "chkInvertY", "hscGunSens", "lblGunSens"}) {
    size_t at = ControlAt(options, c);
    EXPECT_LT(options.find("\"visible\":true", at), options.find("}", at)) << c;
  }
  std::string help = run.Dump("d20.json");
  size_t box = ControlAt(help, "txtStats");
  EXPECT_EQ(JsonNumber(help, "left", box), 98);
  EXPECT_LT(help.find("\"visible\":true", box), help.find("}", box));
  // The ambient calls stop in the truck and start again outside it.
  auto timerOn = [&](const std::string& d) {
    size_t at = ControlAt(d, "tmrAmbient");
    return d.find("\"enabled\":true", at) < d.find("}", at);
  };
  EXPECT_TRUE(timerOn(run.Dump("d2.json")));
  EXPECT_FALSE(timerOn(run.Dump("d3.json")));
  EXPECT_TRUE(timerOn(run.Dump("d39.json")));

  std::vector<std::string> want;
  for (const Press& p : walk) want.insert(want.end(), p.sounds.begin(), p.sounds.end());
  std::vector<std::string> got = MenuSounds(run);
  // The splash's cues come first.
  EXPECT_EQ(got, want);

  EXPECT_EQ(run.LogLines("url").size(), 4u);
  bool radio = false;
  for (const std::string& l : run.LogLines("mci"))
    radio |= l.find("\"Play cdaudio") != std::string::npos;
  EXPECT_TRUE(radio) << run.log();
  // Exit saved the season: one day on from the file, another for the trip.
  std::string saved = ReadFile(run.game() / "season.dat");
  ASSERT_EQ(saved.size(), 52u);
  EXPECT_EQ(saved.substr(0, 2), "Al");
  EXPECT_EQ(saved[28], 11);
  EXPECT_EQ(saved[18], 3);  // pothole
  EXPECT_EQ(saved[40], 2);  // pump action
  EXPECT_EQ(run.LogLines("end").size(), 1u);
}

TEST(ScreenGraph, SeasonOverAndANewSeason) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Al", 3, 17, 2, 1);  // January 18 after start-up
  const std::vector<Press> walk = {
      {0, 0, {}},      // season over: to the truck
      {1, 15, {kIf}},  // start hunting: still over
      {1, 13, {}},     // a new season
  };
  std::string script = WalkScript(15, walk);
  script += "type Zed\nclick L 181 363\nwait 0.8\ndump new.json\nshot laptop.png\n";
  ASSERT_EQ(run.Run(script), 0) << ReadFile(run.file("stdout.txt"));
  std::string first = run.Dump("d0.json");
  EXPECT_EQ(JsonNumber(first, "ScreenState"), 15);
  ExpectLayout(first, 15, "start");
  for (size_t i = 0; i < walk.size(); ++i) {
    std::string d = run.Dump("d" + std::to_string(i + 1) + ".json");
    EXPECT_EQ(JsonNumber(d, "ScreenState"), walk[i].next) << i;
    ExpectLayout(d, walk[i].next, "press " + std::to_string(i + 1));
  }
  std::string named = run.Dump("d3.json");
  size_t box = ControlAt(named, "txtPlayerName");
  EXPECT_LT(named.find("\"visible\":true", box), named.find("}", box));
  std::string fresh = run.Dump("new.json");
  EXPECT_EQ(JsonNumber(fresh, "ScreenState"), 5);
  EXPECT_EQ(JsonText(fresh, "PlayerName"), "Zed               ");
  EXPECT_EQ(JsonNumber(fresh, "SeasonMonth"), 0);
  EXPECT_EQ(JsonNumber(fresh, "SeasonDay"), 3);
  EXPECT_EQ(JsonNumber(fresh, "GunType"), 1);  // the gun stays
  std::string saved = ReadFile(run.game() / "season.dat");
  EXPECT_EQ(saved.substr(0, 3), "Zed");
}

TEST(ScreenGraph, TheRestartQuestionAndTheNameBox) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Old", 1, 1, 2, 1);
  const std::vector<Press> walk = {
      {2, 1, {Cue("if2")}},  {1, 5, {kIf}},  {1, 5, {kIf}, "no"},  // keep the season
      {1, 13, {kIf}, "yes"},                                       // restart it
      {0, 5, {kIf}},                                               // but leave the name screen
      {1, 13, {kIf}, "yes"}, {1, 13, {kIf}},                       // start with an empty name
  };
  std::string script = WalkScript(0, walk);
  // Enter on a name too long for the record.
  script += "type Abcdefghijklmnopqrst\nkey Enter\nwait 0.8\ndump named.json\nquit\n";
  ASSERT_EQ(run.Run(script), 0) << ReadFile(run.file("stdout.txt"));
  for (size_t i = 0; i < walk.size(); ++i) {
    std::string d = run.Dump("d" + std::to_string(i + 1) + ".json");
    EXPECT_EQ(JsonNumber(d, "ScreenState"), walk[i].next) << i;
    ExpectLayout(d, walk[i].next, "press " + std::to_string(i + 1));
  }
  EXPECT_EQ(JsonText(run.Dump("d5.json"), "PlayerName"), "Old               ");
  const auto boxes = run.LogLines("msgbox");
  std::vector<std::string> texts;
  for (const auto& b : boxes) texts.push_back(JsonText(b, "text"));
  const std::vector<std::string> want = {
      "Your current Season will be restarted. Continue ?",
      "Your current Season will be restarted. Continue ?",
      "Season will Not be started...",
      "Your current Season will be restarted. Continue ?",
      "Please enter a name...",
      "Player names can be up to 18 characters... truncating.",
  };
  EXPECT_EQ(texts, want);
  std::string named = run.Dump("named.json");
  EXPECT_EQ(JsonNumber(named, "ScreenState"), 5);
  EXPECT_EQ(JsonText(named, "PlayerName"), "Abcdefghijklmnopqr");
  // The name box saw the letters, the sensitivity keys none.
  EXPECT_EQ(JsonNumber(named, "GunSensitivity"), 10);
}

TEST(ScreenGraph, ExitBeforeAnySeasonWritesNothing) {
  GameRun run;
  // No season file: the name screen, closed without a name, then home.
  const std::string script =
      "wait 7\nclick L 172 444\nwait 0.8\nclick L 187 445\nwait 0.8\nclick L 492 166\nwait 0.8\n"
      "dump home.json\nclick L 27 282\n";
  ASSERT_EQ(run.Run(script), 0) << ReadFile(run.file("stdout.txt"));
  EXPECT_EQ(JsonNumber(run.Dump("home.json"), "ScreenState"), 0);
  EXPECT_FALSE(fs::exists(run.game() / "season.dat"));
  EXPECT_EQ(run.LogLines("end").size(), 1u);
}

TEST(ScreenGraph, TwoStartsThroughExitAreTwoDays) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Al", 0, 20, 2, 1);
  const std::string script = "wait 7\nclick L 27 282\n";
  ASSERT_EQ(run.Run(script), 0);
  ASSERT_EQ(run.Run(script), 0);
  EXPECT_EQ(ReadFile(run.game() / "season.dat")[28], 22);
  // Closing any other way saves nothing.
  ASSERT_EQ(run.Run("wait 7\nquit\n"), 0);
  EXPECT_EQ(ReadFile(run.game() / "season.dat")[28], 22);
}

TEST(ScreenGraph, OutingsStartFromTheMenusAndComeBack) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Al", 1, 6, 3, 2);
  WritePotholeMap(run);
  // Start Hunting, blind 1, the hunting screen's Map, Close Laptop, blind
  // 4, Truck, Arcade Hunting, Map.
  const std::string script =
      "wait 7\nclick L 566 445\nwait 0.8\nclick L 119 219\nwait 3\ndump hunt.json\n"
      "click L 64 398\nwait 2\ndump map.json\nclick L 48 196\nwait 0.8\ndump home1.json\n"
      "click L 566 445\nwait 0.8\nclick L 519 419\nwait 3\nclick L 64 446\nwait 2\n"
      "dump home2.json\nclick L 433 444\nwait 3\ndump arcade.json\nclick L 64 398\nwait 2\n"
      "dump home3.json\n";
  ASSERT_EQ(run.Run(script), 0) << ReadFile(run.file("stdout.txt"));
  std::string hunt = run.Dump("hunt.json");
  EXPECT_EQ(JsonNumber(hunt, "ScreenState"), 10);
  EXPECT_EQ(JsonNumber(hunt, "Blind"), 1);
  EXPECT_EQ(JsonNumber(hunt, "ShellsInGun"), 0);
  size_t play = ControlAt(hunt, "picPlay"), main = ControlAt(hunt, "picMain");
  EXPECT_LT(hunt.find("\"visible\":true", play), hunt.find("}", play));
  EXPECT_GT(hunt.find("\"visible\":true", main), hunt.find("}", main));
  std::string map = run.Dump("map.json");
  EXPECT_EQ(JsonNumber(map, "ScreenState"), 4);
  ExpectLayout(map, 4, "map after an outing");
  EXPECT_EQ(JsonNumber(map, "OutingOver"), -1);
  EXPECT_EQ(JsonNumber(run.Dump("home1.json"), "ScreenState"), 0);
  std::string home2 = run.Dump("home2.json");
  EXPECT_EQ(JsonNumber(home2, "ScreenState"), 0);
  EXPECT_EQ(JsonNumber(home2, "Blind"), 4);
  ExpectLayout(home2, 0, "home after the truck");
  EXPECT_EQ(JsonNumber(run.Dump("arcade.json"), "ScreenState"), 10);
  std::string home3 = run.Dump("home3.json");
  EXPECT_EQ(JsonNumber(home3, "ScreenState"), 0);
  ExpectLayout(home3, 0, "home after arcade");
  EXPECT_EQ(JsonNumber(home3, "Citations"), 0);
}

TEST(ScreenGraph, TheOptionsKeysAndControls) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Al", 1, 6, 3, 2);
  // Into the options: door, laptop, Game Options.
  std::string script =
      "wait 7\nclick L 151 202\nwait 0.8\nclick L 497 305\nwait 0.8\nclick L 168 92\nwait 0.8\n"
      "type ,,,.\nwait 0.2\ndump keys.json\n"
      "click L 167 177\nwait 0.2\ndump invert.json\n"
      "click L 286 270\nwait 0.2\ndump slider.json\n"
      "type y\nwait 0.2\ndump y.json\n"
      "click L 169 363\nwait 0.8\nclick L 168 92\nwait 0.8\ndump again.json\nshot options.png\n"
      "quit\n";
  ASSERT_EQ(run.Run(script), 0) << ReadFile(run.file("stdout.txt"));
  std::string keys = run.Dump("keys.json");
  EXPECT_EQ(JsonNumber(keys, "ScreenState"), 6);
  EXPECT_EQ(JsonNumber(keys, "GunSensitivity"), 12);
  EXPECT_EQ(JsonText(keys, "caption", ControlAt(keys, "lblGunSens")), "12");
  EXPECT_EQ(JsonNumber(keys, "value", ControlAt(keys, "hscGunSens")), 12);
  const std::string ini = ReadFile(run.config() / "rwg.ini");
  EXPECT_NE(ini.find("[Player]"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Gun=12"), std::string::npos) << ini;
  std::string invert = run.Dump("invert.json");
  EXPECT_EQ(JsonNumber(invert, "InvertY"), -1);
  EXPECT_EQ(JsonNumber(invert, "value", ControlAt(invert, "chkInvertY")), 1);
  std::string slider = run.Dump("slider.json");
  EXPECT_EQ(JsonNumber(slider, "GunSensitivity"), 13);
  EXPECT_EQ(JsonText(slider, "caption", ControlAt(slider, "lblGunSens")), "13");
  // The bar keeps its width until the screen is composed again.
  EXPECT_EQ(JsonNumber(slider, "width", ControlAt(slider, "lblGunSens")), 40);
  // "y" on a menu screen does nothing.
  EXPECT_EQ(JsonNumber(run.Dump("y.json"), "InvertY"), -1);
  std::string again = run.Dump("again.json");
  EXPECT_EQ(JsonNumber(again, "width", ControlAt(again, "lblGunSens")), 43);
  // The slider and the box write nothing to the settings; only the keys do.
  EXPECT_EQ(ReadFile(run.config() / "rwg.ini").find("InvertY"), std::string::npos);
}

TEST(ScreenGraph, HelpPagingWithAMissingPage) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", "Al", 1, 6, 3, 2);
  fs::remove(run.game() / "h5.txt");
  std::string script =
      "wait 7\nclick L 151 202\nwait 0.8\nclick L 497 305\nwait 0.8\nclick L 168 122\nwait 0.8\n";
  for (int page = 1; page <= 9; ++page)
    script += "click L 509 363\nwait 0.8\ndump p" + std::to_string(page) + ".json\n";
  script += "click L 509 363\nwait 0.8\ndump last.json\nquit\n";
  ASSERT_EQ(run.Run(script), 0) << ReadFile(run.file("stdout.txt"));
  const auto boxes = run.LogLines("msgbox");
  ASSERT_EQ(boxes.size(), 1u) << run.log();
  EXPECT_EQ(JsonText(boxes[0], "text"),
            "Helpfile: " + run.game().string() + "/h5.txt is missing...");
  for (int page = 1; page <= 9; ++page) {
    std::string d = run.Dump("p" + std::to_string(page) + ".json");
    EXPECT_EQ(JsonNumber(d, "HelpPage"), page);
    ExpectLayout(d, 8, "page " + std::to_string(page));
    std::string text = JsonText(d, "text", ControlAt(d, "txtStats"));
    if (page == 5) {
      EXPECT_EQ(text, "Sample Help Text");
    } else {
      EXPECT_NE(text, "Sample Help Text") << page;
      EXPECT_GT(text.size(), 20u) << page;
    }
  }
  EXPECT_EQ(JsonNumber(run.Dump("last.json"), "HelpPage"), 9);
  // Every page picture was read in order.
  std::vector<std::string> pictures;
  for (const std::string& l : run.LogLines("file")) {
    std::string path = JsonText(l, "path");
    if (path.find("if8") != std::string::npos) pictures.push_back(path);
  }
  ASSERT_EQ(pictures.size(), 10u);
  for (int page = 0; page <= 9; ++page)
    EXPECT_NE(pictures[page].find("if8" + std::to_string(page) + ".bmp"), std::string::npos);
}

}  // namespace
}  // namespace rw::e2e
