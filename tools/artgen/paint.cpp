// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace rw::art {

void SetColour(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                        (rgb & 255) / 255.0, alpha);
}

// Blends each 8-bit channel on its own and rounds, so 0x00 to 0xFF at t = 0.5 gives 128. Clamping
// t means values outside 0 to 1 return a or b.
uint32_t MixColour(uint32_t a, uint32_t b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  uint32_t out = 0;
  for (int sh = 0; sh <= 16; sh += 8) {
    double ca = (a >> sh) & 255, cb = (b >> sh) & 255;
    out |= uint32_t(std::lround(ca + (cb - ca) * t)) << sh;
  }
  return out;
}

uint32_t ScaleColour(uint32_t c, double k) {
  uint32_t out = 0;
  for (int sh = 0; sh <= 16; sh += 8)
    out |= uint32_t(std::clamp<long>(std::lround(((c >> sh) & 255) * k), 0, 255)) << sh;
  return out;
}

void Linear(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t a, uint32_t b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, ((a >> 16) & 255) / 255.0, ((a >> 8) & 255) / 255.0,
                                   (a & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((b >> 16) & 255) / 255.0, ((b >> 8) & 255) / 255.0,
                                   (b & 255) / 255.0);
  cairo_set_source(cr, p);
  // The context holds its own reference to the gradient, so only the local one is dropped here.
  cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double w) {
  // The extra reference keeps the caller's fill alive while the dark colour replaces it as the
  // source.
  cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
  SetColour(cr, 0x14100C);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Preserving the path lets the caller still fill the shape after outlining it.
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
}

}  // namespace rw::art
