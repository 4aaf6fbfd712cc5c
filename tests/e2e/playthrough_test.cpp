// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games as a player plays them, headless: a bag carried to the
// barbecue, a bird left lying and the warden's citations, arcade hunting out
// and back, a hit at pass shooting. The shots are aimed from the game's own
// state dumps: a first run shows where the birds fly, and the same script,
// cut at the chosen dump, then fires at the bird in a second run (the same
// seed and the same lines give the same flight).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

#include "e2e/harness.h"
#include "journal/reader.h"
#include "support/season_writer.h"

namespace rw::e2e {
namespace {

void WriteSeason(const fs::path& path, int location, int month, int day, int gun,
                 int citations = 0) {
  support::WriteSeason(
      path, {.location = location, .month = month, .day = day, .citations = citations, .gun = gun});
}

// The centre of blind `blind` on the map of a location, from its data file.
std::string BlindClick(const GameRun& run, int location, int blind) {
  const std::string text = ReadFile(run.game() / ("l" + std::to_string(location) + ".txt"));
  std::vector<int> numbers;
  const char* p = text.c_str();
  while (*p) {
    char* end = nullptr;
    const long v = std::strtol(p, &end, 10);
    if (end == p) {
      ++p;
      continue;
    }
    numbers.push_back(static_cast<int>(v));
    p = end;
  }
  if (numbers.size() < 8) return "# no blind file\n";
  return "click L " + std::to_string(numbers[2 * (blind - 1)] + 19) + " " +
         std::to_string(numbers[2 * (blind - 1) + 1] + 19) + "\n";
}

int CInt(double v) {
  return static_cast<int>(std::lround(v));
}

struct Bird {
  int slot, state;
  double x, y, xSpeed, size;
};

std::vector<Bird> Birds(const std::string& dump) {
  std::vector<Bird> birds;
  size_t at = dump.find("\"Ducks\":[");
  for (int i = 0; i < 20 && at != std::string::npos; ++i) {
    const size_t open = dump.find('{', at), close = dump.find('}', open);
    if (open == std::string::npos || close == std::string::npos) break;
    const std::string d = dump.substr(open, close - open + 1);
    birds.push_back({i, static_cast<int>(JsonNumber(d, "State")), JsonNumber(d, "X"),
                     JsonNumber(d, "Y"), JsonNumber(d, "XSpeed"), JsonNumber(d, "Size")});
    at = close;
  }
  return birds;
}

// Where to fire at the first bird in the air that flies through the lower
// half of the view (a shot never lands above the view's middle row), led by
// `leadFrames` frames of its flight. Empty when no bird is there.
std::optional<std::pair<int, int>> AimAt(const std::string& dump, double minSize, int leadFrames) {
  if (dump.empty() || JsonNumber(dump, "FlockScale") < minSize) return std::nullopt;
  const double viewX = JsonNumber(dump, "ViewX"), viewY = JsonNumber(dump, "ViewY");
  for (const Bird& b : Birds(dump)) {
    if (b.state < 1 || b.state > 3) continue;
    const double size = b.size > 0 ? b.size : 40;  // pass-shooting birds are all 40 x 40
    const double x = b.x + b.xSpeed * leadFrames + size / 2 - viewX;
    const double y = b.y + size / 2 - viewY;
    if (x >= 40 && x <= 600 && y >= 185 && y <= 340) return std::make_pair(CInt(x), CInt(y));
  }
  return std::nullopt;
}

// Dumps "NAME0.json" .. every `step` seconds for `seconds`.
std::string Dumps(const std::string& name, double seconds, double step) {
  std::ostringstream s;
  const int n = static_cast<int>(seconds / step);
  for (int i = 0; i < n; ++i) s << "dump " << name << i << ".json\nwait " << step << "\n";
  return s.str();
}

// The script up to and including the line "dump NAME<index>.json".
std::string CutAfter(const std::string& script, const std::string& name, int index) {
  const std::string line = "dump " + name + std::to_string(index) + ".json\n";
  const size_t at = script.find(line);
  return at == std::string::npos ? script : script.substr(0, at + line.size());
}

// From the dumps of a run, the first that offers a shot, with its aim.
struct Chance {
  int index = -1;
  int x = 0, y = 0;
};
Chance FirstChance(const GameRun& run, const std::string& name, int count, double minSize,
                   int leadFrames) {
  for (int i = 0; i < count; ++i) {
    const auto aim = AimAt(run.Dump(name + std::to_string(i) + ".json"), minSize, leadFrames);
    if (aim) return {i, aim->first, aim->second};
  }
  return {};
}

// A scouting run into pass-shooting blind 1, dumped every 0.15 s once the
// first flock can come (none comes before 20 s). The script up to the first
// dump that offers a shot is where the real run fires.
std::string PassScoutingScript(const GameRun& run) {
  std::ostringstream script;
  script << "wait 6\nclick L 560 440\nwait 2\n"
         << BlindClick(run, 1, 1) << "wait 3\nclick L 288 420\nwait 3\n"
         << "wait 19\n"
         << Dumps("p", 100, 0.15);
  return script.str();
}

// The lines that fire: Shift holds the view still, the right button raises
// the gun at the aim point, the left fires there.
std::string Fire(const Chance& c) {
  std::ostringstream s;
  s << "key Shift+down\nclick R " << c.x << " " << c.y << "\nclick L " << c.x << " " << c.y << "\n";
  return s.str();
}

// Lowers the gun, sends the retriever for the first bird down and waits
// for it to come back.
const char* kLowerAndRetrieve =
    "key Shift+up\nclick R 320 180\nwait 1.5\nclick L 570 398\nwait 11\n";

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// A pothole outing from the truck to the barbecue: 48 decoys, the calls
// until the flock is in range, a hit, the retriever, the bag on the grill,
// and back to the truck with the bag emptied.
TEST(Playthrough, PotholeBagToTheBarbecueAndBack) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 3, 0, 10, 3);  // pothole, automatic
  std::ostringstream prefix;
  prefix << "wait 6\nclick L 560 440\nwait 2\n"  // start hunting: the blind map
         << BlindClick(run, 3, 1) << "wait 3\n"
         << "click L 288 420\nwait 3.5\n"  // reload
         << "click L 170 420\nwait 2\n"    // the decoy screen
         << "click L 50 430\n";            // drakes
  for (int k = 0; k < 48; ++k) {
    if (k == 24) prefix << "click L 123 430\n";  // then hens
    prefix << "click L " << 300 + 4 * (k % 8) << " " << 220 + 4 * (k / 8) << "\n";
  }
  prefix << "move 400 300\nwait 0.5\ndump decoys.json\nshot decoys.png\n"
         << "click L 560 420\nwait 2\n";  // back to the blind
  // First run: where does the new flock circle?
  ASSERT_EQ(run.Run(prefix.str() + "dump blind.json\n"), 0) << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("decoys.json"), "DecoyAttraction"), 100);
  EXPECT_EQ(JsonNumber(run.Dump("decoys.json"), "DecoyCount"), 48);
  const auto flocks = run.LogLines("flock_new");
  ASSERT_GE(flocks.size(), 2u) << run.log();
  const double centre = JsonNumber(flocks.back(), "centre");
  // Swing the view over 60 frames to the flock, with its birds below the
  // middle row of the view.
  const double dx = centre - 320 - 400, dy = 250 - 300;
  std::ostringstream script;
  script << prefix.str() << "move " << CInt(320 + 10 * dx / 60) << " " << CInt(180 + 10 * dy / 60)
         << "\nwait " << 60 / 64.0 << "\nmove 320 180\nwait 0.2\n";
  // Calls from the panel: the hail call three times, then the feed chuckle
  // and the greeting call over the spread, with the flock watched in dumps.
  // A call can come to nothing (the flock's urge may pass before its next
  // step), so there are calls enough for the flock to come in.
  const int kCalls = 15;
  for (int i = 0; i < kCalls; ++i) {
    if (i < 3) {
      script << "click L 444 390\nwait 6\n";
    } else {
      script << (i % 2 ? "click L 444 429\n" : "click L 444 410\n")
             << Dumps("c" + std::to_string(i), 10.5, 0.25);
    }
  }
  ASSERT_EQ(run.Run(script.str()), 0) << run.log();
  Chance chance;
  std::string name;
  for (int i = 3; i < kCalls && chance.index < 0; ++i) {
    name = "c" + std::to_string(i);
    chance = FirstChance(run, name, 42, 22, 4);
  }
  ASSERT_GE(chance.index, 0) << "the flock never came in range in the view\n" << run.log();

  // Second run: fire at the bird, fetch it, and go to the truck.
  const std::string shoot = CutAfter(script.str(), name, chance.index) + Fire(chance) +
                            "wait 2\ndump down.json\nshot down.png\n" + kLowerAndRetrieve +
                            "dump bagged.json\nclick L 40 445\nwait 6\n"
                            "dump bbq.json\nshot bbq.png\nclick L 77 409\nwait 3\n"
                            "dump home.json\n";
  ASSERT_EQ(run.Run(shoot), 0) << run.log();
  ASSERT_EQ(run.LogLines("bird_hit").size(), 1u) << run.log();
  EXPECT_EQ(run.LogLines("bird_down").size(), 1u);
  bool lying = false;
  for (const Bird& b : Birds(run.Dump("down.json"))) lying = lying || b.state == 5;
  EXPECT_TRUE(lying) << "the bird lies on the water";
  ASSERT_EQ(run.LogLines("bird_bagged").size(), 1u) << run.log();
  EXPECT_NE(run.log().find("sp1.wav"), std::string::npos);  // a splash as the dog goes out
  const std::string bbq = run.Dump("bbq.json");
  EXPECT_EQ(JsonNumber(bbq, "ScreenState"), 14);
  EXPECT_EQ(JsonNumber(bbq, "Citations"), 0);
  EXPECT_EQ(Count(bbq, "\"InBag\":-1"), 1u);
  EXPECT_EQ(JsonNumber(bbq, "DecoyCount"), 0) << "the spread is taken up on leaving";
  ASSERT_EQ(Count(run.log(), "b2.wav"), 1u) << "one sizzle for the one bird";
  EXPECT_NE(run.log().find("\"mode\":\"sync\""), std::string::npos);
  const std::string home = run.Dump("home.json");
  EXPECT_EQ(JsonNumber(home, "ScreenState"), 0);
  EXPECT_EQ(Count(home, "\"InBag\":-1"), 0u);
  // The pointer is free and shown at the end of the outing.
  const auto cursor = run.LogLines("cursor");
  ASSERT_FALSE(cursor.empty());
  EXPECT_NE(run.log().find("\"op\":\"release\""), std::string::npos);
  EXPECT_EQ(run.log().find("\"op\":\"missing\""), std::string::npos) << run.log();
}

