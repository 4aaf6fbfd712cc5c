// SPDX-License-Identifier: GPL-3.0-or-later
// The life of the window: start-up in its fixed order, the splash, the
// first layout and the close.
#include <unistd.h>

#include <cmath>

#include "engine/log.h"
#include "frontend/frontend.h"
#include "platform/display_scale.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "season/season.h"
#include "shell/shell.h"
#include "tables/species.h"

namespace rw {

void InitSettings(FrmMain& w) {
  GetCDROMPath(w);
  for (const species::Species& s : species::kTable) w.SpeciesNames[s.index] = s.name;
}

// The graphical check boxes' pictures, set on the window as it is made.
void LoadCheckBoxPictures(FrmMain& w) {
  Surface off, on;
  const std::string offPath = ResolvePath("\\art\\chk0.bmp");
  const std::string onPath = ResolvePath("\\art\\chk1.bmp");
  if (!Host().LoadImage(offPath, off) || !Host().LoadImage(onPath, on)) {
    LogLine("file").Str("op", "missing").Str("path", "\\art\\chk0.bmp");
    return;
  }
  for (Control* c : {&w.chkFullScreen, &w.chkInvertY}) {
    c->pictureOff = off;
    c->pictureOn = on;
  }
}

void PrepareHotspotLabels(FrmMain& w) {
  for (Control* c : w.window.Controls()) {
    if (c->kind != ControlKind::Label) continue;
    c->backStyle = kTransparent;
    c->caption.clear();
  }
}

void ShowSplash(FrmMain& w) {
  // The two pictures stand 2.5 s and 2 s from the moment each is asked
  // for: reading a picture and its sound is part of its time, not more.
  const double start = Clock();
  LoadPicture(w.picMain, "\\art\\logo1.bmp");
  SndPlaySound("\\audio\\ambduck1.wav", SoundMode::Async);
  WaitUntil(w, start + 2.5, true);
  LoadPicture(w.picMain, "\\art\\logo2.bmp");
  SndPlaySound("\\audio\\ambduck3.wav", SoundMode::Async);
  WaitUntil(w, start + 4.5, true);
}

namespace {
// When the window was asked to show. The bare window's second counts from
// then, showing it and its first picture included, as each splash picture's
// time includes reading it.
double g_windowShowAsked = -1;
}  // namespace

void Form_Resize(FrmMain& w) {
  if (w.WindowLaidOut == kTrue) return;
  const double laidOut = (g_windowShowAsked >= 0 ? g_windowShowAsked : Clock()) + 1.0;
  Refresh(w);
  WaitUntil(w, laidOut, false);
  w.window.keyPreview = true;
  // The backend centres the 640 x 480 picture area on the screen; both
  // surfaces fill that area exactly.
  w.picMain.left = w.picMain.top = 0;
  w.picPlay.left = w.picPlay.top = 0;
  Refresh(w);
  w.picMain.visible = true;
  Refresh(w);
  w.WindowLaidOut = kTrue;
}

void Form_QueryUnload(FrmMain& w, int& Cancel, int UnloadMode) {
  if (w.FullScreen != 0) ChangeResolution(w, w.DesktopWidth, w.DesktopHeight);
  Cancel = 0;
}

void Form_Load(FrmMain& w) {
  InitSettings(w);
  if (chdir(GameDir().c_str()) != 0) LogLine("file").Str("op", "missing").Str("path", GameDir());
  LoadCheckBoxPictures(w);
  w.window.keyPreview = true;
  Randomize();

  w.vbCr = "\r";
  w.vbLf = "\n";

  // Large fonts are fewer than 15 twips to the pixel.
  const int dpi = Host().Dpi();
  w.TwipsPerPixelX = w.TwipsPerPixelY = CLng(1440.0 / (dpi > 0 ? dpi : 96));
  if (w.TwipsPerPixelX <= 0) w.TwipsPerPixelX = w.TwipsPerPixelY = 15;
  int screenW = 0, screenH = 0;
  Host().DesktopSize(screenW, screenH);
  w.DesktopWidth = CLng(double(screenW) * w.TwipsPerPixelX) / w.TwipsPerPixelX;
  w.DesktopHeight = CLng(double(screenH) * w.TwipsPerPixelY) / w.TwipsPerPixelY;

  w.FullScreen =
      static_cast<Integer>(GetPrivateProfileInt("Settings", "FullScreen", 0, kSettingsFile));
  // A large desktop shows the window's picture enlarged: by the largest
  // whole factor the screen holds (auto), or as the setting says (1 = as
  // made).
  Host().SetPictureScale(
      PictureScaleSetting(GetPrivateProfileString("Settings", "Scale", "auto", 16, kSettingsFile)));
  if (w.FullScreen != 0) {
    w.chkFullScreen.value = 1;
    ChangeResolution(w, 640, 480);
  }

  const std::string crlf = w.vbCr + w.vbLf;
  const std::string question =
      "Reedwing requires a 'Small Font' video driver, or needs to be run in Full Screen Mode." +
      crlf + "Would you like to play in Full Screen Mode." + crlf +
      "('No' will exit the game, and you will need to load a Small Font video driver before "
      "playing).";
  for (Long twips : {w.TwipsPerPixelX, w.TwipsPerPixelY}) {
    if (twips >= 15) continue;
    if (MsgBox(w, question, MsgButtons::YesNo, MsgIcon::Stop) == MsgAnswer::Yes) {
      w.chkFullScreen.value = 1;
      w.FullScreen = 1;
      ChangeResolution(w, 640, 480);
    } else {
      UnloadAndEnd(w);
    }
  }

  PrepareHotspotLabels(w);
  g_windowShowAsked = Clock();
  Host().ShowWindow();
  Form_Resize(w);
  ShowSplash(w);

  if (!SeasonFileExists(w)) {
    MsgBox(w,
           "Before playing you must first start a Hunting Season." + crlf + crlf +
               "After starting the season, you can configure Options for gameplay." + crlf + crlf +
               "You may restart a season at any time by returning to the Season Screen.",
           MsgButtons::Ok, MsgIcon::Information);
    w.ScreenState = kScreenNewSeason;
    w.txtPlayerName.visible = true;
  } else {
    DataLoad(w);
  }
  AdvanceDay(w);
  SetupScreenLabels(w);
  w.tmrAmbient.enabled = true;
}

}  // namespace rw
