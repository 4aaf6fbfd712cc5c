// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a menu screen: its bitmap revealed line by line onto picMain,
// then what the screen shows besides the picture.
#include <string>

#include "frontend/frontend.h"
#include "frontend/screen_table.h"
#include "frontend/screens.h"
#include "platform/runtime.h"
#include "rules/rules.h"
#include "season/calendar.h"
#include "season/season.h"
#include "tables/guns.h"

namespace rw {
namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

std::string Num(int v) {
  return std::to_string(v);
}

void SetHeight(Control& c, int height) {
  c.height = height;
  c.pic.Resize(kScreenW, height);
}

}  // namespace

std::string ScreenArtFile(const GameState& g) {
  const ScreenSpec* screen = FindScreen(g.ScreenState);
  return screen && screen->art ? screen->art(g) : std::string();
}

std::array<std::string, 3> HomeStatusLines(const GameState& g) {
  const SeasonRecord& s = g.Season;
  static const char* const kPlaces[] = {"No Location,  ", "Pass Shooting,  ", "Field Hunting,  ",
                                        "Pothole Hunting,  ", "Big Water Hunting,  "};
  std::array<std::string, 3> lines;
  lines[0] = guns::DisplayName(s.GunType);
  // A label shows its text up to the first NUL: nothing for a season that
  // was never started.
  std::string name = NameText(s);
  lines[1] = name.substr(0, name.find('\0'));
  lines[2] = std::string(s.LocationType >= 0 && s.LocationType <= 4 ? kPlaces[s.LocationType]
                                                                    : "Unknown,  ") +
             MonthName(s.SeasonMonth) + " " + Num(s.SeasonDay);
  return lines;
}

void RevealScreen(FrmMain& w, Control& dest, Control& src) {
  if (dest.pic.Width() != kScreenW || dest.pic.Height() != kScreenH)
    dest.pic.Resize(kScreenW, kScreenH);
  // Presses on the hotspots of the screen before this one are dropped while
  // it fills in.
  bool wasRevealing = w.revealing;
  w.revealing = true;
  for (int pass = 0; pass < 5; ++pass) {
    for (int y = pass; y <= kScreenH; y += 5) {
      Blt(dest.pic, 0, y, kScreenW, 1, src.pic, 0, y, Rop::Copy);
      DoEvents(w);
    }
    if (pass < 4) WaitUntil(w, Clock() + 0.01, true);
  }
  w.revealing = wasRevealing;
}

void SetupScreenArt(FrmMain& w) {
  w.txtStats.visible = false;
  for (Control& l : w.lblInfo) l.visible = false;
  SetHeight(w.picWork, kScreenH);

  if (w.ScreenState == kScreenHome) {
    auto lines = HomeStatusLines(w);
    for (int i = 0; i < 3; ++i) {
      w.lblInfo[i].caption = lines[i];
      w.lblInfo[i].visible = true;
    }
  }

  std::string art = ScreenArtFile(w);
  if (!art.empty()) {
    LoadPicture(w.picWork, art);
    RevealScreen(w, w.picMain, w.picWork);

    // Extras drawn over the reveal, before the picture becomes the screen's.
    if (w.ScreenState == kScreenOptions) {
      w.chkFullScreen.visible = true;
      w.chkInvertY.visible = true;
      w.hscGunSens.visible = true;
      if (w.hscGunSens.value != w.Season.GunSensitivity) {
        w.hscGunSens.value = w.Season.GunSensitivity;
        hscGunSens_Change(w);
      }
      w.lblGunSens.width = w.Season.GunSensitivity + 30;
      w.lblGunSens.caption = Num(w.Season.GunSensitivity);
      w.lblGunSens.visible = true;
      w.lblGunSens.backStyle = kOpaque;
    } else if (w.ScreenState == kScreenHelp) {
      w.txtStats.left = 98;
      w.txtStats.top = 212;
      w.txtStats.width = 426;
      w.txtStats.height = 128;
      w.txtStats.text.clear();
      w.txtStats.scrollLine = 0;
      w.txtStats.visible = true;
      SetupHelpText(w);
    }

    // picWork's picture becomes picMain's, picMain taking its size.
    if (w.picWork.pic.Empty()) w.picWork.pic.Resize(kScreenW, kScreenH);
    w.picMain.pic = w.picWork.pic;
    w.picMain.width = w.picMain.pic.Width();
    w.picMain.height = w.picMain.pic.Height();

    switch (w.ScreenState) {
      case kScreenLaptop:
        SetupPlayerText(w);
        break;
      case kScreenCitation:
        DrawViolation(w);
        break;
      case kScreenBarbecue:
        DrawBBQ(w);
        break;
      case kScreenNewSeason:
        w.txtPlayerName.visible = true;
        w.window.SetFocus(&w.txtPlayerName);
        break;
      default:
        break;
    }
  }

  SetHeight(w.picWork, 360);
}

}  // namespace rw