// A bird left lying brings the warden: the first citation keeps the season,
// the third suspends the licence, deletes the season file and sends the
// player to a new season at the next "Start Hunting".
TEST(Playthrough, BirdsLeftLyingBringCitationsAndTheThirdEndsTheSeason) {
  for (int before : {0, 2}) {
    SCOPED_TRACE("citations before: " + std::to_string(before));
    GameRun run;
    WriteSeason(run.game() / "season.dat", 1, 0, 10, 1, before);  // pass shooting
    const std::string scouting = PassScoutingScript(run);
    ASSERT_EQ(run.Run(scouting), 0) << run.log();
    const Chance chance = FirstChance(run, "p", 666, 0, 4);
    ASSERT_GE(chance.index, 0) << "no bird crossed the view low enough\n" << run.log();
    const std::string shoot = CutAfter(scouting, "p", chance.index) + Fire(chance) +
                              "wait 3\ndump down.json\nkey Shift+up\nclick R 320 180\nwait 0.5\n"
                              "click L 40 445\nwait 4\ndump citation.json\nshot citation.png\n"
                              "click L 40 195\nwait 3\ndump home.json\n"
                              "click L 560 440\nwait 3\ndump next.json\n";
    ASSERT_EQ(run.Run(shoot), 0) << run.log();
    int lying = 0;
    for (const Bird& b : Birds(run.Dump("down.json"))) lying += b.state == 5;
    ASSERT_EQ(lying, 1) << run.log();
    const std::string citation = run.Dump("citation.json");
    EXPECT_EQ(JsonNumber(citation, "ScreenState"), 9);
    EXPECT_EQ(JsonNumber(citation, "Citations"), before + 1);
    const std::string next = run.Dump("next.json");
    if (before == 0) {
      EXPECT_TRUE(fs::exists(run.game() / "season.dat"));
      EXPECT_EQ(JsonNumber(next, "ScreenState"), 4) << "the blind map again";
    } else {
      EXPECT_FALSE(fs::exists(run.game() / "season.dat"));
      EXPECT_NE(run.log().find("\"op\":\"delete\""), std::string::npos);
      EXPECT_EQ(JsonNumber(run.Dump("home.json"), "GunType"), 0);
      EXPECT_EQ(JsonNumber(next, "ScreenState"), 13) << "a new season must be started";
      EXPECT_NE(next.find("\"visible\":true", ControlAt(next, "txtPlayerName")), std::string::npos);
    }
  }
}

