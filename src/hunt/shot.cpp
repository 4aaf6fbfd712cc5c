// SPDX-License-Identifier: GPL-3.0-or-later
#include "hunt/shot.h"

#include "engine/log.h"
#include "hunt/frame_steps.h"
#include "journal/outing.h"
#include "platform/runtime.h"

namespace rw {

// Decides what one shot does to the flock and carries a hit bird down to the ground.
// ResolveShotOther tests each slot in play without stopping at a hit, so one shot can drop several
// birds. CheckHitDuckOther then sets the state: falling on a hit, flaring on a miss. From falling
// on, FallingBirdStep moves the bird until it is down.
void CheckHitDuckOther(FrmMain& w, Integer& Bird, Single& ShotLocX, Single& ShotLocY,
                       Integer DuckCBX, Integer DuckCBY, Integer Size) {
  DuckRecord& d = w.Ducks[Bird];
  if (d.State > kBirdFlaring) return;
  const int32_t left = DuckCBX, top = DuckCBY, right = DuckCBX + Size, bottom = DuckCBY + Size;
  const int32_t x = CInt(ShotLocX), y = CInt(ShotLocY);
  if (left <= x && x < right && top <= y && y < bottom) {
    d.State = kBirdFalling;
    d.XSpeed = d.XSpeed / 2;
    d.YSpeed = w.FramePace * 0.9f;
    d.FrameInterval = 0.01f;
    StartFeatherPuff(w, d);
    JournalHit();
    LogLine("bird_hit").Int("slot", Bird).Int("species", d.Species).Int("scale", Size);
  } else {
    // Negative is upward: at Size 40 the bird climbs between 1 and 2 times FramePace a frame, and
    // a smaller, farther one climbs less.
    d.YSpeed = -(Rnd() + 1) * Size / 40 * w.FramePace;
    // The flock keeps leaving after a shot in range.
    w.FlockDirection = -1;
    d.State = kBirdFlaring;
    d.Pose = static_cast<Integer>(Floor(Rnd() * 7) + 1);
  }
}

void ResolveShotOther(FrmMain& w) {
  for (Integer i = 0; i < static_cast<Integer>(w.Ducks.size()); ++i) {
    const DuckRecord& d = w.Ducks[i];
    if (d.State != kBirdFree && w.FlockScale > 21) {
      CheckHitDuckOther(w, i, w.AimX, w.AimY, CInt(d.X + d.XSpeed), CInt(d.Y + d.YSpeed), d.Size);
    }
  }
}

void FallingBirdStep(FrmMain& w, int slot) {
  DuckRecord& d = w.Ducks[slot];
  d.X += d.XSpeed;
  d.Y += d.YSpeed;
  d.Pose = 9;
  // Grown after the move, so this frame still falls at the old speed and the next one 5 percent
  // faster.
  d.YSpeed = d.YSpeed * 1.05f;
  Single now = Timer();
  if (now - d.LastFrameTime >= d.FrameInterval) {
    d.LastFrameTime = now;
    d.WingFrame = static_cast<Integer>(d.WingFrame >= 3 ? 0 : d.WingFrame + 1);
  }
  if (d.Y > w.FlockScale + 650) {
    d.State = kBirdDown;
    d.YSpeed = 0;
    d.XSpeed = 0;
    if (w.Season.LocationType != kLocationField) StartLandingSplash(w, d);
    JournalBirdDown(d);
    LogLine("bird_down").Int("slot", slot).Num("x", d.X).Num("y", d.Y);
  }
}

}  // namespace rw
