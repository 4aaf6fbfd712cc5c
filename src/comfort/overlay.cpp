// SPDX-License-Identifier: GPL-3.0-or-later
#include "comfort/overlay.h"

#include <algorithm>

#include "engine/controls.h"
#include "engine/text_render.h"

namespace rw {
namespace {

void Fill(Surface& s, int x, int y, int w, int h, Pixel colour) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, s.Width());
  for (int r = std::max(y, 0); r < std::min(y + h, s.Height()); ++r) {
    Pixel* row = s.Row(r);
    std::fill(row + x0, row + std::max(x0, x1), colour);
  }
}

}  // namespace

void DrawPausedPicture(Surface& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    Pixel* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = (row[x] >> 2) & 0x3F3F3F;
  }
  const int w = picture.Width(), h = picture.Height();
  const double size = 28;
  const int top = h / 2 - LineHeight(size, true) / 2;
  DrawString(picture, 2, top + 2, w, h, "Paused", size, true, kBlack, kAlignCenter, false);
  DrawString(picture, 0, top, w, h, "Paused", size, true, kWhite, kAlignCenter, false);
}

void DrawVolumeBar(Surface& picture, const std::string& name, int value, bool muted) {
  constexpr int kW = 196, kH = 28, kRight = 8, kTop = 8;
  const int x = picture.Width() - kW - kRight, y = kTop;
  Fill(picture, x, y, kW, kH, Rgb(24, 24, 24));
  const double size = 9;
  DrawLine(picture, x + 6, y + (kH - LineHeight(size, true)) / 2, muted ? "Muted" : name, size,
           true, kWhite, TextClip{x, y, 70, kH});
  const int steps = std::clamp(value / 10, 0, 10);
  for (int i = 0; i < 10; ++i) {
    const Pixel lit = muted ? Rgb(110, 110, 110) : Rgb(230, 190, 60);
    Fill(picture, x + 76 + i * 11, y + 7, 9, kH - 14, i < steps ? lit : Rgb(70, 70, 70));
  }
}

void DrawNotice(Surface& picture, const std::string& text) {
  const double size = 10;
  const int h = LineHeight(size, true) + 8, w = TextWidth(text, size, true) + 16;
  const int x = (picture.Width() - w) / 2, y = picture.Height() - h - 6;
  Fill(picture, x, y, w, h, Rgb(24, 24, 24));
  DrawLine(picture, x + 8, y + 4, text, size, true, kWhite, TextClip{x, y, w, h});
}

}  // namespace rw