// The journal of two outings: a pass-shooting day with a bird left lying
// and its citation, then an arcade round. The third citation also records
// the suspended licence. The season file stays the one record it is.
TEST(Playthrough, TwoOutingsAndACitationInTheJournal) {
  for (int before : {0, 2}) {
    SCOPED_TRACE("citations before: " + std::to_string(before));
    GameRun run;
    WriteSeason(run.game() / "season.dat", 1, 0, 10, 1, before);  // pass shooting
    const std::string scouting = PassScoutingScript(run);
    ASSERT_EQ(run.Run(scouting), 0) << run.log();
    const Chance chance = FirstChance(run, "p", 666, 0, 4);
    ASSERT_GE(chance.index, 0) << "no bird crossed the view low enough\n" << run.log();
    fs::remove(run.game() / "journal.jsonl");  // the scouting run's outing
    WriteSeason(run.game() / "season.dat", 1, 0, 10, 1, before);
    const std::string shoot = CutAfter(scouting, "p", chance.index) + Fire(chance) +
                              "wait 3\nkey Shift+up\nclick R 320 180\nwait 0.5\n"
                              "click L 40 445\nwait 4\nclick L 40 195\nwait 3\n"
                              "click L 430 445\nwait 3\nclick L 288 420\nwait 3.5\n"
                              "click L 60 398\nwait 4\n";
    ASSERT_EQ(run.Run(shoot), 0) << run.log();
    EXPECT_EQ(run.log().find("journal"), std::string::npos) << "the journal stays out of the log";
    if (before == 0) {
      EXPECT_EQ(fs::file_size(run.game() / "season.dat"), 52u);
    }

    const std::string text = ReadFile(run.game() / "journal.jsonl");
    auto journal = journal::ReadJournalFile((run.game() / "journal.jsonl").string(),
                                            [](int line) { ADD_FAILURE() << "line " << line; });
    ASSERT_TRUE(journal) << text;
    ASSERT_EQ(journal->chapters.size(), 1u) << text;
    const journal::Chapter& c = journal->chapters[0];
    ASSERT_EQ(c.outings.size(), 2u) << text;
    const journal::Outing& pass = c.outings[0];
    EXPECT_FALSE(pass.arcade);
    EXPECT_EQ(pass.player, "Al");
    EXPECT_EQ(pass.date, "October 11") << "the day after the season's October 10";
    EXPECT_EQ(pass.locationName, "Pass Shooting");
    EXPECT_EQ(pass.blind, 1);
    EXPECT_EQ(pass.gunName, "12-ga. Over and Under");
    ASSERT_EQ(pass.shots.size(), 1u);
    EXPECT_EQ(pass.shots[0].hits, 1);
    ASSERT_EQ(pass.down.size(), 1u);
    EXPECT_FALSE(pass.down[0].name.empty());
    EXPECT_GT(pass.down[0].y, 700) << "it lay on the water";
    EXPECT_TRUE(pass.retrieved.empty());
    ASSERT_EQ(pass.left.size(), 1u);
    EXPECT_EQ(pass.left[0].count, 1);
    EXPECT_EQ(pass.left[0].species, pass.down[0].species);
    ASSERT_TRUE(pass.citation);
    EXPECT_EQ(pass.citation->why, "You are cited for failure to retrieve downed waterfowl");
    EXPECT_EQ(pass.citation->detail, "You left behind 1 duck");
    EXPECT_EQ(pass.citation->total, before + 1);
    // The real time of day: the headless clock starts at noon.
    EXPECT_EQ(pass.start.substr(10, 6), "T12:00") << pass.start;
    EXPECT_LT(pass.start, pass.end);
    const journal::Outing& arcade = c.outings[1];
    EXPECT_TRUE(arcade.arcade);
    EXPECT_EQ(arcade.blind, 0);
    EXPECT_FALSE(arcade.citation);
    EXPECT_GE(arcade.start, pass.end);
    EXPECT_EQ(c.suspensions.size(), before == 2 ? 1u : 0u) << text;

    // Read back by the program itself.
    const std::string table = run.file("table.txt").string();
    const std::string cmd = std::string(REEDWING_PROGRAM) + " --journal --game-dir '" +
                            run.game().string() + "' > '" + table + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(table);
    EXPECT_NE(ReadFile(table).find("Pass Shooting      1     12-ga. Over and Under"),
              std::string::npos)
        << ReadFile(table);
    const std::string page = run.file("week.html").string();
    const std::string html = std::string(REEDWING_PROGRAM) + " --journal --html '" + page +
                             "' --game-dir '" + run.game().string() + "' && xmllint --noout '" +
                             page + "'";
    EXPECT_EQ(std::system(html.c_str()), 0);
    EXPECT_NE(ReadFile(page).find("Pass Shooting, blind 1"), std::string::npos);
  }
}

