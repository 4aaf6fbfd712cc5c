// SPDX-License-Identifier: GPL-3.0-or-later
// Decoys: the placement screen with wind and attraction, its mouse input,
// and the spread painted into the landscape.
#pragma once

#include "state/frm_main.h"

namespace rw {

void DrawDecoyScreen(FrmMain& w);
void FlockAttractionDecoys(FrmMain& w, Integer CircleX, Integer CircleY);
void DrawDecoysToLandscape(FrmMain& w);
void picMain_MouseDown(FrmMain& w, int Button, int Shift, float X, float Y);
void picMain_MouseMove(FrmMain& w, int Button, int Shift, float X, float Y);

}  // namespace rw
