// SPDX-License-Identifier: GPL-3.0-or-later
// The game warden and the game bag: violation check, citation screen,
// barbecue screen.
#pragma once

#include "state/frm_main.h"

namespace rw {

void CheckForViolation(FrmMain& w);
void DrawViolation(FrmMain& w);
void ResetGameBag(FrmMain& w);
// The number of birds in the day's bag.
Integer CheckBBQ(FrmMain& w);
void DrawBBQ(FrmMain& w);

}  // namespace rw