// A journal that cannot be written (a folder stands where the file would
// be) is told once as a failed save is, however many outings end, and the
// game goes on as ever.
TEST(Playthrough, AJournalThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 0, 10, 0);
  fs::create_directories(run.game() / "journal.jsonl");
  const std::string arcade =
      "click L 430 445\nwait 3\nclick L 288 420\nwait 3.5\n"
      "click L 60 398\nwait 4\n";
  ASSERT_EQ(run.Run("wait 6\n" + arcade + arcade + "dump home.json\n"), 0) << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("home.json"), "ScreenState"), 0);
  EXPECT_EQ(run.LogLines("music").size(), 4u) << "two arcade rounds, each started and stopped";
  const std::string said = ReadFile(run.file("stdout.txt"));
  EXPECT_EQ(Count(said, "The hunting journal could not be saved to "), 1u) << said;
  EXPECT_EQ(run.LogLines("save-failed").size(), 1u) << run.log();
  const auto boxes = run.LogLines("msgbox");
  ASSERT_EQ(boxes.size(), 1u) << run.log();
  EXPECT_NE(boxes[0].find("The game goes on"), std::string::npos) << boxes[0];
}

// Arcade hunting from the home screen and back by the map: the over-and-
// under when no gun was chosen, the calls and decoys off while it runs and
// on again after, the music stopped, no warden.
TEST(Playthrough, ArcadeOutAndBackByTheMap) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 0, 0, 10, 0);
  ASSERT_EQ(run.Run("wait 6\nclick L 430 445\nwait 3\ndump arcade.json\n"
                    "click L 288 420\nwait 3.5\nclick L 60 398\nwait 4\ndump home.json\n"),
            0)
      << run.log();
  const std::string arcade = run.Dump("arcade.json");
  EXPECT_EQ(JsonNumber(arcade, "ScreenState"), 10);
  EXPECT_EQ(JsonNumber(arcade, "GunType"), 1);
  EXPECT_NE(arcade.find("\"enabled\":false", ControlAt(arcade, "lblHuntingScreen(6)")),
            std::string::npos);
  const std::string home = run.Dump("home.json");
  EXPECT_EQ(JsonNumber(home, "ScreenState"), 0);
  EXPECT_EQ(JsonNumber(home, "GunType"), 1);
  EXPECT_EQ(JsonNumber(home, "ShellsInGun"), 2);
  EXPECT_EQ(JsonNumber(home, "Citations"), 0);
  for (const char* label : {"lblHuntingScreen(3)", "lblHuntingScreen(6)", "lblHuntingScreen(9)"})
    EXPECT_NE(home.find("\"enabled\":true", ControlAt(home, label)), std::string::npos) << label;
  EXPECT_EQ(run.LogLines("music").size(), 2u) << run.log();  // start, then stop
  EXPECT_NE(run.log().find("r1.wav"), std::string::npos);
}

