// SPDX-License-Identifier: GPL-3.0-or-later
// The frame loop of field, pothole and big-water hunting, cut into the
// parts a benchmark or a test can drive one frame at a time.
#pragma once

#include "engine/surface.h"
#include "hunt/flock.h"
#include "hunt/frame_steps.h"
#include "state/frm_main.h"

namespace rw {

// The loop's own state, alive for one run of DrawDucksOther.
struct HuntFrameLocals {
  FramePacer pacer;
  BobState bob;
  FlockLocals flock;
  Pixel GaugeColour = 0;
};

// The start of a run: gun and retriever heights, the first background, the
// pace measurement and a flock due in the first frame.
void StartHuntFrames(FrmMain& w, HuntFrameLocals& locals);
// One frame up to and including the copy to picPlay: music, pace,
// background, flock, birds, weather, feathers, splash, gun, banners, shells,
// recoil, game sling, gauge, the refused-reload message, the present.
void ComposeHuntFrame(FrmMain& w, HuntFrameLocals& locals);
// The rest of a frame: the yield to pending events, then the scroll.
void FinishHuntFrame(FrmMain& w, HuntFrameLocals& locals);

}  // namespace rw
