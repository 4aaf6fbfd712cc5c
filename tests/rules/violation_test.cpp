// SPDX-License-Identifier: GPL-3.0-or-later
// The warden: bag limits, birds left lying, the citation screen's texts and
// the suspension of the licence.
#include "rules/violation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "rules/rules.h"
#include "state/frm_main.h"
#include "support/temp_dir.h"
#include "tables/species.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

using namespace species;

// One bird of a test bag. Fill copies both values into a GameBag entry, so sex has to be a code
// the rules know, such as kDrake or kHen.
struct Bird {
  int species, sex;
};

// A bag of the given birds, slot by slot, and the number of birds left lying
// in the slots after them.
void Fill(GameState& g, const std::vector<Bird>& bag, int leftBehind = 0,
          int leftSpecies = kMallard) {
  // The index runs on through both loops, so birds left lying never share a slot with a bagged
  // one. Nothing checks it against the array size; the fullest bag below takes 10 + 4 + 6 = 20
  // slots.
  size_t i = 0;
  for (const Bird& b : bag) {
    g.GameBag[i] = BagEntry{static_cast<Integer>(b.species), static_cast<Integer>(b.sex), -1};
    g.Ducks[i].State = kBirdRetrieved;
    ++i;
  }
  for (int k = 0; k < leftBehind; ++k, ++i) {
    g.Ducks[i].State = kBirdDown;
    g.Ducks[i].Species = static_cast<Integer>(leftSpecies);
  }
}

std::vector<Bird> Many(int n, int species, int sex = kDrake) {
  return std::vector<Bird>(static_cast<size_t>(n), Bird{species, sex});
}

