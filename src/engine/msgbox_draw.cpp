// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/msgbox_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/controls.h"
#include "engine/text_render.h"

namespace rw {
namespace {

// Draws a modal message box into a frame and tells which button a point or key picks. Arrange
// computes the whole geometry from the text and buttons; drawing and hit testing both call it
// afresh, so they agree without any stored state. Drawing goes from back to front: panel, title
// bar, icon, text, then buttons. The icons are not bitmaps but shapes evaluated point by point and
// blended over the panel.
constexpr int kFrameW = 640, kFrameH = 480;
constexpr double kPoints = 8.25;
constexpr int kMaxTextWidth = 400;
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kTextLeft = kMargin + kIconSize + kMargin;  // from the client's left
constexpr int kButtonW = 75, kButtonH = 23, kButtonGap = 6;
constexpr int kBorder = 3, kTitleH = 18;
constexpr const char* kTitle = "Reedwing";

constexpr Pixel kFace = 0xC0C0C0;
constexpr Pixel kFaceHover = 0xDCDCDC;
constexpr Pixel kLight = 0xDFDFDF;
constexpr Pixel kShadow = 0x808080;
constexpr Pixel kTitleFrom = 0x000080;
constexpr Pixel kTitleTo = 0x1084D0;

struct Box {
  int x, y, w, h;
  // Right and bottom edges are exclusive: a box at x 100 and 75 wide holds 100 to 174.
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Where everything goes. The panel's size depends only on the text and the
// buttons (the icon column is always kept), so a click can be placed
// without knowing the icon.
struct Layout {
  Box panel, title, client, icon, text;
  int textWidth = 0;
  Box button[2];
  int buttons = 1;
};

// Works from the contents outwards. For example, a 200 x 13 text with Yes and No has a button row
// of 156 and a content height of 32. The client is 268 x 91 (if the title needs no more), the
// panel 274 x 116, placed at (183, 182).
Layout Arrange(const std::string& text, MsgButtons buttons, bool withIcon) {
  Layout L;
  const TextSize ts = MeasureString(text, kPoints, false, kMaxTextWidth);
  L.textWidth = ts.width;
  L.buttons = MessageBoxButtonCount(buttons);
  const int rowW = L.buttons * kButtonW + (L.buttons - 1) * kButtonGap;
  const int contentH = std::max(ts.height, kIconSize);
  const int clientW = std::max(
      {kTextLeft + ts.width + kMargin, rowW + 2 * kMargin, TextWidth(kTitle, kPoints, true) + 80});
  const int clientH = kMargin + contentH + 14 + kButtonH + 10;
  const int w = clientW + 2 * kBorder, h = clientH + kTitleH + 2 * kBorder + 1;
  L.panel = Box{(kFrameW - w) / 2, (kFrameH - h) / 2, w, h};
  L.title = Box{L.panel.x + kBorder, L.panel.y + kBorder, w - 2 * kBorder, kTitleH};
  L.client = Box{L.panel.x + kBorder, L.title.y + kTitleH + 1, clientW, clientH};
  L.icon = Box{L.client.x + kMargin, L.client.y + kMargin, kIconSize, kIconSize};
  // Text shorter than the icon is centred on the icon's height: a 13 pixel line starts 9 pixels
  // down.
  const int textY = L.client.y + kMargin + (contentH - ts.height) / 2;
  if (withIcon) {
    L.text = Box{L.client.x + kTextLeft, textY, ts.width, ts.height};
  } else {
    // Without an icon the text is centred across the full client width, icon column included; the
    // panel keeps its size.
    const int room = clientW - 2 * kMargin;
    L.text = Box{L.client.x + kMargin + (room - ts.width) / 2, textY, ts.width, ts.height};
  }
  const int by = L.client.y + kMargin + contentH + 14;
  int bx = L.client.x + (clientW - rowW) / 2;
  for (int i = 0; i < L.buttons; ++i, bx += kButtonW + kButtonGap)
    L.button[i] = Box{bx, by, kButtonW, kButtonH};
  return L;
}

void Fill(Surface& s, const Box& b, Pixel c) {
  FillRect(s, b.x, b.y, b.w, b.h, c);
}

// Two nested one-pixel rings, light at the top left and dark at the bottom right when raised, the
// reverse when sunken. The top and left lines stop one pixel short, and the bottom and right lines
// own the shared corners.
void Bevel(Surface& s, const Box& b, bool raised) {
  const Pixel tl[2] = {raised ? kLight : kShadow, raised ? kWhite : kBlack};
  const Pixel br[2] = {raised ? kBlack : kWhite, raised ? kShadow : kLight};
  for (int k = 0; k < 2; ++k) {
    Box q{b.x + k, b.y + k, b.w - 2 * k, b.h - 2 * k};
    if (q.w <= 0 || q.h <= 0) break;
    FillRect(s, q.x, q.y, q.w - 1, 1, tl[k]);
    FillRect(s, q.x, q.y, 1, q.h - 1, tl[k]);
    FillRect(s, q.x, q.y + q.h - 1, q.w, 1, br[k]);
    FillRect(s, q.x + q.w - 1, q.y, 1, q.h, br[k]);
  }
}

void DottedFrame(Surface& s, const Box& b) {
  for (int x = b.x; x < b.x + b.w; x += 2) {
    FillRect(s, x, b.y, 1, 1, kBlack);
    FillRect(s, x, b.y + b.h - 1, 1, 1, kBlack);
  }
  for (int y = b.y; y < b.y + b.h; y += 2) {
    FillRect(s, b.x, y, 1, 1, kBlack);
    FillRect(s, b.x + b.w - 1, y, 1, 1, kBlack);
  }
}

// Blends each channel separately, with t from 0 (a) to 1 (b). Halfway between the two title
// colours, 0x000080 and 0x1084D0, gives red 8, green 66, blue 168.
Pixel Mix(Pixel a, Pixel b, double t) {
  auto ch = [&](int shift) {
    double va = (a >> shift) & 255, vb = (b >> shift) & 255;
    return int(std::lround(va + (vb - va) * t));
  };
  return Rgb(ch(16), ch(8), ch(0));
}

// The sign tells on which side of the line from a to b the point p lies; zero means on the line.
double Cross(double ax, double ay, double bx, double by, double px, double py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}
bool InTriangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                double cy) {
  double d1 = Cross(ax, ay, bx, by, px, py), d2 = Cross(bx, by, cx, cy, px, py),
         d3 = Cross(cx, cy, ax, ay, px, py);
  // Inside means the three signs never disagree, so the corners may run in either direction and
  // points on an edge count as inside.
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  // Projects the point onto the line and clamps to the segment, which gives strokes round ends.
  // The two end points must differ, or this divides by zero.
  double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The colour of the icon at one point of its 32 x 32 square, or false
// where the icon is transparent.
bool IconSample(MsgIcon icon, double x, double y, Pixel& out) {
  // Distance from the icon's centre, used by the two round icons. Whenever the result is false,
  // out is left untouched; DrawIcon relies on that.
  const double r = std::hypot(x - 16, y - 16);
  switch (icon) {
    case MsgIcon::Information: {
      if (r > 15) return false;
      const bool dot = std::hypot(x - 16, y - 9) <= 2.4;
      const bool stem = x >= 14 && x <= 18 && y >= 13 && y <= 25;
      out = (dot || stem) ? kWhite : (r > 14 ? 0x0A2A78 : 0x2060D0);
      return true;
    }
    case MsgIcon::Exclamation: {
      if (!InTriangle(x, y, 16, 1, 31, 29, 1, 29)) return false;
      // A slightly smaller triangle inside the first; what lies between them becomes the darker
      // rim.
      const bool inner = InTriangle(x, y, 16, 3.5, 29, 27.8, 3, 27.8);
      const bool stem = x >= 14.5 && x <= 17.5 && y >= 10 && y <= 20;
      const bool dot = std::hypot(x - 16, y - 24) <= 1.9;
      out = (stem || dot) ? kBlack : (inner ? 0xFFD800 : 0x6A5000);
      return true;
    }
    case MsgIcon::Stop: {
      if (r > 15) return false;
      // The arms with their round ends reach about 9.7 from the centre, so the r test cuts nothing
      // off and only spares the distance work farther out.
      const bool cross = r <= 10 && std::min(SegmentDistance(x, y, 10.5, 10.5, 21.5, 21.5),
                                             SegmentDistance(x, y, 21.5, 10.5, 10.5, 21.5)) <= 1.9;
      out = cross ? kWhite : (r > 14 ? 0x700000 : 0xD01818);
      return true;
    }
    case MsgIcon::None:
      return false;
  }
  return false;
}

// Antialiased by 4 x 4 samples per pixel over whatever lies beneath.
void DrawIcon(Surface& s, int x0, int y0, MsgIcon icon) {
  if (icon == MsgIcon::None) return;
  for (int py = 0; py < kIconSize; ++py) {
    for (int px = 0; px < kIconSize; ++px) {
      const int dx = x0 + px, dy = y0 + py;
      // Row is indexed directly here, so pixels outside the surface must be skipped first.
      if (dx < 0 || dy < 0 || dx >= s.Width() || dy >= s.Height()) continue;
      const Pixel under = s.Row(dy)[dx];
      int sum[3] = {0, 0, 0};
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
          // Each sample starts as the background, so transparent samples blend it in by their
          // share of the 16.
          Pixel c = under;
          IconSample(icon, px + (i + 0.5) / 4.0, py + (j + 0.5) / 4.0, c);
          sum[0] += int((c >> 16) & 255);
          sum[1] += int((c >> 8) & 255);
          sum[2] += int(c & 255);
        }
      }
      // Adding 8 rounds the average to nearest: 8 white and 8 black samples sum to 2040 and give
      // 128.
      s.Row(dy)[dx] = Rgb((sum[0] + 8) / 16, (sum[1] + 8) / 16, (sum[2] + 8) / 16);
    }
  }
}

const char* ButtonCaption(MsgButtons buttons, int i) {
  if (buttons == MsgButtons::Ok) return "OK";
  return i == 0 ? "Yes" : "No";
}

}  // namespace

