// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/bitmap_text.h"

#include "engine/surface.h"

namespace rw {

// Turns each character into a column and a pair of rows on the picAlpha sheet, then blits that
// cell at a pen that moves 14 pixels per cell.
void DrawText(FrmMain& w, std::string_view strText, Integer SX, Integer SY, Control& Dest) {
  constexpr int kCell = 14;
  int penX = SX;
  for (unsigned char n : strText) {
    int k = 0, glyphRow = 0, maskRow = 0;
    if (n == ' ') {
      penX += kCell;
      continue;
    } else if (n >= '0' && n <= '9') {
      k = n - '0';
      glyphRow = 28;
      maskRow = 70;
    } else if (n >= 'A' && n <= 'Z') {
      k = n - 'A';
      glyphRow = 0;
      maskRow = 42;
    } else if (n >= 'a' && n <= 'z') {
      k = n - 'a';
      glyphRow = 14;
      maskRow = 56;
    } else {
      continue;  // no cell for it: it takes no room either
    }
    // The mask lies 42 pixels below its glyph in the same column: 'c' gives k = 2, so mask (28,
    // 56) and glyph (28, 14).
    BltMasked(Dest.pic, penX, SY, kCell, kCell, w.picAlpha.pic, kCell * k, maskRow, kCell * k,
              glyphRow);
    penX += kCell;
  }
}

}  // namespace rw
