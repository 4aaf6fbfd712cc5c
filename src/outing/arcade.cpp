// SPDX-License-Identifier: GPL-3.0-or-later
// Arcade hunting: pass shooting on one of the two arcade landscapes, with
// no blind, decoys, calls or warden.
#include "audio/audio.h"
#include "hunt/hunt.h"
#include "journal/outing.h"
#include "outing/outing.h"
#include "platform/runtime.h"
#include "tables/guns.h"

namespace rw {

void InitArcade(FrmMain& w) {
  LayOutDecoyHotspots(w);
  const float r = Rnd();
  const int n = Floor(r + r + 1);
  LoadPicture(w.picLandscape, w.MediaRoot + "\\terrain\\a" + std::to_string(n) + ".bmp");
  EnsureLandscapeSize(w);
  LoadPicture(w.picPlay, "\\Art\\ifs2.bmp");
  if (w.Season.GunType == 0) w.Season.GunType = guns::kArcadeDefault;
  LoadGunSheet(w);
  // The gun keeps the shells of the last outing, but a gun chosen since at
  // the tailgate holds no more than its own magazine.
  const guns::Gun* gun = guns::Find(w.Season.GunType);
  const Integer capacity = gun ? gun->shells : guns::kMaxShells;
  if (w.ShellsInGun > capacity) w.ShellsInGun = capacity;
  w.GunRecoil = 6;
}

void GoHuntingArcade(FrmMain& w) {
  Refresh(w);
  w.tmrAmbient.enabled = false;
  w.OutingOver = kFalse;
  w.GunLowered = kTrue;
  InitArcade(w);
  InitDucks(w);
  JournalOutingStart(w, true);
  PlayCDAudio(w, static_cast<Integer>(w.Season.Weather + 2));
  EnableDecoyAndCalls(w, false);
  while (!w.OutingOver) {
    w.lblRounds.caption = std::to_string(w.ShellsInGun);
    DrawDucksPass(w);
    if (w.ScreenState == kScreenHome || w.ScreenState == kScreenBlindMap) {
      StopCDAudio(w);
      w.OutingOver = kTrue;
      JournalOutingEnd(w);
      LoadPicture(w.picLandscape, "");
      LoadPicture(w.picMain, "");
      w.ScreenState = kScreenHome;
      w.picPlay.visible = false;
      w.picMain.visible = true;
      Refresh(w);
      w.setupScreenLabels();
    }
  }
  EnableDecoyAndCalls(w, true);
  w.tmrAmbient.enabled = true;
}

}  // namespace rw
