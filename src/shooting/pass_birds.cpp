// SPDX-License-Identifier: GPL-3.0-or-later
#include "shooting/pass_birds.h"

#include "hunt/frame_steps.h"
#include "journal/outing.h"
#include "platform/runtime.h"
#include "platform/sound.h"

namespace rw {
namespace {

// A parked slot counts as free, so LaunchPassFlock can use it again.
void Park(DuckRecord& d) {
  d.X = -100;
  d.Y = -100;
  d.State = kBirdFree;
}

Single CrossingSpeed(const FrmMain& w, Integer direction) {
  // The draw gives 8 to 11, signed by direction and scaled by the frame pace: at pace 1, a bird
  // heading left moves -8 to -11 a frame.
  return static_cast<Single>((Floor(Rnd() * 4) + 8) * direction * w.FramePace);
}

void MoveAndTestExits(DuckRecord& d, Integer direction) {
  d.X += d.XSpeed;
  d.Y += d.YSpeed;
  // Only the far edge is tested. Birds start up to 399 outside the near edge, so testing both
  // sides would park a bird launched at -350 on its first move.
  const bool out = direction == 1 ? d.X >= 2500 : d.X <= -100;
  if (out || d.Y <= -100) Park(d);
}

bool WingTickDue(const DuckRecord& d) {
  return Timer() - d.LastFrameTime >= d.FrameInterval;
}

void NextWingFrame(DuckRecord& d) {
  d.LastFrameTime = Timer();
  // Cycles through frames 0, 1, 2, 3 and back to 0.
  d.WingFrame = static_cast<Integer>(d.WingFrame >= 3 ? 0 : d.WingFrame + 1);
}

}  // namespace

void LaunchPassFlock(FrmMain& w, Integer PassDirection) {
  // The launch stops once count exceeds n, so a draw of 1 to 5 sends 2 to 6 birds. With too few
  // usable slots the loop runs out and no voice is heard.
  const int n = Floor(Rnd() * 5) + 1;
  int count = 0;
  for (int j = 0; j < 20; ++j) {
    DuckRecord& d = w.Ducks[j];
    // Slots at kBirdFalling or beyond are left alone, so a shot bird is not pulled back into the
    // air before it is retrieved.
    if (d.State < kBirdFalling) {
      d.Pose = PassDirection == 1 ? 4 : 0;
      d.XSpeed = CrossingSpeed(w, PassDirection);
      d.YSpeed = 0;
      // Starting points are spread over 400 units beyond or at the edge, so the birds do not cross
      // in one line.
      d.X = PassDirection == 1 ? static_cast<Single>(-Floor(Rnd() * 400))
                               : static_cast<Single>(Floor(Rnd() * 400) + 2400);
      d.Y = static_cast<Single>(Floor(Rnd() * 400) + 200);
      d.WingFrame = static_cast<Integer>(Floor(Rnd() * 4));
      d.LastFrameTime = Timer();
      d.FrameInterval = 0.07f;
      d.State = kBirdFlying;
      d.FlapCount = static_cast<Integer>(Floor(Rnd() * 10));
      ++count;
    }
    if (count > n) {
      // A voice in the blind announces the flock.
      const int k = Floor(Rnd() * 3) + 1;
      const char* cue = k == 2               ? "\\audio\\herecome.wav"
                        : k == 3             ? "\\audio\\takem.wav"
                        : PassDirection == 1 ? "\\audio\\left.wav"
                                             : "\\audio\\right.wav";
      SndPlaySound(cue, SoundMode::Ambient);
      break;
    }
  }
  // The next flock is due in 20 to 50 seconds, however many birds were launched.
  w.NextFlockTime = Timer() + Rnd() * 30 + 20;
}

void PassBirdStep(FrmMain& w, int i, Integer PassDirection) {
  DuckRecord& d = w.Ducks[i];
  // Every slot is drawn, parked ones off the view, with last frame's values.
  const int cellX = d.Pose * 160 + d.WingFrame * 40;
  // Pose 4 with wing frame 2 reads the sheet at x 720, from 4 * 160 + 2 * 40. Sex is used directly
  // as a vertical offset, and the two source cells lie 80 apart.
  ViewBltMasked(w, CInt(d.X - w.ViewX), CInt(d.Y - w.ViewY), 40, 40, w.picSpritesDuck.pic, cellX,
                d.Sex + 80, cellX, d.Sex);
  // Counts frames, not wing beats, and runs from 1 to 100 before wrapping.
  if (d.FlapCount >= 100) d.FlapCount = 0;
  ++d.FlapCount;

  switch (d.State) {
    case kBirdFree:
      d.X = -100;
      d.Y = -100;
      break;
    case kBirdFlying:
      d.X += d.XSpeed;
      d.Y += d.YSpeed;
      if (d.Y > 700) {
        d.YSpeed = 0;
        Park(d);
      }
      if ((PassDirection == 1 ? d.X >= 2500 : d.X <= -100) || d.Y <= -100) Park(d);
      if (WingTickDue(d)) {
        NextWingFrame(d);
        d.YSpeed = -0.1f;
        // The count is looked at only on a wing tick, so the glide begins at the first tick with
        // FlapCount at 20 or more.
        if (d.FlapCount < 20) {
          d.State = kBirdFlying;
        } else {
          // Enough flapping: wings held, a slow glide down.
          d.State = kBirdGliding;
          d.YSpeed = 0.5f;
          d.WingFrame = 2;
        }
      }
      break;
    case kBirdGliding:
      // The sink rate grows by 5 percent each frame.
      d.YSpeed *= 1.05f;
      MoveAndTestExits(d, PassDirection);
      // The draw is 30 to 39, so a glide may end from count 30 and surely ends at 39. Resetting
      // the count gives a fresh spell of flapping.
      if (Floor(Rnd() * 10) + 30 <= d.FlapCount) {
        d.FlapCount = 0;
        d.State = kBirdFlying;
        d.YSpeed = 0.5f * w.FramePace;
      }
      break;
    case kBirdFlaring:
      MoveAndTestExits(d, PassDirection);
      if (WingTickDue(d)) {
        NextWingFrame(d);
        // Each wing tick has a 10 in 50 chance of calming the bird. The new crossing speed
        // replaces the one raised by the flare.
        if (Floor(Rnd() * 50) < 10) {
          d.State = kBirdFlying;
          d.FrameInterval = 0.1f;
          d.XSpeed = CrossingSpeed(w, PassDirection);
        }
      }
      break;
    case kBirdFalling:
      d.X += d.XSpeed;
      d.Y += d.YSpeed;
      // A bird crossing to the left tumbles with picture 9, one crossing to
      // the right with 8, for the whole fall.
      if (d.Pose < 3)
        d.Pose = 9;
      else if (d.Pose < 8)
        d.Pose = 8;
      d.YSpeed *= 1.05f;
      if (WingTickDue(d)) NextWingFrame(d);
      // The landing line is drawn anew each frame between 700 and 739, so birds come down at
      // varied depths.
      if (d.Y > 700 + Floor(Rnd() * 40)) {
        // Leaving the falling state here makes the splash and the journal entry happen once per
        // bird.
        d.State = kBirdDown;
        d.YSpeed = 0;
        d.XSpeed = 0;
        if (w.Season.LocationType != kLocationField) StartLandingSplash(w, d);
        JournalBirdDown(d);
      }
      break;
    case kBirdDown:
      d.WingFrame = 0;
      d.Pose = 10;
      // The label needs a lowered gun, as does picking a bird by a left press in
      // picPlay_MouseDown.
      if (w.GunLowered && AimInsideBird(w, d)) DrawRetrieveLabel(w, i);
      break;
    default:
      break;  // retrieved: stays where the retrieval parked it
  }
}

void CheckHitDuck(FrmMain& w, Integer& Bird, Single& ShotLocX, Single& ShotLocY, Integer& DuckCBX,
                  Integer& DuckCBY) {
  DuckRecord& d = w.Ducks[Bird];
  // Birds already falling or down are neither hit again nor made to flare.
  if (d.State > kBirdFlaring) return;
  const int x = CInt(ShotLocX), y = CInt(ShotLocY);
  // The box includes its left and top edges but not the far ones: a bird at 500 is hit from 500 to
  // 539.
  const bool inside = DuckCBX <= x && x < DuckCBX + 40 && DuckCBY <= y && y < DuckCBY + 40;
  if (!inside) {
    d.State = kBirdFlaring;
    d.YSpeed = 0;
    // A flaring bird can be missed again, and the gain compounds: 8 becomes 10, then 12.5.
    d.XSpeed *= 1.25f;
    d.FrameInterval = 0.05f;
    return;
  }
  d.State = kBirdFalling;
  d.XSpeed /= 2;
  d.YSpeed = w.FramePace * 0.9f;
  d.FrameInterval = 0.01f;
  StartFeatherPuff(w, d);
  JournalHit();
}

// There is no stop at the first hit, so one shot can drop several overlapping birds while the
// others flare.
void ResolveShotPass(FrmMain& w) {
  for (Integer i = 0; i < 20; ++i) {
    const DuckRecord& d = w.Ducks[i];
    // Skipping free slots keeps a miss from flaring a parked bird into the view.
    if (d.State == kBirdFree) continue;
    Integer cbx = CInt(d.X + d.XSpeed), cby = CInt(d.Y + d.YSpeed);
    CheckHitDuck(w, i, w.AimX, w.AimY, cbx, cby);
  }
}

}  // namespace rw
