// SPDX-License-Identifier: GPL-3.0-or-later
// How large the desktop window shows the 640 x 480 picture, and how the
// desktop's density reads to the game's large-fonts question.
#pragma once

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rw {

// SetPictureScale's value for the largest whole factor the screen holds.
constexpr int kAutoPictureScale = 0;

// The setting "Scale": "auto" (any case), or a whole number; a number below
// 1 or text that is neither reads as 1, the picture as made.
inline int PictureScaleSetting(const std::string& value) {
  std::string v;
  for (char c : value) v += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v == "auto") return kAutoPictureScale;
  const long n = std::strtol(value.c_str(), nullptr, 10);
  return n >= 1 ? static_cast<int>(std::min(n, 16L)) : 1;
}

// The whole factor a width x height window shows the picture at: the one
// asked for as far as the window holds it, the largest it holds for auto,
// and 1 in a window too small for even that (which shows it scaled down).
inline int WholePictureScale(int asked, int width, int height) {
  const int fits = std::min(width / 640, height / 480);
  const int wanted = asked == kAutoPictureScale ? INT_MAX : std::max(asked, 1);
  return std::max(1, std::min(wanted, fits));
}

// The density the game measures its fonts by, from the desktop's measured
// dots per inch. The game draws every caption itself at its own sizes, so a
// desktop scaled by a whole factor (192 dpi is twice 96) is small fonts.
// Only larger text on top of the nearest whole factor (halves go to the
// smaller one) is large fonts, from 110 dpi per factor up: 120 and 144 dpi,
// and 240 dpi (twice 120). The measured densities of an unscaled desktop
// scatter around 96 and read as 96.
inline int GameDpi(double measured) {
  if (!(measured > 0)) return 96;
  const double factor = std::max(1.0, std::ceil(measured / 96.0 - 0.5));
  const double perFactor = measured / factor;
  if (perFactor < 110.0) return 96;
  return static_cast<int>(std::lround(perFactor));
}

}  // namespace rw
