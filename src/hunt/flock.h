// SPDX-License-Identifier: GPL-3.0-or-later
// The working flock of field, pothole and big-water hunting: its set-up and
// launch, the scale steps that bring it nearer or send it away, the turn
// tables and the flight of flying and flaring birds.
//
// The flock's distance is one number, FlockScale (2 far .. 40 close), which
// is also the size at which every bird of it is drawn.
#pragma once

#include "state/frm_main.h"

namespace rw {

// What the frame loop keeps about the flock between frames.
struct FlockLocals {
  Integer FlockCentreX = 0;    // x around which the flock is launched and circles
  Integer FlockLeftBound = 0;  // circling birds turn back at these
  Integer FlockRightBound = 0;
  Integer FlockAltitude = 0;  // base landscape y for the location and blind
  Integer FlockTopY = 0;      // the lowest launch height
  Integer FlockSize = 0;      // the flock launches FlockSize + 1 birds
  Integer BirdsGone = 0;      // a new flock comes once this exceeds FlockSize
  double BirdsLaunched = 0;
  Boolean ScaleStepped = 0;  // the scale stepped in this frame
};

// Base altitude of the flock for a location and blind (0 for an unknown pair).
Integer FlockAltitudeFor(Integer locationType, Integer blind);

// Once per run of the frame loop: birds freed, a flock due in the first frame.
void FlockStartup(FrmMain& w, FlockLocals& f);
// A new flock when the last one is gone (a new species, 2 to 10 birds).
void FlockSetupIfGone(FrmMain& w, FlockLocals& f);
// Puts slot i in the air at the flock's centre.
void LaunchBird(FrmMain& w, FlockLocals& f, int i);
// Limits, the end of a call's effect and the scale step every 1.5 seconds.
void FlockScaleStep(FrmMain& w, FlockLocals& f);
// One turn of a bird by the table of the flock's direction.
void TurnBird(FrmMain& w, const FlockLocals& f, DuckRecord& d);
// A bird leaves: parked for the next frame and counted for the flock.
void BirdGone(FlockLocals& f, DuckRecord& d);
// Slot i's part of the frame: size, turn, drawing, motion and state.
void BirdStep(FrmMain& w, FlockLocals& f, int i);

}  // namespace rw
