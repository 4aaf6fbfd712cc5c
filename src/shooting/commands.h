// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting-screen commands of the control panel and the four duck calls.
#pragma once

#include "state/frm_main.h"

namespace rw {

void CommandLeaveBlind(FrmMain& w, Integer nextScreen);
void CommandReload(FrmMain& w);
void CommandDecoys(FrmMain& w);
void CommandRetrieve(FrmMain& w);
void CommandGameSling(FrmMain& w);
// Calls 1 to 4 (hotspots 6 to 9).
void BlowCall(FrmMain& w, int call);

}  // namespace rw
