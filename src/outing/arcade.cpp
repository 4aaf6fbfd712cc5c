// SPDX-License-Identifier: GPL-3.0-or-later
// Arcade hunting: pass shooting on one of the two arcade landscapes, with
// no blind, decoys, calls or warden.
#include "hunt/hunt.h"
#include "outing/outing.h"
#include "outing/run_outing.h"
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

namespace {

void ArcadeLeft(FrmMain& w) {
  // Leaving for the truck or the map ends the arcade at home: it has no
  // blind map to go back to, and no warden or barbecue.
  if (w.ScreenState == kScreenHome || w.ScreenState == kScreenBlindMap) {
    EndOuting(w, false);
    w.ScreenState = kScreenHome;
    ShowMenuAgain(w);
  }
}

}  // namespace

void GoHuntingArcade(FrmMain& w) {
  static constexpr OutingKind kArcade = {.arcade = true,
                                         .prepare = InitArcade,
                                         .started = nullptr,
                                         .frames = DrawDucksPass,
                                         .left = ArcadeLeft,
                                         .ended = nullptr};
  RunOuting(w, kArcade);
}

}  // namespace rw
