// SPDX-License-Identifier: GPL-3.0-or-later
#include "hunt/frame_loop.h"

#include "audio/audio.h"
#include "engine/log.h"
#include "hunt/hunt.h"
#include "hunt/invariants.h"
#include "hunt/shot.h"

namespace rw {

void StartHuntFrames(FrmMain& w, HuntFrameLocals& locals) {
  w.LoweredGunY = 200;
  w.DogY = 700;
  CopyViewToWork(w);
  ForgetSlingColumns(w);
  w.ShotPending = 0;
  w.InFrameLoop = kTrue;
  w.LeaveLoop = kFalse;
  // Counting from 29 brings the first real measurement after 31 frames.
  StartPace(w, locals.pacer, 29);
  locals.bob = BobState{};
  FlockStartup(w, locals.flock);
}

void ComposeHuntFrame(FrmMain& w, HuntFrameLocals& locals) {
  RestartMusicIfDue(w);
  PaceStep(w, locals.pacer);
  BeginViewDrawing(w);
  CopyViewToWork(w);
  FlockSetupIfGone(w, locals.flock);
  FlockScaleStep(w, locals.flock);
  for (int i = 0; i < static_cast<int>(w.Ducks.size()); ++i) BirdStep(w, locals.flock, i);
  DrawWeather(w);
  DrawFeathers(w);
  DrawSplash(w);
  GunStep(w, ResolveShotOther, &locals.flock.BirdsGone);
  ReloadBannerStep(w);
  ShellEjectionStep(w);
  RecoilDecayStep(w);
  if (w.SlingShown) DrawGameSling(w);
  DrawRangeGauge(w, locals.GaugeColour);
  DrawRefusedReload(w);
  PresentFrame(w);
}

void FinishHuntFrame(FrmMain& w, HuntFrameLocals& locals) {
  YieldFrame(w);
  // What the hunter did during the sleep reaches the frame about to be
  // drawn, not the one after it: the gun is drawn where the pointer is.
  TakeInput(w);
  ScrollView(w, w.Season.LocationType == kLocationBigWater ? &locals.bob : nullptr);
}

void DrawDucksOther(FrmMain& w) {
  HuntFrameLocals locals;
  StartHuntFrames(w, locals);
  LogLine("frame_loop_start").Int("location", w.Season.LocationType).Int("blind", w.Season.Blind);
  do {
    ComposeHuntFrame(w, locals);
    FinishHuntFrame(w, locals);
    CheckHuntInvariants(w);
  } while (!w.LeaveLoop);
  w.InFrameLoop = kFalse;
  LogLine("frame_loop_end").Int("screen", w.ScreenState);
}

}  // namespace rw
