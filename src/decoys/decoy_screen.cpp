// SPDX-License-Identifier: GPL-3.0-or-later
// The decoy screen: the water or field before the blind from above, the
// spread, the wind arrow, the decoy in hand and the attraction bar.
#include <cmath>

#include "audio/audio.h"
#include "decoys/decoys.h"
#include "platform/runtime.h"

namespace rw {
namespace {

struct Point {
  int x, y;
};

// A point r pixels from the centre in direction a degrees; y grows
// downwards, so the angle turns clockwise on screen.
Point Dir(int cx, int cy, double a, double r) {
  const double rad = a * 3.141 / 180.0;
  return {CInt(cx + r * std::cos(rad)), CInt(cy + r * std::sin(rad))};
}

void DrawDecoyIcon(FrmMain& w, int x, int y, Integer kind) {
  BltMasked(w.picWork.pic, x, y, 32, 32, w.picSpritesMain.pic, 2 * kind + 32, 0, 2 * kind, 0);
}

}  // namespace

void DrawDecoyScreen(FrmMain& w) {
  w.ScreenState = kScreenDecoys;
  w.LeaveLoop = 0;
  while (w.LeaveLoop != kTrue) {
    RestartMusicIfDue(w);
    Surface& work = w.picWork.pic;
    Blt(work, 0, 0, 640, 360, w.picSpritesMain.pic, 0, 32, Rop::Copy);

    Integer sumX = 0, sumY = 0;
    for (int i = 0; i < w.DecoyCount; ++i) {
      const DecoyRecord& d = w.Decoys[i];
      DrawDecoyIcon(w, d.X, d.Y, d.Kind);
      sumX = static_cast<Integer>(sumX + d.X + 16);
      sumY = static_cast<Integer>(sumY + d.Y + 16);
    }
    int cx = 320, cy = 200;
    if (w.DecoyCount > 0) {
      cx = sumX / w.DecoyCount;
      cy = sumY / w.DecoyCount;
    }

    if (w.Season.WindDirection > 360) w.Season.WindDirection = 0;
    if (w.Season.WindDirection < 0) w.Season.WindDirection = 360;
    const int wind = w.Season.WindDirection;
    const Point a = Dir(cx, cy, wind - 15, 20);
    Line(work, cx, cy, a.x, a.y, kWhite);
    const Point t = Dir(cx, cy, wind, 100);
    Line(work, cx, cy, t.x, t.y, kWhite);
    Blt(work, t.x - 30, t.y, 60, 32, w.picSpritesMain.pic, 440, 0, Rop::Copy);
    const Point b = Dir(cx, cy, wind + 15, 20);
    Line(work, cx, cy, b.x, b.y, kWhite);
    const Point p = Dir(cx, cy, wind + 180, 120);
    Blt(work, p.x - 70, p.y - 10, 140, 32, w.picSpritesMain.pic, 500, 0, Rop::Copy);

    if (w.DecoyCount < 48)
      DrawDecoyIcon(w, CInt(w.ViewX - 16), CInt(w.ViewY - 16), w.SelectedDecoyKind);

    Blt(w.picMain.pic, 0, 0, 640, 360, work, 0, 0, Rop::Copy);
    FlockAttractionDecoys(w, static_cast<Integer>(p.x), static_cast<Integer>(p.y));

    DoEvents(w);
    Sleep(10);
  }
  w.LeaveLoop = 0;
}

void FlockAttractionDecoys(FrmMain& w, Integer CircleX, Integer CircleY) {
  int a = 0, drakes = 0, hens = 0;
  for (int i = 0; i < w.DecoyCount; ++i) {
    const DecoyRecord& d = w.Decoys[i];
    const double dx = std::abs(d.X - CircleX + 16);
    const double dy = std::abs(d.Y - CircleY + 16);
    if (std::sqrt(dx * dx + dy * dy) < 100)
      a -= 3;
    else
      a += 1;
    if (d.Kind == 0)
      ++drakes;
    else
      ++hens;
  }
  if (w.DecoyCount > 0) a = CInt(static_cast<double>(a) / w.DecoyCount * 100) + w.DecoyCount - 48;
  // A spread of one kind only does not fool a flock.
  if (drakes > hens && drakes > 0)
    a = CInt(static_cast<double>(a) * hens / drakes);
  else if (hens > 0)
    a = CInt(static_cast<double>(a) * drakes / hens);
  w.DecoyAttraction = static_cast<Integer>(a);

  Control& bar = w.lblAttraction;
  if (a >= 75)
    bar.backColor = Rgb(0, 255, 0);
  else if (a >= 50)
    bar.backColor = Rgb(255, 255, 0);
  else
    bar.backColor = Rgb(255, 0, 0);
  bar.width = a > 0 ? a : 0;
}

}  // namespace rw
