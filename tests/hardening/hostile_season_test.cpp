// SPDX-License-Identifier: GPL-3.0-or-later
// A season file that holds a whole record of values the game never writes:
// every member at an extreme. The game must still run every screen and an
// outing without reading outside its tables, and leave the file alone.
#include <gtest/gtest.h>

#include "hardening/tour.h"

namespace rw::hardening {
namespace {

class HostileSeason : public ::testing::TestWithParam<int16_t> {};

TEST_P(HostileSeason, EveryScreenAndAnOutingStillRun) {
  DamageableRun run;
  const int16_t v = GetParam();
  std::string bytes(18, '\xff');
  for (int i = 0; i < 17; ++i) {
    bytes += static_cast<char>(v & 255);
    bytes += static_cast<char>((v >> 8) & 255);
  }
  soak::WriteBytes(run.game() / "season.dat", bytes);
  const auto r = soak::RunGame(run, TourScript(2, soak::Blinds(run.game(), 2)[0]), 9,
                               {{"REEDWING_CHECK_INVARIANTS", "1"}});
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_TRUE(fs::exists(run.file("end.json")));
  EXPECT_EQ(ReadFile(run.game() / "season.dat"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Extremes, HostileSeason,
                         ::testing::Values(int16_t{-32768}, int16_t{-1}, int16_t{4}, int16_t{99},
                                           int16_t{32767}),
                         [](const auto& info) {
                           const int v = info.param;
                           return (v < 0 ? "Minus" : "Plus") + std::to_string(v < 0 ? -v : v);
                         });

}  // namespace
}  // namespace rw::hardening
