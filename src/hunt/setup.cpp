// SPDX-License-Identifier: GPL-3.0-or-later
// Setting up an outing's pictures and each new flock.
#include <string>

#include "engine/log.h"
#include "hunt/hunt.h"
#include "platform/runtime.h"
#include "tables/guns.h"
#include "tables/sheet_layout.h"
#include "tables/species.h"

namespace rw {
namespace {

using sheet::kLandscapeH;
using sheet::kLandscapeW;
constexpr int kDuckSheetW = sheet::kBirdSheetW, kDuckSheetH = sheet::kBirdSheetH;

std::string Num(int v) {
  return std::to_string(v);
}

void PlaceHotspot(Control& c, int left, int top, int width, int height) {
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
}

// A sheet that failed to load keeps whatever size its surface had; a black
// sheet of the full size keeps every copy from it inside, so nothing stale
// is ever drawn from beyond its edge.
void EnsureSize(Control& c, int width, int height, const char* what) {
  Surface& s = c.pic;
  if (s.Width() >= width && s.Height() >= height) return;
  LogLine("picture_resized").Str("surface", what).Int("width", s.Width()).Int("height", s.Height());
  s.Resize(width, height);
}

}  // namespace

void LayOutDecoyHotspots(FrmMain& w) {
  PlaceHotspot(w.lblMainScreen[0], 496, 372, 131, 95);
  PlaceHotspot(w.lblMainScreen[1], 18, 398, 67, 65);
  PlaceHotspot(w.lblMainScreen[2], 90, 398, 67, 65);
  PlaceHotspot(w.lblMainScreen[3], 270, 374, 87, 91);
  PlaceHotspot(w.lblMainScreen[4], -10, -10, 1, 1);
  w.lblMainScreen[0].tooltip = "Back to the Blind";
  w.lblMainScreen[1].tooltip = "Drake Decoy";
  w.lblMainScreen[2].tooltip = "Hen Decoy";
  w.lblMainScreen[3].tooltip = "Remove all Decoys";
}

void EnsureLandscapeSize(FrmMain& w) {
  EnsureSize(w.picLandscape, kLandscapeW, kLandscapeH, "picLandscape");
}

void LoadGunSheet(FrmMain& w) {
  const Integer n = w.Season.GunType;
  const guns::Gun* gun = guns::Find(n);
  // A number outside the table (a damaged season) names the file it would.
  LoadPicture(w.picSpritesMain, gun ? std::string(gun->sheet) : "\\art\\g" + Num(n) + ".bmp");
}

void InitLocation(FrmMain& w) {
  // The decoy screen's hotspots, ready for a detour from the blind.
  LayOutDecoyHotspots(w);

  const SeasonRecord& s = w.Season;
  LoadPicture(w.picLandscape, w.MediaRoot + "\\terrain\\" + "l" + Num(s.LocationType) +
                                  Num(s.Blind) + Num(s.GroundCover) + ".bmp");
  EnsureLandscapeSize(w);
  LoadGunSheet(w);
  if (const guns::Gun* gun = guns::Find(s.GunType)) w.GunRecoil = gun->recoil;
  LoadPicture(w.picMain, "\\Art\\ifd.bmp");
  LoadPicture(w.picPlay, s.LocationType == kLocationPass ? "\\Art\\ifs2.bmp" : "\\Art\\ifs.bmp");
}

void InitDucks(FrmMain& w) {
  const Integer species = static_cast<Integer>(Floor(Rnd() * species::kCount) + 1);
  LoadPicture(w.picSpritesDuck, "\\art\\da" + Num(species) + ".bmp");
  EnsureSize(w.picSpritesDuck, kDuckSheetW, kDuckSheetH, "picSpritesDuck");
  for (DuckRecord& d : w.Ducks) {
    if (d.State == kBirdRetrieved) continue;
    d.Pose = 0;
    d.XSpeed = 0;
    d.YSpeed = 0;
    d.X = -100;
    d.Y = -100;
    d.State = kBirdFree;
    d.Species = species;
    d.Sex = static_cast<Integer>(Floor(Rnd() * 10) >= 6 ? 40 : 0);
  }
}

void ScaleDuckArt(FrmMain& w, Integer DuckScaleFactor) {
  w.DuckArtScale = DuckScaleFactor / 40.0f;
  const Surface& sheet = w.picSpritesDuck.pic;
  Surface& stretch = w.picSpritesDuckStretch.pic;
  if (stretch.Width() < kDuckSheetW || stretch.Height() < kDuckSheetH)
    stretch.Resize(kDuckSheetW, kDuckSheetH);
  const int width = CInt(sheet.Width() * w.DuckArtScale);
  const int height = CInt(sheet.Height() * w.DuckArtScale);
  StretchBlt(stretch, 0, 0, width, height, sheet, 0, 0, sheet.Width(), sheet.Height());
}

}  // namespace rw
