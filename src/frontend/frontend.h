// SPDX-License-Identifier: GPL-3.0-or-later
// The menu screens: screen states and hotspots, screen art, the hotspot
// commands, help pages and duck guide, name entry and options.
#pragma once

#include "state/frm_main.h"

namespace rw {

void SetupScreenLabels(FrmMain& w);
void SetupScreenArt(FrmMain& w);
void RevealScreen(FrmMain& w, Control& dest, Control& src);

void lblMainScreen_MouseDown(FrmMain& w, int Index, int Button, int Shift, float X, float Y);

void SetupHelpText(FrmMain& w);
void LoadHelpPage(FrmMain& w);

// Name entry (Enter starts the season) and the options keys; the form's
// key-press event. KeyAscii may be set to 0 to swallow the key.
void Form_KeyPress(FrmMain& w, int& KeyAscii);
void hscGunSens_Change(FrmMain& w);
void InitDestination(FrmMain& w);

}  // namespace rw