// The left bag is taken by value, so it can be extended and returned without touching the
// caller's. The order of the operands becomes the slot order in Fill.
std::vector<Bird> operator+(std::vector<Bird> a, const std::vector<Bird>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Returns the first text at height y. The marker for a missing line differs from the empty string,
// because a bag within its limits still has a line at 190, with no text in it.
std::string LineAt(const GameState& g, int y) {
  for (const auto& [ly, text] : CitationLines(g))
    if (ly == y) return text;
  return "<none>";
}

TEST(Violation, BagsAndTheirCitations) {
  struct Case {
    const char* name;
    std::vector<Bird> bag;
    int leftBehind;
    bool cited;
    const char* detail;  // the line under "Shooting more than" / "You left behind"
    bool retrieval;
  };
  // For a bag over its limits the detail names the limit, not the count: six mallards give "5
  // Mallards". For birds left lying it is the count itself. Where two rules are broken one text
  // wins: 11 snow and 5 Canada geese report the Canada limit, and a bird left behind outranks
  // three canvasbacks.
  const Case cases[] = {
      {"empty bag", {}, 0, false, "", false},
      {"six ducks without limits", Many(2, kGadwall) + Many(2, kWigeon) + Many(2, kGreenTeal), 0,
       false, "", false},
      {"seven ducks", Many(3, kGadwall) + Many(2, kWigeon) + Many(2, kGreenTeal), 0, true,
       "6 Ducks", false},
      {"six mallards", Many(6, kMallard), 0, true, "5 Mallards", false},
      {"five drake mallards", Many(5, kMallard), 0, false, "", false},
      {"three hen mallards", Many(3, kMallard, kHen), 0, true, "2 Hen Mallards", false},
      {"two hen mallards", Many(2, kMallard, kHen) + Many(3, kMallard), 0, false, "", false},
      {"two canvasbacks", Many(2, kCanvasback), 0, true, "1 Canvasback", false},
      {"three pintails", Many(3, kPintail), 0, true, "2 Pintails", false},
      {"three redheads", Many(3, kRedhead), 0, true, "2 Redheads", false},
      {"three wood ducks", Many(3, kWoodDuck), 0, true, "2 Wood Ducks", false},
      {"eleven snow and five canada geese", Many(11, kSnowGoose) + Many(5, kCanadaGoose), 0, true,
       "4 Canada Geese", false},
      {"eleven snow geese", Many(11, kSnowGoose), 0, true, "10 Snow Geese", false},
      {"ten snow and four canada geese with six ducks",
       Many(10, kSnowGoose) + Many(4, kCanadaGoose) + Many(6, kGadwall), 0, false, "", false},
      {"geese do not count as ducks", Many(4, kCanadaGoose) + Many(6, kGadwall), 0, false, "",
       false},
      {"one left behind over a bag over its limits", Many(3, kCanvasback), 1, true, "1 duck", true},
      {"two left behind", {}, 2, true, "2 ducks", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrmMain w;
    // Starting from one shows that a citation is added to the earlier ones: 1 becomes 2, or stays
    // 1 for a legal bag.
    w.Season.Citations = 1;
    Fill(w, c.bag, c.leftBehind);
    CheckForViolation(w);
    EXPECT_EQ(w.Season.Citations, c.cited ? 2 : 1);
    EXPECT_EQ(LineAt(w, 190), c.detail);
    // Uncited cases expect the bag limit wording too, since the texts come from the state of the
    // birds and not from whether a citation was given.
    EXPECT_EQ(LineAt(w, 170), c.retrieval ? "You left behind" : "Shooting more than");
    EXPECT_EQ(LineAt(w, 60), c.retrieval ? "You are cited for" : "You are cited");
  }
}

TEST(Violation, AGooseLeftLyingIsADuckInTheText) {
  FrmMain w;
  Fill(w, {}, 1, kCanadaGoose);
  EXPECT_EQ(LineAt(w, 190), "1 duck");
}

TEST(Violation, ABirdInTheBagIsNeverLeftBehind) {
  // A slot in the bag whose bird still reads "down" counts as bagged.
  FrmMain w;
  Fill(w, Many(1, kMallard));
  // Overwrites the kBirdRetrieved that Fill has just set, while the bag entry stays, so the two
  // records of slot 0 disagree.
  w.Ducks[0].State = kBirdDown;
  CheckForViolation(w);
  EXPECT_EQ(w.Season.Citations, 0);
}

TEST(Violation, TheScreensLinesInOrder) {
  FrmMain w;
  w.Season.Citations = 1;
  Fill(w, Many(6, kMallard));
  std::vector<std::pair<Integer, std::string>> want = {
      {60, "You are cited"},         {80, "for exceeding the"},
      {100, "Daily Bag Limit"},      {150, "VIOLATION"},
      {170, "Shooting more than"},   {190, "5 Mallards"},
      {220, "You have a total of "}, {240, "1 citation"},
  };
  // Comparing the whole list also proves that one citation brings no suspension lines.
  EXPECT_EQ(CitationLines(w), want);
  w.Season.Citations = 2;
  EXPECT_EQ(LineAt(w, 240), "2 citations");
  EXPECT_EQ(LineAt(w, 270), "<none>");
  w.Season.Citations = 3;
  EXPECT_EQ(LineAt(w, 240), "3 citations");
  EXPECT_EQ(LineAt(w, 270), "Your license");
  EXPECT_EQ(LineAt(w, 290), "has been SUSPENDED");
  EXPECT_EQ(LineAt(w, 320), "You must start a");
  EXPECT_EQ(LineAt(w, 340), "New Season");
}

class Suspension : public ::testing::Test {
 protected:
  void SetUp() override { SetGameDir(dir_.string()); }
  void TearDown() override { SetGameDir(""); }
  void PutSeasonFile() {
    // The stream is a temporary, so the file is closed by the end of the statement. Its 52 bytes
    // are the size of a season record: an 18 character name and 17 two-byte integers.
    std::ofstream(dir_ / "season.dat", std::ios::binary) << std::string(52, 'x');
  }
  test::TempDir scratch_{"rw_suspend"};
  // Initialised from scratch_, so it must stay declared after it.
  const fs::path dir_ = scratch_.Path();
};

TEST_F(Suspension, OnlyTheThirdCitationEndsTheSeason) {
  for (int citations = 1; citations <= 4; ++citations) {
    SCOPED_TRACE(citations);
    // Written anew each round, because the third citation deletes it and the fourth needs a file
    // to delete as well.
    PutSeasonFile();
    FrmMain w;
    w.Season.Citations = static_cast<Integer>(citations);
    // Nonzero values, so that the reset on suspension can be told from fields left alone.
    w.Season.GunType = 2;
    w.Season.Blind = 3;
    w.Season.LocationType = 4;
    Fill(w, Many(2, kCanvasback));
    DrawViolation(w);
    bool suspended = citations >= 3;
    EXPECT_EQ(fs::exists(dir_ / "season.dat"), !suspended);
    EXPECT_EQ(w.Season.GunType, suspended ? 0 : 2);
    EXPECT_EQ(w.Season.Blind, suspended ? 0 : 3);
    EXPECT_EQ(w.Season.LocationType, suspended ? 0 : 4);
    EXPECT_EQ(w.Season.Citations, citations);  // drawing never adds one
  }
}

TEST_F(Suspension, AnAlreadyMissingFileIsSkipped) {
  FrmMain w;
  w.Season.Citations = 3;
  DrawViolation(w);
  EXPECT_EQ(w.Season.LocationType, 0);
}

}  // namespace
}  // namespace rw
