// SPDX-License-Identifier: GPL-3.0-or-later
#include "hunt/flock.h"

#include <string>

#include "engine/log.h"
#include "hunt/frame_steps.h"
#include "hunt/hunt.h"
#include "hunt/shot.h"
#include "platform/runtime.h"
#include "platform/sound.h"

namespace rw {
namespace {

// Runs the flock from launch to departure, one frame at a time. FlockStartup marks a flock as due;
// in each frame FlockSetupIfGone launches one if the last is gone, FlockScaleStep moves the shared
// FlockScale, and BirdStep then turns, draws and moves each slot. FlockLocals carries the counters
// between these calls, and BirdsGone passing FlockSize closes the circle. The order matters:
// ScaleStepped is set by the scale step and read by the birds of the same frame.
constexpr int kSlots = 20;

// Speed factor of a bird: its apparent size and the frame pace.
float K(const FrmMain& w, const DuckRecord& d) {
  // Size 40 at pace 1 gives 1, size 10 gives 0.25, so distant birds cross the view more slowly.
  // Size has to be current before this is called.
  return d.Size / 40.0f * w.FramePace;
}

void PlayFlockMurmur() {
  SndPlaySound("\\audio\\ambduck" + std::to_string(Floor(Rnd() * 4) + 1) + ".wav",
               SoundMode::Ambient);
}

void SetBounds(FlockLocals& f, int spread, Integer scale) {
  // Worked out in int and clamped to 0..2400 before narrowing. Centre 400 with spread 2 and scale
  // 40 gives 320 to 480.
  int left = f.FlockCentreX - spread * scale;
  int right = f.FlockCentreX + spread * scale;
  f.FlockLeftBound = static_cast<Integer>(left < 0 ? 0 : left);
  f.FlockRightBound = static_cast<Integer>(right > 2400 ? 2400 : right);
}

void DrawFlyingBird(FrmMain& w, const DuckRecord& d) {
  const float scale = w.DuckArtScale;
  // A pose takes 160 art pixels, four wing frames of 40 each: pose 3, frame 2 starts at 560 before
  // scaling. Sex serves directly as a row offset, and the two source rows lie 80 apart.
  int sx = CInt((d.Pose * 160 + d.WingFrame * 40) * scale);
  ViewBltMasked(w, CInt(d.X - w.ViewX), CInt(d.Y - w.ViewY), d.Size, d.Size,
                w.picSpritesDuckStretch.pic, sx, CInt((d.Sex + 80) * scale), sx,
                CInt(d.Sex * scale));
}

void WingBeat(DuckRecord& d) {
  Single now = Timer();
  if (now - d.LastFrameTime >= d.FrameInterval) {
    // Restarting from now, not from the missed due time, keeps a slow frame from causing a burst
    // of catch-up beats.
    d.LastFrameTime = now;
    d.WingFrame = static_cast<Integer>(d.WingFrame >= 3 ? 0 : d.WingFrame + 1);
  }
}

}  // namespace

Integer FlockAltitudeFor(Integer locationType, Integer blind) {
  static constexpr Integer kAltitude[3][4] = {
      {550, 500, 550, 490},  // field
      {530, 530, 520, 560},  // pothole
      {630, 600, 630, 640},  // big water
  };
  // Guards the table, whose rows start at location 2 and columns at blind 1: location 3, blind 4
  // reads kAltitude[1][3], 560.
  if (locationType < 2 || locationType > 4 || blind < 1 || blind > 4) return 0;
  return kAltitude[locationType - 2][blind - 1];
}

void FlockStartup(FrmMain& w, FlockLocals& f) {
  f.FlockCentreX = static_cast<Integer>(Floor(Rnd() * 1800) + 400);
  f.FlockAltitude = FlockAltitudeFor(w.Season.LocationType, w.Season.Blind);
  for (DuckRecord& d : w.Ducks)
    if (d.State != kBirdRetrieved) d.State = kBirdFree;
  // One gone against a size of zero meets the test in FlockSetupIfGone, so the first frame
  // launches a flock.
  f.BirdsGone = 1;
  f.FlockSize = 0;
  f.BirdsLaunched = 0;
  f.ScaleStepped = kFalse;
}

void LaunchBird(FrmMain& w, FlockLocals& f, int i) {
  DuckRecord& d = w.Ducks[i];
  // Only poses 1, 3 and 4 get through. Each has its own XSpeed line below; pose 2 would keep the
  // slot's old speed.
  do {
    d.Pose = static_cast<Integer>(Floor(Rnd() * 4) + 1);
  } while (d.Pose == 2 || d.Pose == 6);
  // Must precede K, which reads Size.
  d.Size = w.FlockScale;
  const float k = K(w, d);
  if (d.Pose == 1) d.XSpeed = -(2 * Rnd() + 1) * k;
  if (d.Pose == 3) d.XSpeed = (2 * Rnd() + 1) * k;
  if (d.Pose == 4) d.XSpeed = (3 * Rnd() + 1) * k;
  d.YSpeed = 0;
  d.X = Rnd() * 10 + f.FlockCentreX - 5;
  d.Y = f.FlockTopY - Rnd() * 60;
  // Random starting frames keep the flock from beating its wings in unison.
  d.WingFrame = static_cast<Integer>(Floor(Rnd() * 4));
  d.LastFrameTime = Timer();
  d.FrameInterval = 0.07f;
  d.State = kBirdFlying;
  d.FlapCount = static_cast<Integer>(Floor(Rnd() * 10));
}

void FlockSetupIfGone(FrmMain& w, FlockLocals& f) {
  // The flock has FlockSize + 1 birds, so it is over only when the count exceeds FlockSize.
  if (f.BirdsGone <= f.FlockSize) return;
  InitDucks(w);
  f.FlockSize = static_cast<Integer>(Floor(Rnd() * 9) + 1);
  f.BirdsGone = 0;
  f.FlockCentreX = static_cast<Integer>(Floor(Rnd() * 1800) + 400);
  w.FlockScale = 2;
  ScaleDuckArt(w, w.FlockScale);
  SetBounds(f, 5, w.FlockScale);
  // Smaller y is higher: altitude 550 at scale 2 gives 544, and LaunchBird starts birds up to 60
  // above that.
  f.FlockTopY = static_cast<Integer>(f.FlockAltitude - 3 * w.FlockScale);
  for (int i = 0; i < kSlots; ++i) {
    if (w.Ducks[i].State == kBirdFree) {
      LaunchBird(w, f, i);
      f.BirdsLaunched += 1;
    }
    // Tested after counting, so FlockSize 4 stops at five birds. BirdsLaunched must be zero on
    // entry, which FlockStartup and FlockScaleStep see to.
    if (f.BirdsLaunched > f.FlockSize) break;
  }
  LogLine("flock_new")
      .Int("species", w.Ducks[0].Species)
      .Int("birds", static_cast<int64_t>(f.BirdsLaunched))
      .Int("centre", f.FlockCentreX);
}

void FlockScaleStep(FrmMain& w, FlockLocals& f) {
  f.BirdsLaunched = 0;
  f.ScaleStepped = kFalse;
  if (w.FlockScale < 2) {
    // The flock has gone out of sight: the next frame brings a new one.
    w.FlockScale = 2;
    // Forces the test in FlockSetupIfGone to succeed next frame, however many birds had been
    // counted.
    f.BirdsGone = static_cast<Integer>(f.FlockSize + 1);
    for (DuckRecord& d : w.Ducks)
      if (d.State == kBirdFlying) d.State = kBirdFree;
    LogLine("flock_left");
  }
  if (w.FlockScale > 40) w.FlockScale = 40;
  const Single now = Timer();
  if (now > w.FlockDirectionUntil) w.FlockDirection = 0;
  if (now > w.FlockStepTime) {
    // Set even when the direction is 0 and the scale stays put, since holding birds also turn on
    // this beat.
    f.ScaleStepped = kTrue;
    w.FlockScale = static_cast<Integer>(w.FlockScale + w.FlockDirection);
    if (w.FlockDirection != 0) ScaleDuckArt(w, w.FlockScale);
    SetBounds(f, 2, w.FlockScale);
    w.FlockStepTime = now + 1.5f;
  }
}

void TurnBird(FrmMain& w, const FlockLocals& f, DuckRecord& d) {
  const float k = K(w, d);
  auto set = [&d](float speed, Integer pose) {
    d.XSpeed = speed;
    d.Pose = pose;
  };
  if (w.FlockDirection == 1) {
    // Coming in: towards pose 2, at the hunter.
    switch (d.Pose) {
      case 0:
        set(-(2 * Rnd() + 1) * k, 1);
        break;
      case 1:
        set((Rnd() + 1) * k, 2);
        break;
      case 2:
        // A bird already heading in swerves to either side at random, and a later turn brings it
        // back to pose 2.
        if (Floor(2 * Rnd()) == 1)
          set((Rnd() + 1) * k, 3);
        else
          set(-(Rnd() + 1) * k, 1);
        break;
      case 3:
        set(-(Rnd() + 1) * k, 2);
        break;
      case 4:
        set((2 * Rnd() + 1) * k, 3);
        break;
      default:
        break;
    }
  } else if (w.FlockDirection == -1) {
    // Leaving: towards pose 6, going away.
    switch (d.Pose) {
      case 0:
        set(-(2 * Rnd() + 1) * k, 7);
        break;
      case 4:
        set((2 * Rnd() + 1) * k, 5);
        break;
      case 5:
        set(-(Rnd() + 1) * k, 6);
        break;
      case 6:
        if (Floor(2 * Rnd()) == 1)
          set((Rnd() + 1) * k, 5);
        else
          set(-(Rnd() + 1) * k, 7);
        break;
      case 7:
        set((Rnd() + 1) * k, 6);
        break;
      default:
        break;
    }
  } else if (w.FlockDirection == 0) {
    // Holding: circling between the bounds, one pose a turn.
    PlayFlockMurmur();
    // At the left bound poses advance 0 to 4, swinging the bird rightwards; the right bound runs
    // them back. Between the bounds nothing changes.
    if (f.FlockLeftBound >= d.X) {
      switch (d.Pose) {
        case 0:
          set(-(2 * Rnd() + 1) * k, 1);
          break;
        case 1:
          set(-(Rnd() + 1) * k, 2);
          break;
        case 2:
          set((2 * Rnd() + 1) * k, 3);
          break;
        case 3:
          set((Rnd() + 3) * k, 4);
          break;
        default:
          break;
      }
    }
    if (f.FlockRightBound <= d.X) {
      switch (d.Pose) {
        case 1:
          set(-(Rnd() + 3) * k, 0);
          break;
        case 2:
          set(-(2 * Rnd() + 1) * k, 1);
          break;
        case 3:
          set((Rnd() + 1) * k, 2);
          break;
        case 4:
          set((2 * Rnd() + 1) * k, 3);
          break;
        default:
          break;
      }
    }
  }
}

void BirdGone(FlockLocals& f, DuckRecord& d) {
  d.X = 1200;
  d.Y = 1000;
  d.State = kBirdFree;
  f.BirdsGone += 1;
}

void BirdStep(FrmMain& w, FlockLocals& f, int i) {
  DuckRecord& d = w.Ducks[i];
  d.Size = w.FlockScale;
  // Relies on the numeric order of the states. The coin toss lets about half the eligible birds
  // turn, and turning before drawing shows the new pose at once.
  if (f.ScaleStepped && d.State < kBirdFlaring && Floor(2 * Rnd()) == 1) TurnBird(w, f, d);
  if (d.State != kBirdDown) DrawFlyingBird(w, d);
  if (d.FlapCount >= 100) d.FlapCount = 0;
  d.FlapCount += 1;
  switch (d.State) {
    case kBirdFree:
      d.X = -100;
      d.Y = -100;
      // Returning here matters: the parked position would pass the exit test below and count the
      // bird as gone again every frame.
      return;
    case kBirdFlying:
      // At full size the birds climb out over the hunter.
      if (d.Size == 40) d.YSpeed = -(3 * Rnd() + 1) * K(w, d);
      break;
    case kBirdFlaring:
      d.YSpeed = -(2 * Rnd() + 3) * K(w, d);
      break;
    case kBirdFalling:
      // Falling and downed birds are handled elsewhere and skip the motion, exit test and wing
      // beat below.
      FallingBirdStep(w, i);
      return;
    case kBirdDown:
      DrawDownedBird(w, i);
      return;
    default:
      return;
  }
  d.X += d.XSpeed;
  d.Y += d.YSpeed;
  // There is no lower limit; birds leave by the top or the sides.
  if (d.Y <= -100 || d.X <= -100 || d.X >= 2400) {
    BirdGone(f, d);
    return;
  }
  WingBeat(d);
}

}  // namespace rw
