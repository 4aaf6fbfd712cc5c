// SPDX-License-Identifier: GPL-3.0-or-later
// Captions, text boxes, tooltips and message boxes are drawn with real
// fonts (FreeType, the faces found through fontconfig) straight into the
// window picture, so a screenshot shows exactly the text the player reads.
// Texts are single-byte strings in the Windows Western code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/surface.h"

namespace rw {

struct TextClip {
  int x, y, w, h;
};

struct TextSize {
  int width = 0, height = 0;
};

// Pixel height of one line of text (point sizes are taken at 96 dots per
// inch, so 8.25 points is an 11-pixel font).
int LineHeight(double pointSize, bool bold);
// Width of one line (no line breaks) in pixels.
int TextWidth(std::string_view line, double pointSize, bool bold);
// The pen position before each character of a line and after the last
// one: caret places of a text box (size line.size() + 1).
std::vector<int> CaretPositions(std::string_view line, double pointSize, bool bold);

// Splits a text into the lines it shows: breaks at CR LF, LF or a lone CR,
// and with wrapWidth > 0 also between words (or inside a word longer than
// the width) so that no line is wider than wrapWidth.
std::vector<std::string> LayoutLines(std::string_view text, double pointSize, bool bold,
                                     int wrapWidth);

// Width of the widest line and the height of all lines.
TextSize MeasureString(std::string_view text, double pointSize, bool bold, int wrapWidth);

// Draws one line with its top at (x, y), clipped to clip (and the surface).
void DrawLine(Surface& s, int x, int y, std::string_view line, double pointSize, bool bold,
              Pixel colour, const TextClip& clip);

// Draws text in the box (x, y, w, h) from its top, each line placed by
// alignment (kAlignLeft, kAlignRight, kAlignCenter), wrapped to the box
// width when wordWrap is set; clipped to the box, to clip when given, and to
// the surface.
void DrawString(Surface& s, int x, int y, int w, int h, std::string_view text, double pointSize,
                bool bold, Pixel colour, int alignment, bool wordWrap,
                const TextClip* clip = nullptr);

// Whether a face was found; without one nothing is drawn and every text
// measures zero wide.
bool FontsAvailable();

}  // namespace rw
