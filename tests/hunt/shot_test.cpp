// SPDX-License-Identifier: GPL-3.0-or-later
// The shot: the hit box, the range, falling and landing.
#include "hunt/shot.h"

#include "hunt/frame_steps.h"
#include "hunt/hunt_fixture.h"

namespace rw::test {
namespace {

using ShotTest = HuntTest;

// Plays single shots on the fixture's world, w. CheckHitDuckOther judges one bird against a given
// box, ResolveShotOther works out the boxes and the range itself, and FallingBirdStep carries a
// struck bird down. The tests place birds, make the call and read the changed records back: a hit
// turns a flying bird to falling, a miss within range to flaring.
struct BoxCase {
  const char* what;
  float aimX, aimY;  // relative to the box's top-left corner (100, 200), size 30
  bool hit;
};

// The box is half-open on both axes and the aim is rounded first: with corner 100 and size 30, x
// from 100 to 129 hits. So 99.6 becomes 100 and hits, while 129.6 becomes 130 and misses.
TEST_F(ShotTest, HitBoxTakesLeftAndTopEdgesButNotRightAndBottom) {
  const BoxCase cases[] = {
      {"top-left corner", 0, 0, true},
      {"inside", 15, 15, true},
      {"left edge", 0, 15, true},
      {"top edge", 15, 0, true},
      {"right edge", 30, 15, false},
      {"bottom edge", 15, 30, false},
      {"last column", 29, 29, true},
      {"just left", -1, 15, false},
      {"just above", 15, -1, false},
      {"rounds onto left edge", -0.4f, 5, true},
      {"rounds onto right edge", 29.6f, 5, false},
  };
  for (const BoxCase& c : cases) {
    SetUp();
    Bird(0, kBirdFlying, 100, 200, 30);
    Integer slot = 0;
    Single x = 100 + c.aimX, y = 200 + c.aimY;
    CheckHitDuckOther(*w, slot, x, y, 100, 200, 30);
    EXPECT_EQ(w->Ducks[0].State, c.hit ? kBirdFalling : kBirdFlaring) << c.what;
    TearDown();
  }
}

TEST_F(ShotTest, HitMakesTheBirdFallWithFeathers) {
  DuckRecord& d = Bird(3, kBirdFlying, 500, 300);
  d.XSpeed = 4;
  w->FramePace = 2;
  Integer slot = 3;
  Single x = 510, y = 310;
  CheckHitDuckOther(*w, slot, x, y, 500, 300, 40);
  EXPECT_EQ(d.State, kBirdFalling);
  EXPECT_FLOAT_EQ(d.XSpeed, 2);
  EXPECT_FLOAT_EQ(d.YSpeed, 1.8f);
  EXPECT_FLOAT_EQ(d.FrameInterval, 0.01f);
  EXPECT_EQ(w->FeatherFrame, 1);
  // The puff starts at the box's corner (500, 300), not at the aim (510, 310).
  for (const ParticleRecord& f : w->Feathers) {
    EXPECT_EQ(f.X, 500);
    EXPECT_EQ(f.Y, 300);
    EXPECT_GE(f.DriftX, -2);
    EXPECT_LE(f.DriftX, 2);
  }
}

TEST_F(ShotTest, MissMakesTheBirdFlareAndTheFlockLeave) {
  DuckRecord& d = Bird(0, kBirdFlying, 500, 300, 40);
  w->FlockDirection = 1;
  Integer slot = 0;
  Single x = 0, y = 0;
  CheckHitDuckOther(*w, slot, x, y, 500, 300, 40);
  EXPECT_EQ(d.State, kBirdFlaring);
  EXPECT_EQ(w->FlockDirection, -1);
  EXPECT_GE(d.Pose, 1);
  EXPECT_LE(d.Pose, 7);
  EXPECT_LE(d.YSpeed, -1);
  EXPECT_GT(d.YSpeed, -2);
  EXPECT_EQ(w->FeatherFrame, 0);
}

TEST_F(ShotTest, BirdsFallingDownOrRetrievedAreNotTouched) {
  for (Integer state : {kBirdFalling, kBirdDown, kBirdRetrieved}) {
    DuckRecord& d = Bird(0, state, 500, 300);
    // A flare would set a pose from 1 to 7, so 9 survives this missed shot only if the bird is
    // left alone.
    d.Pose = 9;
    Integer slot = 0;
    Single x = 0, y = 0;
    w->FlockDirection = 1;
    CheckHitDuckOther(*w, slot, x, y, 500, 300, 40);
    EXPECT_EQ(d.State, state);
    EXPECT_EQ(d.Pose, 9);
    EXPECT_EQ(w->FlockDirection, 1);
  }
}

TEST_F(ShotTest, NothingIsInRangeUntilScale22) {
  for (Integer scale : {21, 22}) {
    Bird(0, kBirdFlying, 500, 300, scale);
    Bird(1, kBirdFlying, 900, 300, scale);
    w->FlockScale = scale;
    // (505, 305) lies in the first bird's box at either scale, so only the range decides. At 21
    // even the missed bird does not flare.
    w->AimX = 505;
    w->AimY = 305;
    ResolveShotOther(*w);
    if (scale == 21) {
      EXPECT_EQ(w->Ducks[0].State, kBirdFlying);
      EXPECT_EQ(w->Ducks[1].State, kBirdFlying);
    } else {
      EXPECT_EQ(w->Ducks[0].State, kBirdFalling);
      EXPECT_EQ(w->Ducks[1].State, kBirdFlaring);
    }
  }
}

TEST_F(ShotTest, TheBoxTestedIsWhereTheBirdWillBeNext) {
  w->FlockScale = 30;
  DuckRecord& d = Bird(0, kBirdFlying, 500, 300, 30);
  d.XSpeed = 10;
  d.YSpeed = -5;
  w->AimX = 505;  // on the bird now, left of where it will be
  w->AimY = 296;
  ResolveShotOther(*w);
  EXPECT_EQ(d.State, kBirdFlaring);
  DuckRecord& e = Bird(1, kBirdFlying, 500, 300, 30);
  e.XSpeed = 10;
  e.YSpeed = -5;
  // The speeds move the corner to (510, 295), so the box reaches x 539 and takes 538, which the
  // present box, ending at 529, would not.
  w->AimX = 538;
  w->AimY = 296;
  ResolveShotOther(*w);
  EXPECT_EQ(e.State, kBirdFalling);
}

TEST_F(ShotTest, TwoBirdsUnderTheAimBothFallFeathersAtTheHigherSlot) {
  w->FlockScale = 40;
  Bird(2, kBirdFlying, 500, 300);
  Bird(7, kBirdFlaring, 510, 290);
  w->AimX = 520;
  w->AimY = 310;
  ResolveShotOther(*w);
  EXPECT_EQ(w->Ducks[2].State, kBirdFalling);
  EXPECT_EQ(w->Ducks[7].State, kBirdFalling);
  // Both hits write the same feathers, and slot 7's corner is what remains.
  EXPECT_EQ(w->Feathers[0].X, 510);
  EXPECT_EQ(w->Feathers[0].Y, 290);
}

TEST_F(ShotTest, FallingBirdAcceleratesAndLandsAtTheGroundLine) {
  for (Integer location : {kLocationField, kLocationPothole, kLocationBigWater}) {
    SetUp();
    w->Season.LocationType = location;
    w->FlockScale = 30;
    DuckRecord& d = Bird(4, kBirdFalling, 600, 400);
    d.YSpeed = 1;
    float lastSpeed = 0;
    int frames = 0;
    // From 400 at speed 1, growing 5% a step, the ground is some 55 steps away; the cap turns an
    // endless fall into a failed check, not a hang.
    while (d.State == kBirdFalling && frames < 1000) {
      // Kept from before the step, because landing zeroes YSpeed and the check on the last move
      // needs it.
      lastSpeed = d.YSpeed;
      FallingBirdStep(*w, 4);
      ++frames;
      if (d.State == kBirdFalling) {
        EXPECT_FLOAT_EQ(d.YSpeed, lastSpeed * 1.05f);
      }
      EXPECT_EQ(d.Pose, 9);
    }
    ASSERT_EQ(d.State, kBirdDown) << location;
    EXPECT_GT(d.Y, 680);
    // Without its last move the bird is not yet past 680, so it landed on the first step that
    // crossed the line.
    EXPECT_LE(d.Y - lastSpeed, 680);
    EXPECT_EQ(d.XSpeed, 0);
    EXPECT_EQ(d.YSpeed, 0);
    // Only the field is dry; the other two locations start a splash.
    if (location == kLocationField) {
      EXPECT_EQ(w->SplashFrame, 0);
    } else {
      EXPECT_EQ(w->SplashFrame, 1);
      EXPECT_EQ(w->SplashLast, 50);
      EXPECT_EQ(w->SplashRowBase, 150);
      EXPECT_EQ(w->SplashWaterLine, CInt(d.Y + 50));
      EXPECT_FLOAT_EQ(w->Splash[100].X, d.X + 20);
      EXPECT_EQ(w->Splash[100].Size, 2);
    }
    TearDown();
  }
}

}  // namespace
}  // namespace rw::test
