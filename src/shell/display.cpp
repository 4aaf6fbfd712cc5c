// SPDX-License-Identifier: GPL-3.0-or-later
// The display mode: full-screen 640 x 480 and back to the desktop.
#include "engine/log.h"
#include "platform/runtime.h"
#include "shell/shell.h"

namespace rw {

// The host is given only the size; the other DisplayMode fields are just recorded in w. A refusal
// is told to the player, then full screen is switched off and saved as off, so callers must read
// w.FullScreen again afterwards.
void ChangeResolution(FrmMain& w, Long iWidth, Long iHeight) {
  w.DisplayMode.dmPelsWidth = iWidth;
  w.DisplayMode.dmPelsHeight = iHeight;
  w.DisplayMode.dmBitsPerPel = w.iColor;
  w.DisplayMode.dmFields = 0x1C0000;
  const bool ok = Host().ChangeDisplayMode(iWidth, iHeight);
  LogLine("display").Int("width", iWidth).Int("height", iHeight).Int("result", ok ? 0 : -1);
  if (!ok) {
    MsgBox(w,
           "Your Video Card can not switch resolutions on the Fly.  Please consult with the "
           "manufacturer for help obtaining newer drivers.",
           MsgButtons::Ok, MsgIcon::Exclamation);
    w.FullScreen = 0;
    WriteSetting("Settings", "FullScreen", std::to_string(w.FullScreen), kSettingsFile);
  }
}

void chkFullScreen_MouseUp(FrmMain& w, int Button, int Shift, float X, float Y) {
  w.FullScreen = static_cast<Integer>(w.chkFullScreen.value);
  Long width = 640, height = 480;
  if (w.FullScreen != 1) {
    const std::string crlf = w.vbCr + w.vbLf;
    const std::string warning =
        "Reedwing requires a 'Small Font' video driver unless run in Full Screen Mode." + crlf +
        "Your current driver is not set to use Small Fonts at resolutions above VGA." + crlf +
        "The game will stay at this resolution.";
    // There are 1440 twips to an inch, so 15 per pixel is 96 dots per inch; at 120 it is 12 and
    // leaving full screen is refused. The box is ticked again, and the return comes before any
    // mode change or saved setting.
    if (w.TwipsPerPixelX < 15 || w.TwipsPerPixelY < 15) {
      MsgBox(w, warning, MsgButtons::Ok, MsgIcon::Exclamation);
      w.FullScreen = 1;
      w.chkFullScreen.value = 1;
      return;
    }
    Refresh(w);
    width = w.DesktopWidth;
    height = w.DesktopHeight;
  }
  ChangeResolution(w, width, height);
  // Both surfaces fill the centred picture area in either mode.
  w.picMain.left = w.picMain.top = 0;
  w.picPlay.left = w.picPlay.top = 0;
  Refresh(w);
  // Saved after ChangeResolution, which may have cleared FullScreen, so a refused mode is stored
  // as 0.
  WriteSetting("Settings", "FullScreen", w.FullScreen != 0 ? "1" : "0", kSettingsFile);
}

}  // namespace rw
