// The application shell: start-up, splash and shutdown, the display mode and
// the settings file.
#pragma once

#include <string>

#include "state/frm_main.h"

namespace rw {

void Form_Load(FrmMain& w);
void InitSettings(FrmMain& w);
void PrepareHotspotLabels(FrmMain& w);
void ShowSplash(FrmMain& w);
void Form_Resize(FrmMain& w);
void Form_QueryUnload(FrmMain& w, int& Cancel, int UnloadMode);

void ChangeResolution(FrmMain& w, Long iWidth, Long iHeight);
void chkFullScreen_MouseUp(FrmMain& w, int Button, int Shift, float X, float Y);

// The settings file "rwg.ini".
void GetCDROMPath(FrmMain& w);
Integer WriteSetting(const std::string& Section, const std::string& Key, const std::string& Value,
                     const std::string& FileName);
inline const char* kSettingsFile = "rwg.ini";

// Closes the window as the home screen's Exit does: the unload handler,
// then the end of the program.
// signal: the name of the stop signal that closes the window, if one did.
[[noreturn]] void UnloadAndEnd(FrmMain& w, const char* signal = nullptr);

}  // namespace rw
