// SPDX-License-Identifier: GPL-3.0-or-later
// Shooting controls: aiming and firing on the hunting surface and the
// hunting-screen commands.
#pragma once

#include "state/frm_main.h"

namespace rw {

void picPlay_MouseMove(FrmMain& w, int Button, int Shift, float X, float Y);
void picPlay_MouseDown(FrmMain& w, int Button, int Shift, float X, float Y);
void Form_KeyDown(FrmMain& w, int KeyCode, int Shift);
void lblHuntingScreen_MouseDown(FrmMain& w, int Index, int Button, int Shift, float X, float Y);

}  // namespace rw
