// SPDX-License-Identifier: GPL-3.0-or-later
// The control panel: leaving the blind, reload, retrieve, sling and calls.
#include <cmath>

#include "hunt/hunt_fixture.h"
#include "shooting/shooting.h"

namespace rw::test {
namespace {

// Presses the control panel's labels by index and checks what changes in the window's state, the
// rounds caption and the sounds played. Index 0 and 1 leave the blind, 2 reloads, 3 goes to the
// decoys, 4 sends the dog, 5 toggles the sling and 6 to 9 blow calls 1 to 4. Leaving works through
// ScreenState and LeaveLoop together. Timed actions store a moment on the backend's clock, which
// the tests move forward themselves where they need time to pass.
class CommandsTest : public HuntTest {
 protected:
  void SetUp() override {
    HuntTest::SetUp();
    w->InFrameLoop = kTrue;
    // A reload needs the gun lowered; with it raised the press only renews the caption.
    w->GunLowered = kTrue;
  }
  void Click(int index) { lblHuntingScreen_MouseDown(*w, index, kButtonLeft, 0, 5, 5); }
  // The window's times are compared as float, so the clock is narrowed in the same way first.
  float Now() const { return static_cast<float>(backend.now); }
};

TEST_F(CommandsTest, MapAndTruckTakeUpTheSpreadAndLeave) {
  struct {
    int index;
    Integer screen;
  } cases[] = {{0, kScreenBlindMap}, {1, kScreenHome}};
  for (const auto& c : cases) {
    // The whole state is set up again for each case, so the second cannot pass on what the first
    // left behind.
    for (DecoyRecord& d : w->Decoys) d = DecoyRecord{100, 200, 32};
    w->DecoyCount = 48;
    w->SlingShown = kTrue;
    w->ScreenState = kScreenHunting;
    w->LeaveLoop = kFalse;
    Click(c.index);
    EXPECT_EQ(w->ScreenState, c.screen);
    EXPECT_TRUE(w->LeaveLoop);
    EXPECT_FALSE(w->SlingShown);
    EXPECT_EQ(w->DecoyCount, 0);
    for (const DecoyRecord& d : w->Decoys) {
      EXPECT_EQ(d.X, -32);
      EXPECT_EQ(d.Y, -32);
    }
    EXPECT_TRUE(backend.Played("if.wav"));
  }
}

TEST_F(CommandsTest, ReloadByGun) {
  // Each reload starts from one shell and ends full: 2 shells for gun 1, 3 for guns 2 and 3. Of
  // these, only gun 1 starts ShellFrame, at 6, and gun 2 takes longest with 4.7 seconds.
  struct {
    Integer gun;
    Integer shells;
    float time;
    Integer shellFrame;
    const char* sound;
  } cases[] = {{1, 2, 2.9f, 6, "r1.wav"}, {2, 3, 4.7f, 0, "r2.wav"}, {3, 3, 2.9f, 0, "r3.wav"}};
  for (const auto& c : cases) {
    w->Season.GunType = c.gun;
    w->ShellsInGun = 1;
    w->ShellFrame = 0;
    w->ReloadUntil = 0;
    backend.waves.clear();
    Click(2);
    EXPECT_EQ(w->ShellsInGun, c.shells);
    EXPECT_NEAR(w->ReloadUntil - Now(), c.time, 0.01);
    EXPECT_EQ(w->ShellFrame, c.shellFrame);
    EXPECT_EQ(w->lblRounds.caption, std::to_string(c.shells));
    EXPECT_TRUE(backend.Played(c.sound));
  }
  // With gun type 0 the press loads nothing, starts no wait and makes no sound.
  w->Season.GunType = 0;
  w->ShellsInGun = 1;
  w->ReloadUntil = 0;
  backend.waves.clear();
  Click(2);
  EXPECT_EQ(w->ShellsInGun, 1);
  EXPECT_EQ(w->ReloadUntil, 0);
  EXPECT_TRUE(backend.waves.empty());
}

// One bird still down blocks the reload even with an empty gun. The refusal is silent and leaves
// only a time 5 seconds ahead in ReloadRefusedUntil.
TEST_F(CommandsTest, ReloadIsRefusedWhileABirdLiesDown) {
  w->Season.GunType = 2;
  w->ShellsInGun = 0;
  Bird(6, kBirdDown, 600, 680);
  Click(2);
  EXPECT_EQ(w->ShellsInGun, 0);
  EXPECT_EQ(w->ReloadUntil, 0);
  EXPECT_NEAR(w->ReloadRefusedUntil - Now(), 5, 0.01);
  EXPECT_TRUE(backend.waves.empty());
  // The test has not moved the clock, so those 5 seconds are still running: the bird's state
  // decides, not the time.
  w->Ducks[6].State = kBirdRetrieved;
  Click(2);
  EXPECT_EQ(w->ShellsInGun, 3);
}

TEST_F(CommandsTest, ReloadWithTheGunRaisedOnlyShowsTheRounds) {
  w->GunLowered = kFalse;
  w->ShellsInGun = 1;
  // A caption no count could give, so a press that fails to write it is noticed.
  w->lblRounds.caption = "x";
  Click(2);
  EXPECT_EQ(w->ShellsInGun, 1);
  EXPECT_EQ(w->lblRounds.caption, "1");
}

TEST_F(CommandsTest, DecoysLeaveForTheDecoyScreenExceptInPassShooting) {
  w->Season.LocationType = kLocationPass;
  Click(3);
  EXPECT_FALSE(w->LeaveLoop);
  w->Season.LocationType = kLocationPothole;
  Click(3);
  EXPECT_TRUE(w->LeaveLoop);
  EXPECT_EQ(w->ScreenState, kScreenDecoys);
}

TEST_F(CommandsTest, RetrieveSendsTheDogOnceEvenWithNothingDown) {
  Click(4);
  EXPECT_TRUE(w->RetrieveFirstDowned);
  EXPECT_EQ(w->DogPose, 1);
  const float started = w->RetrieveStart;
  EXPECT_FLOAT_EQ(started, Now());
  backend.now += 2;
  // A pose the first press did not set; it survives only if the second press is ignored while the
  // dog is out.
  w->DogPose = 3;
  Click(4);
  EXPECT_EQ(w->RetrieveStart, started);
  EXPECT_EQ(w->DogPose, 3);
}

// Opening the sling takes pose 5 back to 1. Closing it leaves the pose alone, so the 3 set before
// the second press is still there.
TEST_F(CommandsTest, GameSlingTogglesAndTheDogPutsItsBirdDown) {
  w->DogPose = 5;
  Click(5);
  EXPECT_TRUE(w->SlingShown);
  EXPECT_EQ(w->DogPose, 1);
  w->DogPose = 3;
  Click(5);
  EXPECT_FALSE(w->SlingShown);
  EXPECT_EQ(w->DogPose, 3);
}

// A call blown on a flock in a given situation.
struct CallCase {
  const char* what;
  int call;
  bool overCall;
  // Direction is 1 for a flock coming in, 0 for one that holds and -1 for one that leaves.
  Integer direction, scale, attraction;
  Integer newDirection;
  float stepLo, stepHi;    // FlockStepTime - now, or NAN for unchanged
  float untilLo, untilHi;  // FlockDirectionUntil - now, or NAN for unchanged
  float nextLo, nextHi;    // NextCallTime - now, or NAN for unchanged
};

TEST_F(CommandsTest, CallRules) {
  const float U = NAN;
  // Rows sit on both sides of each limit. Call 1 brings the flock in at scale 13 and scares it at
  // 14; call 2 with attraction 100 works at scale 13 but not at 12; call 3 works at attraction 75
  // but not at 74. Call 4 halts a leaving flock, changes none of the three times and is not bound
  // by the cooldown.
  const CallCase cases[] = {
      {"call 1 over-calling", 1, true, 1, 10, 0, -1, U, U, 0, 5, 0, 5},
      {"call 1 on a leaving flock", 1, false, -1, 10, 0, -1, U, U, U, U, 0, 5},
      {"call 1 at scale 14 scares", 1, false, 0, 14, 0, -1, 0, 1, 0, 9, 0, 5},
      {"call 1 at scale 13 brings in", 1, false, 0, 13, 0, 1, 0, 1, 3, 8, 0, 5},
      {"call 2 over-calling", 2, true, 0, 20, 100, -1, U, U, 2, 4, 5, 10},
      {"call 2 attraction 100 at 13", 2, false, 0, 13, 100, 1, 2.5f, 2.5f, 2, 8, 5, 10},
      {"call 2 at scale 12", 2, false, 0, 12, 100, 0, U, U, U, U, 5, 10},
      {"call 2 attraction 0", 2, false, 0, 30, 0, 0, U, U, U, U, 5, 10},
      {"call 3 attraction 74", 3, false, 0, 10, 74, 0, U, U, U, U, 5, 9},
      {"call 3 attraction 75", 3, false, 0, 10, 75, 1, 0, 5, 2, 9, 5, 9},
      {"call 3 over-calling", 3, true, 1, 10, 100, -1, U, U, U, U, 5, 9},
      {"call 4 stops a leaving flock", 4, false, -1, 10, 0, 0, U, U, U, U, U, U},
      {"call 4 right after over-calling", 4, true, -1, 10, 0, 0, U, U, U, U, U, U},
      {"call 4 on a coming flock", 4, false, 1, 10, 0, 1, U, U, U, U, U, U},
  };
  for (const CallCase& c : cases) {
    const float now = Now();
    // Far enough in the past that no time set by a call can be mistaken for it.
    const float old = now - 1000;
    w->FlockDirection = c.direction;
    w->FlockScale = c.scale;
    w->DecoyAttraction = c.attraction;
    w->FlockStepTime = old;
    w->FlockDirectionUntil = old;
    // A call at the very moment of NextCallTime still counts as too early; one half a second after
    // it does not.
    w->NextCallTime = c.overCall ? now : now - 0.5f;
    const float nextBefore = w->NextCallTime;
    backend.waves.clear();
    Click(5 + c.call);
    EXPECT_TRUE(backend.Played("c" + std::to_string(c.call) + ".wav")) << c.what;
    EXPECT_EQ(w->FlockDirection, c.newDirection) << c.what;
    auto check = [&](float value, float before, float lo, float hi, const char* field) {
      // NAN is unequal even to itself, so the mark for "unchanged" has to be found with isnan.
      if (std::isnan(lo)) {
        EXPECT_EQ(value, before) << c.what << ": " << field << " should not change";
      } else {
        EXPECT_GE(value - now, lo - 0.01f) << c.what << ": " << field;
        EXPECT_LE(value - now, hi + 0.01f) << c.what << ": " << field;
      }
    };
    check(w->FlockStepTime, old, c.stepLo, c.stepHi, "FlockStepTime");
    check(w->FlockDirectionUntil, old, c.untilLo, c.untilHi, "FlockDirectionUntil");
    check(w->NextCallTime, nextBefore, c.nextLo, c.nextHi, "NextCallTime");
  }
}

TEST_F(CommandsTest, CallingTwiceWithinTheCooldownSendsTheFlockAway) {
  w->FlockScale = 5;
  w->NextCallTime = 0;
  // Scale 5 is within call 1's limit of 13, so this call brings the flock in and starts the
  // cooldown.
  Click(6);
  ASSERT_EQ(w->FlockDirection, 1);
  Click(6);  // at once: over-calling (the cooldown is 0 to 5 s)
  EXPECT_EQ(w->FlockDirection, -1);
}

// At attraction 60 the outcome is drawn by chance, so the share is measured: 0.6 x 35 / 75 = 0.28,
// or about 112 of 400 calls. The standard deviation of that share is about 0.022, so the tolerance
// of 0.07 is some three deviations wide.
TEST_F(CommandsTest, Call2InTheMiddleRangeDependsOnTheFlockScale) {
  int approached = 0, held = 0;
  for (int i = 0; i < 400; ++i) {
    w->FlockDirection = 0;
    w->FlockScale = 40;
    w->DecoyAttraction = 60;
    // Cleared in each round, since the cooldown of the call before would turn this one into
    // over-calling and send the flock away.
    w->NextCallTime = 0;
    Click(7);
    approached += w->FlockDirection == 1;
    held += w->FlockDirection == 0;
    EXPECT_NE(w->FlockDirection, -1);
  }
  // Heard 60 % of the time, then floor(r x 75) >= 40 in 35 of 75 cases.
  EXPECT_NEAR(approached / 400.0, 0.6 * 35 / 75, 0.07);
}

}  // namespace
}  // namespace rw::test
