// SPDX-License-Identifier: GPL-3.0-or-later
// Faults the random play found, each played again on purpose.
#include <gtest/gtest.h>

#include "hardening/tour.h"

namespace rw::hardening {
namespace {

// A pump gun loaded in a blind, the over-and-under taken at the tailgate,
// then the arcade: the gun keeps shells from the last outing, but never
// more than its own two.
TEST(Regressions, ArcadeGunHoldsNoMoreShellsThanItsMagazine) {
  soak::GameRun run;
  soak::WriteBytes(run.game() / "season.dat",
                   soak::SeasonBytes({"Hardy", 1, 1, 0, 0, 12, 0, 0, 2}));
  const auto blind = soak::Blinds(run.game(), 1)[0];
  std::ostringstream s;
  s << "wait 6\n"
    << "click L 560 440\nwait 2.5\n"  // start hunting: the pass-shooting map
    << "click L " << blind.first + 19 << " " << blind.second + 19 << "\nwait 3\n"
    << "click L 288 420\nwait 6\n"  // reload the pump: three shells
    << "dump loaded.json\n"
    << "click L 64 446\nwait 4\n"                            // the truck: home
    << "click L 500 180\nwait 2\nclick L 300 158\nwait 2\n"  // the over-and-under
    << "click L 430 444\nwait 3\n"                           // the arcade
    << "dump arcade.json\n"
    << "click L 64 446\nwait 3\n";
  const auto r = soak::RunGame(run, s.str(), 3, {{"REEDWING_CHECK_INVARIANTS", "1"}});
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  const std::string loaded = run.Dump("loaded.json"), arcade = run.Dump("arcade.json");
  ASSERT_EQ(soak::JsonNumber(loaded, "ShellsInGun"), 3) << loaded.substr(0, 300);
  EXPECT_EQ(soak::JsonNumber(arcade, "GunType"), 1);
  EXPECT_EQ(soak::JsonNumber(arcade, "ShellsInGun"), 2);
}

}  // namespace
}  // namespace rw::hardening