// Pass shooting with a hit: the bird falls to the water with a splash, the
// retriever brings it in and the truck leads to the barbecue.
TEST(Playthrough, PassShootingHitRetrievedAndGrilled) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 1, 0, 10, 1);
  const std::string scouting = PassScoutingScript(run);
  ASSERT_EQ(run.Run(scouting), 0) << run.log();
  const Chance chance = FirstChance(run, "p", 666, 0, 4);
  ASSERT_GE(chance.index, 0) << "no bird crossed the view low enough\n" << run.log();
  const std::string shoot = CutAfter(scouting, "p", chance.index) + Fire(chance) +
                            "wait 3\ndump down.json\n" + kLowerAndRetrieve +
                            "click L 40 445\nwait 4\ndump bbq.json\n";
  ASSERT_EQ(run.Run(shoot), 0) << run.log();
  const std::string down = run.Dump("down.json");
  bool lying = false;
  for (const Bird& b : Birds(down)) lying = lying || (b.state == 5 && b.y > 700);
  EXPECT_TRUE(lying) << down.substr(0, 3000);
  EXPECT_GE(JsonNumber(down, "SplashFrame"), 0);
  ASSERT_EQ(run.LogLines("bird_bagged").size(), 1u) << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("bbq.json"), "ScreenState"), 14);
}

