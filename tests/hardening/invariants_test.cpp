// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loops' own checks: each rule catches its fault, a sound outing
// passes them all, and a broken one ends the program with its name.
#include "hunt/invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

namespace rw {
namespace {

// Builds an outing that breaks no rule, spoils it in one way and expects the check to name what
// was spoiled. kFaults lists the ways, and the parameterized test applies each to a fresh
// SoundOuting. A last test lets a broken rule end the process.
std::unique_ptr<FrmMain> SoundOuting() {
  auto w = std::make_unique<FrmMain>();
  w->Season.GunType = 1;
  w->Season.LocationType = kLocationPothole;
  w->ScreenState = kScreenHunting;
  // The view and the decoy count stand exactly on their upper limits: 1760, 440 and 48 must pass,
  // while 1760.5, 441 and 49 in kFaults must fail.
  w->ViewX = 1760;
  w->ViewY = 440;
  w->FlockScale = 2;
  w->ShellsInGun = 2;
  w->DecoyCount = 48;
  // Bird 3 is retrieved and in the bag, bird 4 is down and not in it, so a fault can break either
  // pairing by changing one field.
  w->Ducks[3].State = kBirdRetrieved;
  w->GameBag[3] = BagEntry{1, 0, -1};
  w->Ducks[4].State = kBirdDown;
  return w;
}

struct Fault {
  const char* name;
  std::function<void(FrmMain&)> apply;
  const char* named;  // what the message must name
  bool flockOnly = false;
};

// Not-a-number has its own entry because it compares false with both limits, so a plain
// out-of-range test would let it through.
const Fault kFaults[] = {
    {"view_left", [](FrmMain& w) { w.ViewX = -0.5f; }, "ViewX"},
    {"view_right", [](FrmMain& w) { w.ViewX = 1760.5f; }, "ViewX"},
    {"view_not_a_number", [](FrmMain& w) { w.ViewX = std::nanf(""); }, "ViewX"},
    {"view_below", [](FrmMain& w) { w.ViewY = 441; }, "ViewY"},
    {"bird_state", [](FrmMain& w) { w.Ducks[19].State = 7; }, "Ducks(19).State"},
    {"bird_state_negative", [](FrmMain& w) { w.Ducks[0].State = -1; }, "Ducks(0).State"},
    {"bagged_but_free", [](FrmMain& w) { w.Ducks[3].State = kBirdFree; }, "GameBag(3)"},
    {"retrieved_not_bagged", [](FrmMain& w) { w.GameBag[3].InBag = 0; }, "GameBag(3)"},
    {"down_and_bagged", [](FrmMain& w) { w.GameBag[4].InBag = -1; }, "GameBag(4)"},
    {"decoys", [](FrmMain& w) { w.DecoyCount = 49; }, "DecoyCount"},
    {"decoys_negative", [](FrmMain& w) { w.DecoyCount = -1; }, "DecoyCount"},
    {"flock_far", [](FrmMain& w) { w.FlockScale = 0; }, "FlockScale", true},
    {"flock_near", [](FrmMain& w) { w.FlockScale = 42; }, "FlockScale", true},
    {"two_shot_gun", [](FrmMain& w) { w.ShellsInGun = 3; }, "ShellsInGun"},
    {"pump", [](FrmMain& w) { w.Season.GunType = 2, w.ShellsInGun = 4; }, "ShellsInGun"},
    {"shells_negative", [](FrmMain& w) { w.ShellsInGun = -1; }, "ShellsInGun"},
};

class InvariantFault : public ::testing::TestWithParam<Fault> {};

TEST_P(InvariantFault, IsFoundAndNamed) {
  auto w = SoundOuting();
  // Proves the base sound first, so a later message can only come from the fault.
  ASSERT_EQ(FindHuntInvariantBreak(*w, true), "");
  GetParam().apply(*w);
  EXPECT_NE(FindHuntInvariantBreak(*w, true).find(GetParam().named), std::string::npos)
      << FindHuntInvariantBreak(*w, true);
  // Pass shooting has no working flock to hold to its range.
  EXPECT_EQ(FindHuntInvariantBreak(*w, false).empty(), GetParam().flockOnly);
}

INSTANTIATE_TEST_SUITE_P(EveryRule, InvariantFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InvariantCheck, ABrokenRuleEndsTheProgramNamingIt) {
  // EXPECT_DEATH runs the check in a child process, which inherits this setting, and matches the
  // pattern against its stderr.
  setenv("REEDWING_CHECK_INVARIANTS", "1", 1);
  auto w = SoundOuting();
  w->ViewY = -3;
  EXPECT_DEATH(CheckHuntInvariants(*w), "hunt invariant broken.*ViewY = -3");
}

}  // namespace
}  // namespace rw
