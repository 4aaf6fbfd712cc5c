// SPDX-License-Identifier: GPL-3.0-or-later
// The hunt engine: location and flock set-up, and the frame loop of field,
// pothole and big-water hunting.
#pragma once

#include "state/frm_main.h"

namespace rw {

void InitLocation(FrmMain& w);
// The sprite sheet of the season's gun into picSpritesMain.
void LoadGunSheet(FrmMain& w);
// The decoy screen's hotspots, as every outing lays them out before it starts.
void LayOutDecoyHotspots(FrmMain& w);
// A landscape that failed to load becomes black at its full size.
void EnsureLandscapeSize(FrmMain& w);
void InitDucks(FrmMain& w);
void ScaleDuckArt(FrmMain& w, Integer DuckScaleFactor);
void DrawDucksOther(FrmMain& w);

}  // namespace rw
