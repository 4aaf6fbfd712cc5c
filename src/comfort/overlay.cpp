// SPDX-License-Identifier: GPL-3.0-or-later
#include "comfort/overlay.h"

#include <algorithm>

#include "engine/controls.h"
#include "engine/text_render.h"

namespace rw {
namespace {

// Cuts the rectangle to the surface before touching any row, so callers may pass one that hangs
// over an edge.
void Fill(Surface& s, int x, int y, int w, int h, Pixel colour) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, s.Width());
  for (int r = std::max(y, 0); r < std::min(y + h, s.Height()); ++r) {
    Pixel* row = s.Row(r);
    // A rectangle wholly off to one side leaves x1 below x0 (x = -20, w = 10 gives 0 and -10); the
    // max turns that into an empty range.
    std::fill(row + x0, row + std::max(x0, x1), colour);
  }
}

}  // namespace

void DrawPausedPicture(Surface& picture) {
  for (int y = 0; y < picture.Height(); ++y) {
    Pixel* row = picture.Row(y);
    // Quarters each colour channel in one shift; the mask drops the bits that slide into the
    // channel below: 0x00FF00 becomes 0x003FC0, then 0x003F00.
    for (int x = 0; x < picture.Width(); ++x) row[x] = (row[x] >> 2) & 0x3F3F3F;
  }
  const int w = picture.Width(), h = picture.Height();
  const double size = 28;
  const int top = h / 2 - LineHeight(size, true) / 2;
  // The black copy goes first, so the white one covers all but its shifted edge.
  DrawString(picture, 2, top + 2, w, h, "Paused", size, true, kBlack, kAlignCenter, false);
  DrawString(picture, 0, top, w, h, "Paused", size, true, kWhite, kAlignCenter, false);
}

void DrawControlsCard(Surface& picture, const std::array<std::string, 10>& keys) {
  for (int y = 0; y < picture.Height(); ++y) {
    Pixel* row = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) row[x] = (row[x] >> 2) & 0x3F3F3F;
  }
  // Centred on a 640 by 480 picture: 40 + 560 + 40 and 30 + 420 + 30.
  constexpr int kX = 40, kY = 30, kW = 560, kH = 420;
  Fill(picture, kX, kY, kW, kH, Rgb(28, 32, 26));
  const double title = 14, size = 9;
  DrawLine(picture, kX + 16, kY + 12, "Controls", title, true, Rgb(230, 190, 60),
           TextClip{kX, kY, kW, kH});
  const std::string k[10] = {keys[0], keys[1], keys[2], keys[3], keys[4],
                             keys[5], keys[6], keys[7], keys[8], keys[9]};
  const std::string left[] = {
      "Mouse",
      "  Move: aim, point",
      "  Left button: fire, press a hotspot",
      "  Right button: raise or lower the gun,",
      "    take up a decoy",
      "  Shift held: the still view",
      "  Escape: back",
      "",
      "Gamepad",
      "  Left stick: the pointer",
      "  Right trigger, A: left button",
      "  Left trigger, X: right button",
      "  Left shoulder: Shift",
      "  B: Escape    Start: pause",
      "  D-pad: from hotspot to hotspot",
      "  Back: this card",
  };
  // Labels are tied to key positions, so a change in the order of ComfortAction has to be matched
  // here.
  const std::string right[] = {
      "Keys",
      "  " + k[0] + ", Pause: pause",
      "  " + k[1] + ", Alt+Enter: full screen",
      "  " + k[2] + ": screenshot",
      "  " + k[3] + " / " + k[4] + ": effects volume",
      "  " + k[5] + " / " + k[6] + ": music volume",
      "  " + k[7] + ": mute",
      "  " + k[8] + ": captions",
      "  " + k[9] + ": this card",
  };
  // The 16 rows on the left have 346 pixels above the footer, so a step over 21 would run into it.
  const int line = LineHeight(size, true) + 5;
  int y = kY + 48;
  for (const std::string& s : left) {
    // A line without the two-space indent is a heading: "Mouse" passes true, "  Escape: back"
    // false.
    DrawLine(picture, kX + 16, y, s, size, s.rfind("  ", 0) != 0, kWhite, TextClip{kX, kY, kW, kH});
    y += line;
  }
  y = kY + 48;
  for (const std::string& s : right) {
    DrawLine(picture, kX + 300, y, s, size, s.rfind("  ", 0) != 0, kWhite,
             TextClip{kX, kY, kW, kH});
    y += line;
  }
  DrawLine(picture, kX + 16, kY + kH - 26, "Any key or button goes back to the game.", size, false,
           Rgb(200, 200, 200), TextClip{kX, kY, kW, kH});
}

void DrawVolumeBar(Surface& picture, const std::string& name, int value, bool muted) {
  constexpr int kW = 196, kH = 28, kRight = 8, kTop = 8;
  const int x = picture.Width() - kW - kRight, y = kTop;
  Fill(picture, x, y, kW, kH, Rgb(24, 24, 24));
  const double size = 9;
  DrawLine(picture, x + 6, y + (kH - LineHeight(size, true)) / 2, muted ? "Muted" : name, size,
           true, kWhite, TextClip{x, y, 70, kH});
  // Rounds down to whole steps, so 75 lights 7.
  const int steps = std::clamp(value / 10, 0, 10);
  for (int i = 0; i < 10; ++i) {
    // Muting only greys the lit steps, so the level that will return stays readable.
    const Pixel lit = muted ? Rgb(110, 110, 110) : Rgb(230, 190, 60);
    // The steps start at 76, past the label's 70-pixel clip, and the last ends at 184 of 196.
    Fill(picture, x + 76 + i * 11, y + 7, 9, kH - 14, i < steps ? lit : Rgb(70, 70, 70));
  }
}

void DrawNotice(Surface& picture, const std::string& text) {
  const double size = 10;
  const int h = LineHeight(size, true) + 8, w = TextWidth(text, size, true) + 16;
  // Text wider than the picture makes x negative; Fill then trims the strip.
  const int x = (picture.Width() - w) / 2, y = picture.Height() - h - 6;
  Fill(picture, x, y, w, h, Rgb(24, 24, 24));
  DrawLine(picture, x + 8, y + 4, text, size, true, kWhite, TextClip{x, y, w, h});
}

}  // namespace rw