int MessageBoxButtonCount(MsgButtons buttons) {
  return buttons == MsgButtons::YesNo ? 2 : 1;
}

MsgAnswer MessageBoxAnswer(MsgButtons buttons, int button) {
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  // Any number but 1 answers Yes, including the -1 that stands for no button, so callers must rule
  // out -1 first.
  return button == 1 ? MsgAnswer::No : MsgAnswer::Yes;
}

int MessageBoxKeyButton(MsgButtons buttons, int key, int defaultButton) {
  const int n = MessageBoxButtonCount(buttons);
  // Clamped so that Enter picks an existing button: default 1 on an OK box becomes 0.
  if (key == kKeyEnter) return std::clamp(defaultButton, 0, n - 1);
  // The last button is No on a Yes and No box and OK on the other.
  if (key == kKeyEscape) return n - 1;
  if (buttons == MsgButtons::YesNo) {
    if (key == 'Y' || key == 'y') return 0;
    if (key == 'N' || key == 'n') return 1;
  }
  return -1;
}

int MessageBoxButtonAt(const std::string& text, MsgButtons buttons, int x, int y) {
  // The icon flag moves only the text, so true serves for any box here.
  const Layout L = Arrange(text, buttons, true);
  for (int i = 0; i < L.buttons; ++i)
    if (L.button[i].Contains(x, y)) return i;
  return -1;
}

