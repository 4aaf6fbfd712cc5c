// SPDX-License-Identifier: GPL-3.0-or-later
// Pass shooting's frame loop: the shared frame steps in this style's
// order, with its own flock launch and birds.
#include "audio/audio.h"
#include "hunt/frame_steps.h"
#include "hunt/invariants.h"
#include "outing/outing.h"
#include "platform/runtime.h"
#include "shooting/pass_birds.h"

namespace rw {

void DrawDucksPass(FrmMain& w) {
  w.LoweredGunY = 200;
  w.DogY = 700;
  CopyViewToWork(w);
  w.ShotPending = 0;
  w.InFrameLoop = kTrue;
  w.NextFlockTime = Timer() + Rnd() * 30 + 20;
  w.LeaveLoop = kFalse;
  const float r = Rnd();
  const Integer passDirection = Floor(r + r) == 1 ? -1 : 1;
  FramePacer pacer;
  StartPace(w, pacer, 0);

  for (;;) {
    RestartMusicIfDue(w);
    PaceStep(w, pacer);
    BeginViewDrawing(w);
    CopyViewToWork(w);
    if (w.NextFlockTime < Timer()) LaunchPassFlock(w, passDirection);
    for (int i = 0; i < 20; ++i) PassBirdStep(w, i, passDirection);
    DrawWeather(w);
    DrawFeathers(w);
    DrawSplash(w);
    GunStep(w, ResolveShotPass, nullptr);
    ReloadBannerStep(w);
    ShellEjectionStep(w);
    RecoilDecayStep(w);
    if (w.SlingShown) DrawGameSling(w);
    DrawRefusedReload(w);
    PresentFrame(w);
    YieldFrame(w);
    // As on the other grounds: what the hunter did during the sleep aims
    // the frame about to be drawn, not the one after it.
    TakeInput(w);
    ScrollView(w, nullptr);
    CheckHuntInvariants(w, false);
    if (w.LeaveLoop) {
      w.InFrameLoop = kFalse;
      return;
    }
  }
}

}  // namespace rw
