// SPDX-License-Identifier: GPL-3.0-or-later
#include "shooting/aiming.h"

#include <string>

#include "engine/log.h"
#include "hunt/frame_steps.h"
#include "journal/outing.h"
#include "platform/backend.h"
#include "platform/runtime.h"
#include "shooting/shooting.h"
#include "tables/guns.h"

namespace rw {
namespace {

// ShowCursor answers the new display count; a bound keeps a broken counter
// from holding the game forever.
constexpr int kCursorTries = 64;

// The gun's fire or empty-click cue. No gun, or a number outside the table
// (a damaged season), plays the file its number names, which is not there.
std::string GunCue(const FrmMain& w, bool fire) {
  const Integer n = w.Season.GunType;
  if (const guns::Gun* gun = guns::Find(n)) return fire ? gun->fireCue : gun->emptyCue;
  return (fire ? "s" : "k") + std::to_string(n);
}

// The swing divisor; a season that never had one set swings at the
// default instead of dividing by zero.
float Sensitivity(const FrmMain& w) {
  Integer s = w.Season.GunSensitivity;
  if (s < 1) return 1;
  if (s > 120) return 120;
  return s;
}

void PickDownedBird(FrmMain& w) {
  if (w.RetrieveStart != 0) {
    LogLine("click_ignored").Str("reason", "retriever_out");
    return;
  }
  for (int i = 0; i < static_cast<int>(w.Ducks.size()); ++i) {
    const DuckRecord& d = w.Ducks[i];
    if (d.X < w.AimX && w.AimX < d.X + 40 && d.Y < w.AimY && w.AimY < d.Y + 40 &&
        d.State == kBirdDown && !w.RetrieveFirstDowned) {
      w.RetrieveTarget = static_cast<Integer>(i);
      StartRetriever(w);
      LogLine("retriever_sent").Int("slot", i);
    }
  }
}

void Fire(FrmMain& w, float X, float Y) {
  w.ShotPending = 1;
  PlayCueNamed(GunCue(w, true));
  w.AimX = w.ViewX + X;
  w.AimY = w.GunY + w.ViewY;
  w.ShellX = X - 60;
  w.ShellY = Y + 100;
  w.RecoilX = static_cast<Single>(Floor(w.ScrollSpeedX));
  w.RecoilY = static_cast<Integer>(2 * w.GunRecoil);
  w.RecoilXStep = static_cast<Integer>((w.RecoilX > 0) - (w.RecoilX < 0));
  w.RecoilYStep = static_cast<Integer>((w.RecoilY > 0) - (w.RecoilY < 0));
  w.ShellsInGun -= 1;
  w.lblRounds.caption = std::to_string(w.ShellsInGun);
  // The shot spooks the flock for a few seconds.
  w.FlockDirection = -1;
  w.FlockDirectionUntil = Timer() + Floor(Rnd() * 7) + 2;
  JournalShot(w);
  LogLine("shot")
      .Num("aimX", w.AimX)
      .Num("aimY", w.AimY)
      .Int("shells", w.ShellsInGun)
      .Int("scale", w.FlockScale);
}

}  // namespace

void HideMouseCursor(FrmMain& w) {
  for (int i = 0; i < kCursorTries; ++i)
    if (ShowCursor(w, false) < 0) return;
}

void ShowMouseCursor(FrmMain& w) {
  for (int i = 0; i < kCursorTries; ++i)
    if (ShowCursor(w, true) >= 0) return;
}

void LockCursorToView(FrmMain& w) {
  HideMouseCursor(w);
  ClipRect r{w.picPlay.left, w.picPlay.top, w.picPlay.left + 640, w.picPlay.top + 360};
  ClipCursorTo(w, &r);
}

void ReleaseCursor(FrmMain& w) {
  ClipCursorTo(w, nullptr);
  ShowMouseCursor(w);
}

void StartRetriever(FrmMain& w) {
  w.DogPose = 1;
  w.RetrieveStart = Timer();
  if (w.Season.LocationType == kLocationField) {
    PlayCueNamed("sp2");
  } else {
    StartDogSplash(w);
    PlayCueNamed("sp1");
  }
}

void picPlay_MouseMove(FrmMain& w, int Button, int Shift, float X, float Y) {
  if (w.SlingShown) {
    // The view holds still while the hunter looks over the bag.
    w.SlingCursorX = CInt(X);
    w.SlingCursorY = CInt(Y);
    return;
  }
  if (Y < 360) {
    const float s = Sensitivity(w);
    w.ScrollSpeedX = (X - 320) / s;
    w.ScrollSpeedY = (Y - 180) / s * w.Season.InvertY;
  } else {
    w.ScrollSpeedX = 0;
    w.ScrollSpeedY = 0;
  }
  // Shift alone freezes the view, so the gun can be moved without a swing.
  if (Shift == kShiftMask) {
    w.ScrollSpeedX = 0;
    w.ScrollSpeedY = 0;
  }
  w.GunX = X - 70;
  w.GunY = Y < 180 ? 180 : Y;
  w.AimX = w.ViewX + X;
  w.AimY = w.ViewY + Y;
}

void picPlay_MouseDown(FrmMain& w, int Button, int Shift, float X, float Y) {
  if (w.ReloadUntil != 0) {
    LogLine("click_ignored").Str("reason", "reloading");
    return;
  }
  if (!w.InFrameLoop) {
    PlayCueNamed(GunCue(w, false));
    LogLine("click_ignored").Str("reason", "no_frame_loop");
    return;
  }
  if (Button == kButtonLeft) {
    if (w.GunLowered) {
      PickDownedBird(w);
    } else if (w.ShellsInGun <= 0) {
      PlayCueNamed(GunCue(w, false));
      LogLine("click_ignored").Str("reason", "gun_empty");
    } else {
      Fire(w, X, Y);
    }
  } else if (Button == kButtonRight) {
    if (!w.GunLowered) {
      w.GunLowered = kTrue;
      w.LoweredGunY = CInt(w.GunY);
      w.DogY = 800;
      w.DogPose = static_cast<Integer>(Floor(Rnd() * 5));
      ReleaseCursor(w);
      LogLine("gun").Str("posture", "lowered");
    } else if (w.RetrieveStart == 0 && !w.SlingShown) {
      w.GunLowered = kFalse;
      LockCursorToView(w);
      LogLine("gun").Str("posture", "raised");
    } else {
      LogLine("click_ignored")
          .Str("reason", w.RetrieveStart != 0 ? "retriever_out" : "sling_shown");
    }
  }
}

void Form_KeyDown(FrmMain& w, int KeyCode, int Shift) {
  if (KeyCode == kKeyEscape) {
    w.LeaveLoop = kTrue;
    LogLine("escape").Bool("inFrameLoop", w.InFrameLoop != 0);
  }
}

}  // namespace rw