// The end of a season: the last-day message on January 16, a drive to
// another kind of hunting that costs the last day, the season-over screen
// at "Start Hunting", and a new season begun from it on October 3.
TEST(Playthrough, LastDayThenTheSeasonIsOverAndANewOneBegins) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 3, 3, 15, 2);  // January 15, pothole
  ASSERT_EQ(run.Run("wait 6\ndump last.json\n"
                    "click L 150 200\nwait 2\nclick L 350 370\nwait 2\n"  // cab, booklet
                    "click L 220 300\nwait 2\ndump cab.json\n"            // field: a day
                    "click L 500 165\nwait 2\nclick L 560 440\nwait 2\ndump over.json\n"
                    "shot over.png\nclick L 530 187\nwait 2\ndump name.json\n"
                    "type Cy\nkey Enter\nwait 2\ndump new.json\n"),
            0)
      << run.log();
  const auto boxes = run.LogLines("msgbox");
  ASSERT_EQ(boxes.size(), 1u) << run.log();
  EXPECT_NE(boxes[0].find("Today is the last day of Hunting Season."), std::string::npos);
  const std::string last = run.Dump("last.json");
  EXPECT_EQ(JsonNumber(last, "SeasonDay"), 16);
  EXPECT_EQ(JsonNumber(last, "ScreenState"), 0);
  const std::string cab = run.Dump("cab.json");
  EXPECT_EQ(JsonNumber(cab, "ScreenState"), 1) << "the booklet still returns to the cab";
  EXPECT_EQ(JsonNumber(cab, "SeasonDay"), 17);
  EXPECT_EQ(JsonNumber(run.Dump("over.json"), "ScreenState"), 15);
  const std::string name = run.Dump("name.json");
  EXPECT_EQ(JsonNumber(name, "ScreenState"), 13);
  EXPECT_NE(name.find("\"visible\":true", ControlAt(name, "txtPlayerName")), std::string::npos);
  const std::string fresh = run.Dump("new.json");
  EXPECT_EQ(JsonNumber(fresh, "ScreenState"), 5);
  EXPECT_EQ(JsonText(fresh, "PlayerName").substr(0, 2), "Cy");
  EXPECT_EQ(JsonNumber(fresh, "SeasonMonth"), 0);
  EXPECT_EQ(JsonNumber(fresh, "SeasonDay"), 3);
  EXPECT_EQ(JsonNumber(fresh, "LocationType"), 0);
  const std::string file = ReadFile(run.game() / "season.dat");
  ASSERT_EQ(file.size(), 52u);
  EXPECT_EQ(file.substr(0, 2), "Cy");
}

