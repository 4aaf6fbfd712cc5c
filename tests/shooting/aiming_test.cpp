// SPDX-License-Identifier: GPL-3.0-or-later
// Aiming, firing, picking a bird for the retriever, the gun's posture.
#include "shooting/aiming.h"

#include "hunt/hunt_fixture.h"
#include "shooting/shooting.h"

namespace rw::test {
namespace {

// Calls the mouse and key handlers directly and checks the fields they leave behind, without
// running a frame loop. Moves set the swing speed, the gun's place and the aim; a later press
// works from that stored state, so tests either move first or write the fields themselves. The
// right button raises or lowers the gun; the left one fires when it is raised and picks a downed
// bird when it is lowered. InFrameLoop, ReloadUntil, RetrieveStart and SlingShown decide whether a
// press takes effect, so tests set the ones they depend on.
class AimingTest : public HuntTest {
 protected:
  void SetUp() override {
    HuntTest::SetUp();
    // Without this a press only clicks and leaves the gun as it was.
    w->InFrameLoop = kTrue;
    w->GunRecoil = 12;
  }
  // Clears the conditions that keep the gun down, then raises it with a real right press so that
  // the cursor state changes along with it. A failed ASSERT here returns from Raise only; the
  // calling test goes on.
  void Raise() {
    w->GunLowered = kTrue;
    w->RetrieveStart = 0;
    w->SlingShown = kFalse;
    picPlay_MouseDown(*w, kButtonRight, 0, 320, 200);
    ASSERT_FALSE(w->GunLowered);
  }
};

TEST_F(AimingTest, SwingSpeedFromTheCursor) {
  // Speed is the cursor's distance from the view's centre (320, 180) divided by the sensitivity: x
  // = 0 at 5 gives -320 / 5 = -64, y = 0 gives -180 / 5 = -36, and an InvertY of -1 turns that
  // into 36. Row 360 is already on the panel and stops the swing, as does Shift alone; Shift with
  // Ctrl swings again.
  struct {
    float x, y;
    int shift;
    Integer sensitivity, invert;
    float sx, sy;
  } cases[] = {
      {320, 180, 0, 5, 1, 0, 0},
      {0, 0, 0, 5, 1, -64, -36},
      {0, 0, 0, 5, -1, -64, 36},
      {640, 359, 0, 1, 1, 320, 179},
      {100, 360, 0, 5, 1, 0, 0},
      {0, 0, kShiftMask, 5, 1, 0, 0},
      {0, 0, kShiftMask | kCtrlMask, 5, 1, -64, -36},
      {440, 300, 0, 120, 1, 1, 1},
      {0, 180, 0, 0, 1, -320, 0},  // a season without a sensitivity swings as with 1
  };
  for (const auto& c : cases) {
    w->Season.GunSensitivity = c.sensitivity;
    w->Season.InvertY = c.invert;
    picPlay_MouseMove(*w, 0, c.shift, c.x, c.y);
    EXPECT_FLOAT_EQ(w->ScrollSpeedX, c.sx) << c.x << "," << c.y << " shift " << c.shift;
    EXPECT_FLOAT_EQ(w->ScrollSpeedY, c.sy) << c.x << "," << c.y << " shift " << c.shift;
  }
}

// The gun's row is at least 180, while AimY keeps the true cursor row: 200 + 100 = 300 although
// GunY is 180. GunX is the cursor's column less 70.
TEST_F(AimingTest, GunFollowsTheCursorButNeverAboveTheMiddle) {
  w->ViewX = 1000;
  w->ViewY = 200;
  picPlay_MouseMove(*w, 0, 0, 300, 100);
  EXPECT_EQ(w->GunX, 230);
  EXPECT_EQ(w->GunY, 180);
  EXPECT_EQ(w->AimX, 1300);
  EXPECT_EQ(w->AimY, 300);
  picPlay_MouseMove(*w, 0, 0, 300, 420);  // over the panel
  EXPECT_EQ(w->GunY, 420);
  EXPECT_EQ(w->ScrollSpeedX, 0);
}

TEST_F(AimingTest, WithTheSlingShownOnlyTheSlingCursorMoves) {
  w->SlingShown = kTrue;
  // This and GunX are marks that must survive: without the sling, a move to column 530 would put
  // the gun at 460.
  w->ScrollSpeedX = 3;
  w->GunX = 50;
  picPlay_MouseMove(*w, 0, 0, 530.5f, 349.4f);
  EXPECT_EQ(w->SlingCursorX, 530);  // halves to even
  EXPECT_EQ(w->SlingCursorY, 349);
  EXPECT_EQ(w->ScrollSpeedX, 3);
  EXPECT_EQ(w->GunX, 50);
}

TEST_F(AimingTest, RecoilSigns) {
  // RecoilX is the swing speed rounded down, not toward zero: -0.4 gives -1 but 0.4 gives 0, and
  // the step takes the sign of that result. RecoilY is twice GunRecoil, so a recoil of 0 leaves
  // RecoilY and its step at 0.
  struct {
    float scrollX;
    Integer gun, recoil;
    float recoilX;
    Integer stepX, recoilY;
  } cases[] = {{-0.4f, 2, 12, -1, -1, 24},
               {0.4f, 2, 12, 0, 0, 24},
               {3.7f, 1, 10, 3, 1, 20},
               {-5, 3, 6, -5, -1, 12},
               {0, 3, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    Raise();
    w->Season.GunType = c.gun;
    w->GunRecoil = c.recoil;
    w->ShellsInGun = 3;
    // Written directly, without a move, so the recoil is checked against this speed and not
    // against the click's column.
    w->ScrollSpeedX = c.scrollX;
    picPlay_MouseDown(*w, kButtonLeft, 0, 100, 200);
    EXPECT_EQ(w->RecoilX, c.recoilX) << c.scrollX;
    EXPECT_EQ(w->RecoilXStep, c.stepX) << c.scrollX;
    EXPECT_EQ(w->RecoilY, c.recoilY);
    EXPECT_EQ(w->RecoilYStep, c.recoilY > 0 ? 1 : 0);
  }
}

TEST_F(AimingTest, AShotLandsAtTheMuzzleAndSpooksTheFlock) {
  Raise();
  w->ViewX = 500;
  w->ViewY = 100;
  w->ShellsInGun = 2;
  w->FlockDirection = 1;
  picPlay_MouseMove(*w, 0, 0, 200, 100);
  // Firing takes the aim from the cursor's row to the gun's: the move alone gives 100 + 100 = 200,
  // but the gun is held at row 180, so the shot lands at 100 + 180 = 280.
  picPlay_MouseDown(*w, kButtonLeft, 0, 200, 100);
  EXPECT_EQ(w->ShotPending, 1);
  EXPECT_EQ(w->AimX, 700);
  EXPECT_EQ(w->AimY, 280);  // row 180 of the view
  EXPECT_EQ(w->ShellX, 140);
  EXPECT_EQ(w->ShellY, 200);
  EXPECT_EQ(w->ShellsInGun, 1);
  EXPECT_EQ(w->lblRounds.caption, "1");
  EXPECT_EQ(w->FlockDirection, -1);
  // The flock turns away for 2 to 8 seconds; the slack of 0.01 covers the rounding of the clock to
  // float.
  const float until = w->FlockDirectionUntil - static_cast<float>(backend.now);
  EXPECT_GE(until, 2 - 0.01);
  EXPECT_LE(until, 8 + 0.01);
  EXPECT_TRUE(backend.Played("s2.wav"));
}

TEST_F(AimingTest, TheLastShellThenOnlyClicks) {
  Raise();
  w->ShellsInGun = 1;
  picPlay_MouseDown(*w, kButtonLeft, 0, 200, 200);
  EXPECT_EQ(w->lblRounds.caption, "0");
  // No frame runs here to use up the first shot, so it is cleared by hand; otherwise the check
  // below would see the old one.
  w->ShotPending = 0;
  backend.waves.clear();
  picPlay_MouseDown(*w, kButtonLeft, 0, 200, 200);
  EXPECT_EQ(w->ShotPending, 0);
  EXPECT_EQ(w->ShellsInGun, 0);
  EXPECT_TRUE(backend.Played("k2.wav"));
}

// Unlike a press on an empty gun, a press during a reload makes no sound, and the right button
// cannot lower the gun either.
TEST_F(AimingTest, ClicksDuringAReloadAreDropped) {
  Raise();
  w->ShellsInGun = 3;
  w->ReloadUntil = static_cast<float>(backend.now + 2);
  picPlay_MouseDown(*w, kButtonLeft, 0, 200, 200);
  picPlay_MouseDown(*w, kButtonRight, 0, 200, 200);
  EXPECT_EQ(w->ShotPending, 0);
  EXPECT_EQ(w->ShellsInGun, 3);
  EXPECT_FALSE(w->GunLowered);
  EXPECT_TRUE(backend.waves.empty());
}

TEST_F(AimingTest, AClickOutsideAFrameLoopOnlyClicks) {
  w->InFrameLoop = kFalse;
  w->GunLowered = kTrue;
  picPlay_MouseDown(*w, kButtonRight, 0, 200, 200);
  EXPECT_TRUE(w->GunLowered);
  EXPECT_TRUE(backend.Played("k2.wav"));
}

// As with the Windows ShowCursor counter, the cursor is visible at 0 or more, so -1 is the first
// hidden value. Lowering has to undo both the hiding and the clipping.
TEST_F(AimingTest, RaisingHidesAndHoldsTheCursorLoweringFreesIt) {
  w->GunLowered = kTrue;
  picPlay_MouseDown(*w, kButtonRight, 0, 200, 250);
  EXPECT_FALSE(w->GunLowered);
  EXPECT_FALSE(backend.cursorVisible);
  EXPECT_TRUE(backend.clipped);
  EXPECT_EQ(w->cursorCount, -1);
  picPlay_MouseMove(*w, 0, 0, 200, 250);
  picPlay_MouseDown(*w, kButtonRight, 0, 200, 250);
  EXPECT_TRUE(w->GunLowered);
  EXPECT_EQ(w->LoweredGunY, 250);
  EXPECT_EQ(w->DogY, 800);
  EXPECT_GE(w->DogPose, 0);
  EXPECT_LE(w->DogPose, 4);
  EXPECT_TRUE(backend.cursorVisible);
  EXPECT_FALSE(backend.clipped);
  EXPECT_EQ(w->cursorCount, 0);
}

// A single show or hide would not be enough from here: five hides take the counter down to -5 and
// three shows lift it to 3. Both helpers end at a fixed value instead, 0 or -1.
TEST_F(AimingTest, CursorCounterComesBackFromAnyDepth) {
  for (int i = 0; i < 5; ++i) ShowCursor(*w, false);
  ShowMouseCursor(*w);
  EXPECT_EQ(w->cursorCount, 0);
  for (int i = 0; i < 3; ++i) ShowCursor(*w, true);
  HideMouseCursor(*w);
  EXPECT_EQ(w->cursorCount, -1);
}

TEST_F(AimingTest, TheGunStaysDownWhileTheRetrieverIsOutOrTheSlingShown) {
  w->GunLowered = kTrue;
  // RetrieveStart doubles as the sign that the retriever is out; 0 means it is not.
  w->RetrieveStart = static_cast<float>(backend.now);
  picPlay_MouseDown(*w, kButtonRight, 0, 200, 200);
  EXPECT_TRUE(w->GunLowered);
  w->RetrieveStart = 0;
  w->SlingShown = kTrue;
  picPlay_MouseDown(*w, kButtonRight, 0, 200, 200);
  EXPECT_TRUE(w->GunLowered);
}

TEST_F(AimingTest, PickingADownedBirdSendsTheRetrieverTheHighestSlotStays) {
  w->GunLowered = kTrue;
  Bird(2, kBirdDown, 600, 650);
  Bird(9, kBirdDown, 610, 655);
  // Higher than slot 9 and in the same place as bird 2, but still falling, so it must not be
  // picked.
  Bird(11, kBirdFalling, 600, 650);
  w->ViewX = 500;
  w->ViewY = 440;
  picPlay_MouseMove(*w, 0, 0, 120, 230);        // landscape (620, 670)
  picPlay_MouseDown(*w, kButtonLeft, 0, 0, 0);  // the aim of the last move counts
  EXPECT_EQ(w->RetrieveTarget, 9);
  EXPECT_EQ(w->DogPose, 1);
  EXPECT_FLOAT_EQ(w->RetrieveStart, static_cast<float>(backend.now));
  EXPECT_EQ(w->SplashFrame, 1);  // into the water
  EXPECT_EQ(w->SplashLast, 100);
  EXPECT_TRUE(backend.Played("sp1.wav"));
}

TEST_F(AimingTest, PickingIsStrictAndIgnoredWhileTheRetrieverIsOut) {
  w->GunLowered = kTrue;
  w->Season.LocationType = kLocationField;
  Bird(2, kBirdDown, 600, 650);
  w->AimX = 600;  // on the left edge: not inside
  w->AimY = 660;
  picPlay_MouseDown(*w, kButtonLeft, 0, 0, 0);
  EXPECT_EQ(w->RetrieveStart, 0);
  w->AimX = 601;
  picPlay_MouseDown(*w, kButtonLeft, 0, 0, 0);
  EXPECT_NE(w->RetrieveStart, 0);
  EXPECT_EQ(w->SplashFrame, 0);  // no water in the field
  EXPECT_TRUE(backend.Played("sp2.wav"));
  const float started = w->RetrieveStart;
  // Time alone does not bring the dog back: RetrieveStart stays set, so a press 3 seconds later
  // must not restart the trip.
  backend.now += 3;
  picPlay_MouseDown(*w, kButtonLeft, 0, 0, 0);
  EXPECT_EQ(w->RetrieveStart, started);
}

TEST_F(AimingTest, EscapeAsksTheLoopToEnd) {
  Form_KeyDown(*w, 13, 0);
  EXPECT_FALSE(w->LeaveLoop);
  Form_KeyDown(*w, kKeyEscape, 0);
  EXPECT_TRUE(w->LeaveLoop);
}

}  // namespace
}  // namespace rw::test
