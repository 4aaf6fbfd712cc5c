// SPDX-License-Identifier: GPL-3.0-or-later
#include "shooting/pass_birds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/runtime.h"

namespace rw {
namespace {

// Checks the birds of pass shooting from launch to landing: a flock is put into usable slots, each
// bird is moved step by step, and a shot either drops it or makes it flare. The tests build the
// window object directly, without the hunt fixture, and fill in the fields they need. State links
// the functions: flying and flaring birds can leave at the far edge and free their slot, a falling
// one ends down, and slots of down or retrieved birds are not used for a new flock. Direction 1
// flies to the right, -1 to the left.
struct HitCase {
  float x, y;
  bool hit;
};

class PassHitTest : public ::testing::TestWithParam<HitCase> {};

// The box of a bird at (100, 200) is 100..139 x 200..239: the left and top
// edges belong to it, the right and bottom ones do not.
TEST_P(PassHitTest, BoxEdges) {
  const HitCase& c = GetParam();
  auto w = std::make_unique<FrmMain>();
  w->FramePace = 1;
  DuckRecord& d = w->Ducks[0];
  d.State = kBirdFlying;
  d.XSpeed = 8;
  Integer bird = 0, cbx = 100, cby = 200;
  Single x = c.x, y = c.y;
  CheckHitDuck(*w, bird, x, y, cbx, cby);
  // A hit halves the sideways speed, 8 to 4, and starts the fall and the feathers. A miss has an
  // effect too: the bird flares and speeds up from 8 to 10.
  if (c.hit) {
    EXPECT_EQ(d.State, kBirdFalling);
    EXPECT_FLOAT_EQ(d.XSpeed, 4);
    EXPECT_FLOAT_EQ(d.YSpeed, 0.9f);
    EXPECT_EQ(w->FeatherFrame, 1);
  } else {
    EXPECT_EQ(d.State, kBirdFlaring);
    EXPECT_FLOAT_EQ(d.XSpeed, 10);
    EXPECT_FLOAT_EQ(d.YSpeed, 0);
    EXPECT_FLOAT_EQ(d.FrameInterval, 0.05f);
  }
}

// The last two cases show that a shot's position is rounded to whole pixels first: 99.4 becomes 99
// and misses, 99.6 becomes 100 and hits.
INSTANTIATE_TEST_SUITE_P(Edges, PassHitTest,
                         ::testing::Values(HitCase{100, 200, true}, HitCase{139, 239, true},
                                           HitCase{140, 220, false}, HitCase{120, 240, false},
                                           HitCase{99.4f, 220, false}, HitCase{99.6f, 220, true}),
                         [](const auto& info) {
                           // 99.4 is written 99_4: a test name has no points.
                           auto number = [](float v) {
                             char text[16];
                             std::snprintf(text, sizeof text, "%g", v);
                             std::string s = text;
                             for (char& c : s)
                               if (c == '.') c = '_';
                             return s;
                           };
                           // Builds names such as X99_4Y220Misses. GoogleTest requires each name
                           // to be unique within the suite, so both coordinates go into it.
                           return "X" + number(info.param.x) + "Y" + number(info.param.y) +
                                  (info.param.hit ? "Hits" : "Misses");
                         });

TEST(PassHit, FallingDownAndRetrievedBirdsCannotBeHitAgain) {
  auto w = std::make_unique<FrmMain>();
  for (Integer state : {kBirdFalling, kBirdDown, kBirdRetrieved}) {
    w->Ducks[0].State = state;
    Integer bird = 0, cbx = 0, cby = 0;
    // Well inside the box 0..39 of a bird at (0, 0), so only the state can keep it from being hit.
    Single x = 10, y = 10;
    CheckHitDuck(*w, bird, x, y, cbx, cby);
    EXPECT_EQ(w->Ducks[0].State, state);
  }
}

TEST(PassFlock, TakesOnlySlotsThatAreNotDownOrRetrieved) {
  auto w = std::make_unique<FrmMain>();
  w->FramePace = 1;
  // With the three lines below this leaves two usable slots, one free and one flaring. A flock has
  // at least two birds, so both are taken whatever size is drawn, and a larger flock must not
  // spill into the others.
  for (DuckRecord& d : w->Ducks) d.State = kBirdRetrieved;
  w->Ducks[3].State = kBirdFree;
  w->Ducks[7].State = kBirdFlaring;
  w->Ducks[9].State = kBirdDown;
  SeedRandom(7);
  LaunchPassFlock(*w, 1);
  EXPECT_EQ(w->Ducks[3].State, kBirdFlying);
  EXPECT_EQ(w->Ducks[7].State, kBirdFlying);
  EXPECT_EQ(w->Ducks[9].State, kBirdDown);
  // A flock flying right has pose 4 and starts at or beyond the left edge, its birds spread over
  // up to 399 pixels.
  EXPECT_EQ(w->Ducks[3].Pose, 4);
  EXPECT_LE(w->Ducks[3].X, 0);
  EXPECT_GE(w->Ducks[3].X, -399);
  EXPECT_GE(w->Ducks[3].Y, 200);
  EXPECT_LT(w->Ducks[3].Y, 600);
  EXPECT_GE(w->NextFlockTime, 20);
  EXPECT_LT(w->NextFlockTime, 50);
}

TEST(PassFlock, FlockSizeIsTwoToSixFromTheLowestSlots) {
  auto w = std::make_unique<FrmMain>();
  w->FramePace = 1;
  for (uint32_t seed = 1; seed < 200; ++seed) {
    // All slots are emptied first, so a flock of n birds must fill slots 0 to n - 1 without a gap.
    for (DuckRecord& d : w->Ducks) d = DuckRecord{};
    SeedRandom(seed);
    LaunchPassFlock(*w, -1);
    int flying = 0;
    for (const DuckRecord& d : w->Ducks) flying += d.State == kBirdFlying;
    ASSERT_GE(flying, 2);
    ASSERT_LE(flying, 6);
    for (int j = 0; j < flying; ++j) {
      ASSERT_EQ(w->Ducks[j].State, kBirdFlying);
      ASSERT_EQ(w->Ducks[j].Pose, 0);
      ASSERT_GE(w->Ducks[j].X, 2400);
      ASSERT_LT(w->Ducks[j].XSpeed, 0);
    }
  }
}

TEST(PassBird, LeavesAtTheFarEdgeOfItsDirection) {
  auto w = std::make_unique<FrmMain>();
  w->picWork.pic.Resize(640, 360);
  DuckRecord& d = w->Ducks[0];
  d.State = kBirdFlying;
  // Near the left limit and moving outward, so a single step is enough to free the slot.
  d.X = -95;
  d.Y = 300;
  d.XSpeed = -8;
  d.FrameInterval = 100;
  PassBirdStep(*w, 0, -1);
  EXPECT_EQ(d.State, kBirdFree);
  // The step above freed this slot, so the state is set again, this time to flaring: such a bird
  // must leave in the same way.
  d.State = kBirdFlaring;
  d.X = 2495;
  d.Y = 300;
  d.XSpeed = 8;
  PassBirdStep(*w, 0, 1);
  EXPECT_EQ(d.State, kBirdFree);
}

TEST(PassBird, TumblesWithOnePictureTheWholeFall) {
  auto w = std::make_unique<FrmMain>();
  w->picWork.pic.Resize(640, 360);
  w->Season.LocationType = kLocationField;
  DuckRecord& d = w->Ducks[0];
  d.State = kBirdFalling;
  d.Pose = 0;
  d.Y = 300;
  d.YSpeed = 1;
  d.FrameInterval = 100;
  // The limit of 200 steps makes a bird that does not land fail the check below instead of hanging
  // the test.
  for (int frame = 0; frame < 200 && d.State == kBirdFalling; ++frame) {
    PassBirdStep(*w, 0, -1);
    // The step that lands the bird also ends the falling state, so the picture is checked only
    // while the fall goes on.
    if (d.State == kBirdFalling) {
      ASSERT_EQ(d.Pose, 9);
    }
  }
  EXPECT_EQ(d.State, kBirdDown);
  EXPECT_GT(d.Y, 700);
  EXPECT_EQ(w->SplashFrame, 0);  // no splash in a field
}

}  // namespace
}  // namespace rw
