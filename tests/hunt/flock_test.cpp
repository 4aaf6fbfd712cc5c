// SPDX-License-Identifier: GPL-3.0-or-later
// The flock: set-up and launch, the scale steps and the turn tables.
#include "hunt/flock.h"

#include "hunt/frame_loop.h"
#include "hunt/hunt.h"
#include "hunt/hunt_fixture.h"

namespace rw::test {
namespace {

using FlockTest = HuntTest;

// The last four rows pin the fallback: location 1, location 0, and blinds 0 and 5 on either side
// of the 1 to 4 in the rows above give 0.
TEST_F(FlockTest, AltitudeByLocationAndBlind) {
  struct {
    Integer location, blind, altitude;
  } cases[] = {{2, 1, 550}, {2, 2, 500}, {2, 3, 550}, {2, 4, 490}, {3, 1, 530}, {3, 2, 530},
               {3, 3, 520}, {3, 4, 560}, {4, 1, 630}, {4, 2, 600}, {4, 3, 630}, {4, 4, 640},
               {1, 1, 0},   {2, 0, 0},   {2, 5, 0},   {0, 0, 0}};
  // The message runs both numbers together, so a failure at location 2, blind 4 prints 24.
  for (const auto& c : cases)
    EXPECT_EQ(FlockAltitudeFor(c.location, c.blind), c.altitude) << c.location << c.blind;
}

// The set-up is random, so thirty flocks are drawn and checked against ranges. Slot 5 holds a
// retrieved bird with the impossible species 99: a set-up that reused the slot would overwrite one
// of the two marks.
TEST_F(FlockTest, FirstFrameSetsUpAFlockOfOneSpeciesAtScale2) {
  for (int run = 0; run < 30; ++run) {
    FlockLocals f;
    w->Ducks[5].State = kBirdRetrieved;
    w->Ducks[5].Species = 99;
    FlockStartup(*w, f);
    FlockSetupIfGone(*w, f);
    EXPECT_EQ(w->FlockScale, 2);
    EXPECT_EQ(f.BirdsGone, 0);
    int flying = 0;
    Integer species = 0;
    for (int i = 0; i < 20; ++i) {
      const DuckRecord& d = w->Ducks[i];
      if (i == 5) {
        EXPECT_EQ(d.State, kBirdRetrieved);
        EXPECT_EQ(d.Species, 99);
        continue;
      }
      EXPECT_TRUE(d.Sex == 0 || d.Sex == 40);
      // Species 0 means none seen yet; the first bird read sets the species the others must match.
      // That works because real species start at 1, which is checked after the loop.
      if (species == 0) species = d.Species;
      EXPECT_EQ(d.Species, species);
      if (d.State != kBirdFlying) continue;
      ++flying;
      // A bird's pose and its sideways speed must agree: pose 1 flies left with a negative speed,
      // poses 3 and 4 fly right with a positive one.
      EXPECT_TRUE(d.Pose == 1 || d.Pose == 3 || d.Pose == 4) << d.Pose;
      EXPECT_GE(d.X, f.FlockCentreX - 5);
      EXPECT_LT(d.X, f.FlockCentreX + 5);
      EXPECT_LE(d.Y, f.FlockTopY);
      EXPECT_GT(d.Y, f.FlockTopY - 60);
      EXPECT_EQ(d.Size, 2);
      if (d.Pose == 1) {
        EXPECT_LT(d.XSpeed, 0);
      }
      if (d.Pose != 1) {
        EXPECT_GT(d.XSpeed, 0);
      }
    }
    // FlockSize is one less than the number of birds in the air, so 2 to 10 flying birds mean a
    // FlockSize of 1 to 9. The retrieved slot is not counted among them.
    EXPECT_EQ(flying, f.FlockSize + 1);
    EXPECT_GE(flying, 2);
    EXPECT_LE(flying, 10);
    EXPECT_GE(species, 1);
    EXPECT_LE(species, 13);
    EXPECT_EQ(f.FlockTopY, 530 - 6);
  }
}

// The sexes are drawn at random, so the share is taken over 200 set-ups and given a margin of
// 0.03. Dividing by a double keeps the fraction, which whole-number division would cut to 0.
TEST_F(FlockTest, AboutFourBirdsInTenAreHens) {
  int hens = 0, birds = 0;
  for (int run = 0; run < 200; ++run) {
    InitDucks(*w);
    for (const DuckRecord& d : w->Ducks) {
      hens += d.Sex == 40;
      ++birds;
    }
  }
  EXPECT_NEAR(hens / double(birds), 0.4, 0.03);
}

TEST_F(FlockTest, CalledInTheScaleReaches40After38Steps) {
  FlockLocals f;
  FlockStartup(*w, f);
  FlockSetupIfGone(*w, f);
  w->FlockDirection = 1;
  // A far-off end time keeps the call from wearing off during the climb.
  w->FlockDirectionUntil = 1e9;
  int steps = 0;
  for (int frame = 0; frame < 100 && w->FlockScale < 40; ++frame) {
    backend.now += 1.51;
    FlockScaleStep(*w, f);
    steps += f.ScaleStepped != 0;
  }
  EXPECT_EQ(w->FlockScale, 40);
  EXPECT_EQ(steps, 38);
  EXPECT_FLOAT_EQ(w->DuckArtScale, 1.0f);
  // One step more gives 41 for the rest of that frame, then 40 again.
  backend.now += 1.51;
  // The clock moves before the first of these two calls but not before the second, so the second
  // has no step due and just brings 41 back to 40.
  FlockScaleStep(*w, f);
  EXPECT_EQ(w->FlockScale, 41);
  FlockScaleStep(*w, f);
  EXPECT_EQ(w->FlockScale, 40);
}

// Times from the start: the step is due at 1 second and the call ends at 2. At 0 nothing moves; at
// 1.1 the scale goes to 11 and the next step is set for 2.6; at 2.7 the call has run out, and the
// direction must drop to 0 before the step is taken, or the scale would reach 12.
TEST_F(FlockTest, NoStepBeforeItsTimeAndTheCallWearsOff) {
  FlockLocals f;
  w->FlockScale = 10;
  w->FlockDirection = 1;
  w->FlockDirectionUntil = backend.now + 2;
  w->FlockStepTime = backend.now + 1;
  FlockScaleStep(*w, f);
  EXPECT_EQ(w->FlockScale, 10);
  EXPECT_FALSE(f.ScaleStepped);
  backend.now += 1.1;
  FlockScaleStep(*w, f);
  EXPECT_EQ(w->FlockScale, 11);
  EXPECT_TRUE(f.ScaleStepped);
  EXPECT_FLOAT_EQ(w->FlockStepTime, static_cast<float>(backend.now + 1.5));
  backend.now += 1.6;
  FlockScaleStep(*w, f);
  EXPECT_EQ(w->FlockDirection, 0);
  EXPECT_EQ(w->FlockScale, 11);  // stepped by the held direction 0
}

// The change of flocks takes three frames, and their order matters: the scale falls to 1, the next
// step frees the birds and puts the scale back to 2, and the set-up after that fills the slots
// again. The downed bird in slot 19 shows what outlives the first two.
TEST_F(FlockTest, LeavingFromScale2EndsTheFlockAndBringsANewOne) {
  FlockLocals f;
  FlockStartup(*w, f);
  FlockSetupIfGone(*w, f);
  Bird(19, kBirdDown, 700, 680, 2);
  w->FlockDirection = -1;
  w->FlockDirectionUntil = 1e9;
  backend.now += 2;
  FlockScaleStep(*w, f);
  EXPECT_EQ(w->FlockScale, 1);
  FlockScaleStep(*w, f);  // the next frame: out of sight
  EXPECT_EQ(w->FlockScale, 2);
  // With FlockSize one below the number of birds, a flock has gone when BirdsGone is greater than
  // FlockSize, not when the two are equal.
  EXPECT_GT(f.BirdsGone, f.FlockSize);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(w->Ducks[i].State, kBirdFree) << i;
  EXPECT_EQ(w->Ducks[19].State, kBirdDown);
  FlockSetupIfGone(*w, f);  // and the frame after: a new flock
  EXPECT_EQ(f.BirdsGone, 0);
  // The bird left lying is gone with the old flock.
  EXPECT_NE(w->Ducks[19].State, kBirdDown);
  EXPECT_NE(w->Ducks[19].X, 700);
}

// The bounds are tested after the move. From y -99 a speed of -1 leads to -100, which is gone;
// from -98 it leads to -99, which stays. On the right, 2399 + 1 = 2400 is gone and 2398 + 1 = 2399
// stays.
TEST_F(FlockTest, BirdsLeavingTheLandscapeCountAsGone) {
  struct {
    float x, y, xs, ys;
    bool gone;
  } cases[] = {{500, -99, 0, -1, true}, {500, -98, 0, -1, false}, {-99, 300, -1, 0, true},
               {2399, 300, 1, 0, true}, {2398, 300, 1, 0, false}, {-98, 300, -1, 0, false}};
  for (const auto& c : cases) {
    FlockLocals f;
    w->FlockScale = 20;
    DuckRecord& d = Bird(0, kBirdFlying, c.x, c.y, 20);
    d.XSpeed = c.xs;
    d.YSpeed = c.ys;
    BirdStep(*w, f, 0);
    EXPECT_EQ(f.BirdsGone, c.gone ? 1 : 0) << c.x << "," << c.y;
    if (c.gone) {
      // A bird that is gone frees its slot and is parked at 1200, 1000.
      EXPECT_EQ(d.State, kBirdFree);
      EXPECT_EQ(d.X, 1200);
      EXPECT_EQ(d.Y, 1000);
    }
  }
}

// Up is negative here. The climb belongs to scale 40 alone: one step below, at 39, the vertical
// speed stays 0.
TEST_F(FlockTest, AtFullSizeFlyingBirdsClimbOut) {
  FlockLocals f;
  w->FlockScale = 40;
  DuckRecord& d = Bird(0, kBirdFlying, 500, 300, 40);
  BirdStep(*w, f, 0);
  EXPECT_LE(d.YSpeed, -1);
  EXPECT_GT(d.YSpeed, -4);
  w->FlockScale = 39;
  DuckRecord& e = Bird(1, kBirdFlying, 500, 300, 39);
  BirdStep(*w, f, 1);
  EXPECT_EQ(e.YSpeed, 0);
}

// One row of a turn table: from a pose, the new pose and the range of the
// new speed (for a bird of size 40 at pace 1).
struct TurnCase {
  // 1 is coming in, 0 holding and -1 leaving.
  Integer direction;
  Integer pose;
  float x;  // 0 = at the left bound, 2400 = at the right bound, 1200 between
  Integer newPose, otherPose;
  float lo, hi;  // speed range of newPose (otherPose has the mirror range)
};

TEST_F(FlockTest, TurnTables) {
  const TurnCase cases[] = {
      // Coming in.
      {1, 0, 1200, 1, 1, -3, -1},
      {1, 1, 1200, 2, 2, 1, 2},
      {1, 2, 1200, 3, 1, 1, 2},
      {1, 3, 1200, 2, 2, -2, -1},
      {1, 4, 1200, 3, 3, 1, 3},
      {1, 5, 1200, 5, 5, 0, 0},
      {1, 6, 1200, 6, 6, 0, 0},
      {1, 7, 1200, 7, 7, 0, 0},
      // Leaving.
      {-1, 0, 1200, 7, 7, -3, -1},
      {-1, 4, 1200, 5, 5, 1, 3},
      {-1, 5, 1200, 6, 6, -2, -1},
      {-1, 6, 1200, 5, 7, 1, 2},
      {-1, 7, 1200, 6, 6, 1, 2},
      {-1, 1, 1200, 1, 1, 0, 0},
      {-1, 2, 1200, 2, 2, 0, 0},
      {-1, 3, 1200, 3, 3, 0, 0},
      // Holding, at the left bound.
      {0, 0, 0, 1, 1, -3, -1},
      {0, 1, 0, 2, 2, -2, -1},
      {0, 2, 0, 3, 3, 1, 3},
      {0, 3, 0, 4, 4, 3, 4},
      {0, 4, 0, 4, 4, 0, 0},
      // Holding, at the right bound.
      {0, 1, 2400, 0, 0, -4, -3},
      {0, 2, 2400, 1, 1, -3, -1},
      {0, 3, 2400, 2, 2, 1, 2},
      {0, 4, 2400, 3, 3, 1, 3},
      {0, 0, 2400, 0, 0, 0, 0},
      // Holding between the bounds: no turn.
      {0, 1, 1200, 1, 1, 0, 0},
      {0, 3, 1200, 3, 3, 0, 0},
  };
  FlockLocals f;
  // The bounds lie just inside the positions used in the table, so x 0 is past the left one, 2400
  // past the right one, and 1200 clear of both.
  f.FlockLeftBound = 10;
  f.FlockRightBound = 2390;
  for (const TurnCase& c : cases) {
    // A row with one outcome has nothing else to wait for, so sawOther starts true. A row with
    // two, such as pose 2 coming in, must show both pose 3 and pose 1 within the 40 trials.
    bool sawNew = false, sawOther = c.newPose == c.otherPose;
    for (int trial = 0; trial < 40; ++trial) {
      w->FlockDirection = c.direction;
      DuckRecord& d = Bird(0, kBirdFlying, c.x, 300, 40);
      d.Pose = c.pose;
      d.XSpeed = 0;
      // A vertical speed other than 0 shows that a turn leaves it alone.
      d.YSpeed = 0.5f;
      TurnBird(*w, f, d);
      EXPECT_FLOAT_EQ(d.YSpeed, 0.5f);
      ASSERT_TRUE(d.Pose == c.newPose || d.Pose == c.otherPose)
          << "direction " << c.direction << " pose " << c.pose << " got " << d.Pose;
      // Rows that expect no turn have newPose equal to pose and a range of 0. They are kept out of
      // this branch so that they reach the last one, where the speed must still be 0.
      if (d.Pose == c.newPose && !(c.newPose == c.pose && c.lo == 0)) {
        sawNew = true;
        EXPECT_GE(d.XSpeed, c.lo) << c.direction << "/" << c.pose;
        EXPECT_LE(d.XSpeed, c.hi) << c.direction << "/" << c.pose;
      } else if (d.Pose == c.otherPose && c.otherPose != c.newPose) {
        sawOther = true;
        // The mirror range swaps and negates the ends: 1 to 2 becomes -2 to -1.
        EXPECT_GE(d.XSpeed, -c.hi);
        EXPECT_LE(d.XSpeed, -c.lo);
      } else {
        sawNew = true;
        EXPECT_EQ(d.XSpeed, 0) << "no turn expected: " << c.direction << "/" << c.pose;
      }
    }
    EXPECT_TRUE(sawNew && sawOther) << c.direction << "/" << c.pose;
  }
}

// The same turn at size 40 and pace 1 gives 1 to 2 in the table above. Size 10 quarters that and
// pace 2 doubles it, which leaves 0.5 to 1.
TEST_F(FlockTest, TurnSpeedScalesWithSizeAndPace) {
  FlockLocals f;
  w->FlockDirection = 1;
  w->FramePace = 2;
  DuckRecord& d = Bird(0, kBirdFlying, 1200, 300, 10);
  d.Pose = 1;
  TurnBird(*w, f, d);
  // (r + 1) x 10/40 x 2
  EXPECT_GE(d.XSpeed, 0.5f);
  EXPECT_LE(d.XSpeed, 1.0f);
}

// The flaring bird is stepped while ScaleStepped is still true, so it is its state that holds it
// back and not the frame. With 200 trials about 100 turns are expected, and 70 to 130 leaves wide
// room for chance.
TEST_F(FlockTest, OnlyStepFramesTurnAndFlaringBirdsNever) {
  FlockLocals f;
  w->FlockScale = 20;
  w->FlockDirection = 1;
  int turned = 0;
  for (int trial = 0; trial < 200; ++trial) {
    DuckRecord& d = Bird(0, kBirdFlying, 1200, 300, 20);
    d.Pose = 0;
    f.ScaleStepped = kFalse;
    BirdStep(*w, f, 0);
    EXPECT_EQ(d.Pose, 0);
    f.ScaleStepped = kTrue;
    BirdStep(*w, f, 0);
    turned += d.Pose == 1;
    DuckRecord& e = Bird(1, kBirdFlaring, 1200, 300, 20);
    e.Pose = 0;
    BirdStep(*w, f, 1);
    EXPECT_EQ(e.Pose, 0);
  }
  // Half of the birds turn at a step.
  EXPECT_GT(turned, 70);
  EXPECT_LT(turned, 130);
}

// The murmur comes from TurnBird itself while the direction is 0; no scale step is needed to hear
// it.
TEST_F(FlockTest, HoldingTurnPlaysTheFlockMurmur) {
  FlockLocals f;
  w->FlockDirection = 0;
  DuckRecord& d = Bird(0, kBirdFlying, 1200, 300, 20);
  TurnBird(*w, f, d);
  EXPECT_TRUE(backend.Played("ambduck"));
}

}  // namespace
}  // namespace rw::test
