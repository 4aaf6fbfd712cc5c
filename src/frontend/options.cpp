// SPDX-License-Identifier: GPL-3.0-or-later
// The small input handlers of the menu screens: the name entry's Enter, the
// gun sensitivity and invert keys, and the two option controls.
#include <algorithm>
#include <string>

#include "frontend/frontend.h"
#include "frontend/screens.h"
#include "season/season.h"
#include "state/settings.h"

namespace rw {
namespace {

constexpr Integer kMinSensitivity = 1;
constexpr Integer kMaxSensitivity = 120;

void SetSensitivity(FrmMain& w, int value) {
  w.Season.GunSensitivity =
      static_cast<Integer>(std::clamp<int>(value, kMinSensitivity, kMaxSensitivity));
  w.lblGunSens.caption = std::to_string(w.Season.GunSensitivity);
  if (w.hscGunSens.value != w.Season.GunSensitivity) {
    w.hscGunSens.value = w.Season.GunSensitivity;
    hscGunSens_Change(w);
  }
  WriteSetting("Player", "Gun", std::to_string(w.Season.GunSensitivity), kSettingsFile);
}

}  // namespace

bool NameIsEmpty(const std::string& name) {
  // A name of blanks alone would make a season that never counts as
  // started (and so is never saved on Exit): it is no name.
  return name.find_first_not_of(' ') == std::string::npos;
}

void Form_KeyPress(FrmMain& w, int& KeyAscii) {
  if (w.ScreenState == kScreenNewSeason && KeyAscii == 13) {
    KeyAscii = 0;
    // An Enter typed while the name screen is still filling in waits for
    // the screen: laying out another one in the middle of it would mix two.
    if (w.revealing) return;
    if (NameIsEmpty(w.txtPlayerName.text)) {
      MsgBox(w, "Please enter a name...", MsgButtons::Ok, MsgIcon::None);
      w.txtPlayerName.visible = true;
      w.window.SetFocus(&w.txtPlayerName);
      return;
    }
    if (w.txtPlayerName.text.size() > w.Season.PlayerName.size())
      MsgBox(w, "Player names can be up to 18 characters... truncating.", MsgButtons::Ok,
             MsgIcon::None);
    BeginSeason(w);
    w.txtPlayerName.visible = false;
    w.ScreenState = kScreenLaptop;
    SetupScreenLabels(w);
  }

  switch (KeyAscii) {
    case ',':
    case '<':
      SetSensitivity(w, w.Season.GunSensitivity + 1);
      break;
    case '.':
    case '>':
      SetSensitivity(w, w.Season.GunSensitivity - 1);
      break;
    case 'Y':
    case 'y':
      if (w.InFrameLoop) {
        w.Season.InvertY = static_cast<Integer>(-w.Season.InvertY);
        WriteSetting("Player", "InvertY", std::to_string(w.Season.InvertY), kSettingsFile);
      }
      break;
    default:
      break;
  }
}

void hscGunSens_Change(FrmMain& w) {
  w.Season.GunSensitivity = static_cast<Integer>(w.hscGunSens.value);
  w.lblGunSens.caption = std::to_string(w.Season.GunSensitivity);
}

void InitDestination(FrmMain& w) {
  w.DecoyAttraction = 0;
  w.FlockScale = 2;
}

}  // namespace rw
