// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing onto the hunting view, or onto any surface cut to its first rows.
//
// The view is the top 640 x 360 pixels of picPlay. Between
// BeginViewDrawing and FlushViewDrawing (frame_steps.h) the blocks,
// particles and lines drawn onto it are recorded in order and then drawn
// band by band, each band of rows while it is still in the processor's
// cache. Every pixel sees the same writes in the same order, so the picture
// is exactly the one drawn at once.
#pragma once

#include <array>
#include <string_view>

#include "engine/surface.h"
#include "state/frm_main.h"

namespace rw {

// The view's sling columns as DrawGameSling last composed them: they change
// only with the bag and the cursor, so they are composed once and copied
// while nothing changes.
struct SlingCache {
  const Pixel* alpha = nullptr;  // the picAlpha they were composed from
  std::array<BagEntry, 20> bag{};
  int cursorX = 0, cursorY = 0;
  Control scratch;
  Surface columns;  // the sling's columns of scratch, packed close
};

// The window's frame machinery (FrmMain::frameCanvas): the drawing held
// back during a frame, what the view and its sling columns still hold from
// the frame before, and the sling's composed columns.
FrameCanvas& FrameCanvasOf(FrmMain& w);
SlingCache& SlingCacheOf(FrmMain& w);

struct Canvas {
  FrmMain& w;
  Control& dest;
  int rows;  // the rows that may be drawn: 360 for the view
  // The window's frame machinery when dest is its view; null for any other
  // surface, which is always drawn at once.
  FrameCanvas* frame = nullptr;

  void Copy(int x, int y, int width, int height, const Surface& src, int sx, int sy,
            Rop rop = Rop::Copy);
  void Masked(int x, int y, int width, int height, const Surface& sheet, int mx, int my, int sx,
              int sy);
  // A particle or a rain streak: a few pixels copied from a sheet, the same
  // pixels as Copy, at less cost for such tiny blocks.
  void Particle(int x, int y, int width, int height, const Surface& src, int sx, int sy);
  // Lines along a row or a column (others are drawn as they are).
  void LineTo(int x1, int y1, int x2, int y2, Pixel colour);
  // Bitmap text; the texts of the view all stand well above its bottom.
  void Text(std::string_view text, int x, int y);

  // A line with a one-pixel black outline on both sides, for the leaders
  // of the pointer labels.
  void OutlinedVertical(int x, int y1, int y2);
  void OutlinedHorizontal(int x1, int x2, int y);
};

// The hunting view of the window.
Canvas View(FrmMain& w);

}  // namespace rw
