// SPDX-License-Identifier: GPL-3.0-or-later
// The outings: the day loop from the blind map, pass shooting's frame loop
// and arcade hunting. They sit above the hunt and the shooting, which they
// drive; the front end starts them.
#pragma once

#include "state/frm_main.h"

namespace rw {

// One outing from the blind chosen on the map, until the hunter leaves for
// the truck or the map.
void GoHunting(FrmMain& w);
// Pass shooting's own frame loop.
void DrawDucksPass(FrmMain& w);
// Arcade hunting from the home screen.
void InitArcade(FrmMain& w);
void GoHuntingArcade(FrmMain& w);
// The panel's Decoys and call labels, which only work where decoys and
// calls do (not in pass shooting or the arcade).
void EnableDecoyAndCalls(FrmMain& w, bool enabled);

}  // namespace rw
