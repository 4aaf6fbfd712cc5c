// SPDX-License-Identifier: GPL-3.0-or-later
// Music and the ambient bird calls of the menu screens.
#pragma once

#include "state/frm_main.h"

namespace rw {

void PlayCDAudio(FrmMain& w, Integer Track);
void StopCDAudio(FrmMain& w);
// Restarts the day's track once its time is up (frame loops, decoy screen).
void RestartMusicIfDue(FrmMain& w);
void tmrAmbient_Timer(FrmMain& w);

}  // namespace rw
