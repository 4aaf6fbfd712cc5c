// SPDX-License-Identifier: GPL-3.0-or-later
// The spread painted into the landscape before the blind: nearer decoys
// larger, reflections on water, stubble over them in a field.
#include <algorithm>

#include "decoys/decoys.h"
#include "platform/runtime.h"

namespace rw {
namespace {

// Side of a decoy on the landscape by its depth band (Y \ 3); a band
// beyond the table takes the nearest size.
int DecoySize(int y) {
  const int band = y / 3;
  if (band <= 12) return 16;
  if (band <= 24) return 24;
  if (band <= 36) return 32;
  if (band <= 48) return 40;
  if (band <= 60) return 48;
  if (band <= 72) return 56;
  return 64;
}

// A stretch copy with a raster operation: stretched into a scratch
// picture, then combined.
void StretchRop(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh, Rop rop) {
  if (w <= 0 || h <= 0) return;
  static Surface scratch;
  if (scratch.Width() < w || scratch.Height() < h) scratch.Resize(std::max(w, 64), std::max(h, 64));
  StretchBlt(scratch, 0, 0, w, h, src, sx, sy, sw, sh);
  Blt(dst, x, y, w, h, scratch, 0, 0, rop);
}

void DrawDecoy(Surface& land, const Surface& sheet, int left, int top, int size, int frame,
               Integer kind) {
  StretchRop(land, left, top, size, size, sheet, 64 * frame, 188 + 4 * kind, 64, 64, Rop::And);
  StretchRop(land, left, top, size, size, sheet, 64 * frame, 124 + 4 * kind, 64, 64, Rop::Paint);
}

}  // namespace

void DrawDecoysToLandscape(FrmMain& w) {
  Surface& land = w.picLandscape.pic;
  // Back to the loaded picture, so an earlier spread never remains.
  if (!w.picLandscape.original.Empty()) land = w.picLandscape.original;

  // Farther decoys first, so nearer ones cover them.
  std::stable_sort(w.Decoys.begin(), w.Decoys.begin() + w.DecoyCount,
                   [](const DecoyRecord& a, const DecoyRecord& b) { return a.Y < b.Y; });

  const Surface& sheet = w.picSpritesMain.pic;
  for (int i = 0; i < w.DecoyCount; ++i) {
    const DecoyRecord& d = w.Decoys[i];
    const int s = DecoySize(d.Y);
    const int f = Floor(Rnd() * 4);
    // The place stays a real number until each coordinate becomes a pixel:
    // a decoy on a half pixel must not carry that half's rounding into its
    // reflection's ripples.
    const double place = d.X * 3.75;
    const int left = CInt(place);
    const int top = d.Y / 3 + 680;
    DrawDecoy(land, sheet, left, top, s, f, d.Kind);
    if (w.Season.LocationType == kLocationField) {
      const int r = Floor(Rnd() * 7);
      const int stubble = CInt(place + s / 2);
      StretchRop(land, stubble, top + s / 4, 17, 27, sheet, 35 * r, 634, 35, 54, Rop::And);
      StretchRop(land, stubble, top + s / 4, 17, 27, sheet, 35 * r, 580, 35, 54, Rop::Paint);
    } else {
      // The rows above the waterline mirrored below it, each strip shorter
      // and shifted by its own ripple.
      const double h = place + s / 2;
      const double waterLine = top + s / 1.5;
      for (int v = 1; v <= s / 2; v += 2) {
        const int q = Floor(Rnd() * 20) - 40;
        Blt(land, CInt(h + s / 2 + q), CInt(waterLine + v), s / 2 - v, 1, land, CInt(h),
            CInt(waterLine - v), Rop::Copy);
      }
      DrawDecoy(land, sheet, left, top, s, f, d.Kind);
    }
  }
}

}  // namespace rw
