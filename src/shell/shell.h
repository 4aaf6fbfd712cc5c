// SPDX-License-Identifier: GPL-3.0-or-later
// The application shell: start-up, splash and shutdown, the display mode and
// the settings file.
#pragma once

#include <string>

#include "state/frm_main.h"
#include "state/settings.h"

namespace rw {

void Form_Load(FrmMain& w);
void InitSettings(FrmMain& w);
void PrepareHotspotLabels(FrmMain& w);
void ShowSplash(FrmMain& w);
void Form_Resize(FrmMain& w);
void Form_QueryUnload(FrmMain& w, int& Cancel, int UnloadMode);

void ChangeResolution(FrmMain& w, Long iWidth, Long iHeight);
void chkFullScreen_MouseUp(FrmMain& w, int Button, int Shift, float X, float Y);

// The media root named in the settings file (state/settings.h).
void GetCDROMPath(FrmMain& w);

}  // namespace rw