// "Exit Reedwing" keeps the season, and the next start is the next day.
TEST(Playthrough, ExitKeepsTheSeasonAndTheNextStartIsTheNextDay) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 4, 1, 29, 3);  // November 29, big water
  ASSERT_EQ(run.Run("wait 6\ndump first.json\nclick L 27 282\nwait 3\n"), 0) << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("first.json"), "SeasonDay"), 30);
  EXPECT_EQ(run.LogLines("end").size(), 1u);
  ASSERT_EQ(run.Run("wait 6\ndump second.json\n"), 0) << run.log();
  const std::string second = run.Dump("second.json");
  EXPECT_EQ(JsonNumber(second, "SeasonMonth"), 2);
  EXPECT_EQ(JsonNumber(second, "SeasonDay"), 1);
  EXPECT_EQ(JsonNumber(second, "LocationType"), 4);
  EXPECT_EQ(JsonNumber(second, "GunType"), 3);
  EXPECT_EQ(JsonNumber(second, "ScreenState"), 0);
}

// Escape with the gun up, after a decoy detour, opens the decoy screen
// again: the gun comes down there and the pointer is free to reach the
// panel, instead of staying hidden and held inside the upper view.
TEST(Playthrough, DecoyScreenAfterEscapeWithTheGunUpFreesThePointer) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 3, 0, 10, 2);
  std::ostringstream script;
  script << "wait 6\nclick L 560 440\nwait 2\n"
         << BlindClick(run, 3, 1) << "wait 3\n"
         << "click L 170 420\nwait 2\nclick L 560 420\nwait 2\n"  // decoys and back
         << "click R 320 180\nwait 0.5\nkey Escape\nwait 2\ndump decoys.json\n"
         << "click L 560 420\nwait 2\ndump blind.json\n";  // "Back to the Blind" reachable
  ASSERT_EQ(run.Run(script.str()), 0) << run.log();
  const std::string decoys = run.Dump("decoys.json");
  EXPECT_EQ(JsonNumber(decoys, "ScreenState"), 11);
  EXPECT_EQ(JsonNumber(decoys, "GunLowered"), -1);
  // The last cursor operation before the decoy screen was shown shows it.
  const std::string log = run.log();
  const size_t escape = log.find("\"event\":\"escape\"");
  ASSERT_NE(escape, std::string::npos);
  EXPECT_NE(log.find("\"op\":\"release\"", escape), std::string::npos) << log;
  EXPECT_NE(log.find("\"op\":\"show\"", escape), std::string::npos) << log;
  EXPECT_EQ(Count(log, "\"leave_blind\""), 1u);
  EXPECT_GE(Count(log, "\"frame_loop_start\""), 3u) << "back in the blind by the panel";
}

}  // namespace
}  // namespace rw::e2e