void DrawMessageBox(Surface& frame, const std::string& text, MsgButtons buttons, MsgIcon icon,
                    int hoverButton, int defaultButton) {
  if (frame.Empty()) return;
  const Layout L = Arrange(text, buttons, icon != MsgIcon::None);
  Fill(frame, L.panel, kFace);
  Bevel(frame, L.panel, true);
  // One column at a time; the last reaches t = 1 exactly, and a one-pixel bar avoids dividing by
  // zero.
  for (int i = 0; i < L.title.w; ++i)
    FillRect(frame, L.title.x + i, L.title.y, 1, L.title.h,
             Mix(kTitleFrom, kTitleTo, L.title.w > 1 ? double(i) / (L.title.w - 1) : 0.0));
  const int titleLine = LineHeight(kPoints, true);
  DrawString(frame, L.title.x + 4, L.title.y + (L.title.h - titleLine) / 2, L.title.w - 8,
             titleLine, kTitle, kPoints, true, kWhite, kAlignLeft, false);
  DrawIcon(frame, L.icon.x, L.icon.y, icon);
  // Takes the same wrapping limit that Arrange measured with, not the measured width, so that
  // lines break at the same places.
  DrawString(frame, L.text.x, L.text.y, kMaxTextWidth, L.text.h, text, kPoints, false, kBlack,
             kAlignLeft, true);
  const int lineH = LineHeight(kPoints, false);
  for (int i = 0; i < L.buttons; ++i) {
    const Box& b = L.button[i];
    const bool isDefault = i == defaultButton;
    Fill(frame, b, i == hoverButton ? kFaceHover : kFace);
    if (isDefault) {
      // The default button: a black frame around the bevel and the focus dots.
      Box in{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
      FillRect(frame, b.x, b.y, b.w, 1, kBlack);
      FillRect(frame, b.x, b.y + b.h - 1, b.w, 1, kBlack);
      FillRect(frame, b.x, b.y, 1, b.h, kBlack);
      FillRect(frame, b.x + b.w - 1, b.y, 1, b.h, kBlack);
      Bevel(frame, in, true);
      // The black frame and the bevel take the outer three pixels; an inset of 4 leaves one
      // face-coloured pixel before the dots.
      DottedFrame(frame, Box{b.x + 4, b.y + 4, b.w - 8, b.h - 8});
    } else {
      Bevel(frame, b, true);
    }
    DrawString(frame, b.x, b.y + (b.h - lineH) / 2, b.w, lineH, ButtonCaption(buttons, i), kPoints,
               false, kBlack, kAlignCenter, false);
  }
}

}  // namespace rw
