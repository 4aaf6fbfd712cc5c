// SPDX-License-Identifier: GPL-3.0-or-later
#include "laptop.h"

#include <cmath>

#include "scenery.h"

namespace screens {

// Paints the whole 640x480 backdrop from back to front, with each layer covering part of the one
// before, so the order of the blocks matters. Panels, buttons and the close key belong on top of
// it, drawn afterwards. The seed sets the grain of the seat, and seed + 1 the reeds.
void LaptopFrame(cairo_t* cr, const std::string& title, uint32_t seed) {
  // The truck's seat under the laptop.
  cairo_rectangle(cr, 0, 0, 640, 480);
  FillTextured(cr, Hex(0x6E5034), 0.10, 6, 6, seed, Hex(0x4A3420));
  // Tuck-and-roll upholstery seen from above: rolled pleats lit from the
  // upper left, stitched seams between them, and a welt across the seat
  // where the cushion meets its back.
  for (int k = 0; k < 14; ++k) {
    // Pleats are 50 px wide and start at -12. The last one runs from 638 to 688, so 14 are needed
    // to reach the right edge at 640.
    const double px = -12 + k * 50;
    cairo_pattern_t* pg = cairo_pattern_create_linear(px, 0, px + 50, 0);
    // Translucent stops let the seat texture show through. Both edges are equally dark, so
    // neighbouring pleats meet in a shadowed seam, while the highlight at 0.3 sits left of the
    // middle.
    cairo_pattern_add_color_stop_rgba(pg, 0, 0, 0, 0, 0.30);
    cairo_pattern_add_color_stop_rgba(pg, 0.3, 1, 0.9, 0.75, 0.13);
    cairo_pattern_add_color_stop_rgba(pg, 0.7, 0, 0, 0, 0.04);
    cairo_pattern_add_color_stop_rgba(pg, 1, 0, 0, 0, 0.30);
    cairo_rectangle(cr, px, 0, 50, 480);
    cairo_set_source(cr, pg);
    cairo_fill(cr);
    cairo_pattern_destroy(pg);
  }
  const double dash[] = {3, 3};
  cairo_set_dash(cr, dash, 2, 0);
  for (int k = 0; k < 14; ++k) {
    // The stitches run 2.5 px right of each seam. All the lines gather in one path and are stroked
    // together below.
    cairo_move_to(cr, -12 + k * 50 + 2.5, 0);
    cairo_line_to(cr, -12 + k * 50 + 2.5, 480);
  }
  cairo_set_source_rgba(cr, 0.9, 0.8, 0.6, 0.18);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // The dash pattern is context state, so it must be cleared or later strokes, such as the outline
  // in DisplayPanel, would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, 0, 6, 640, 10);
  FillVGrad(cr, 6, Hex(0x2E2014), 16, Hex(0x7A5A3A));
  cairo_rectangle(cr, 0, 16, 640, 1.5);
  cairo_set_source_rgba(cr, 1, 0.9, 0.75, 0.25);
  cairo_fill(cr);
  // Base (keyboard) first, then the lid standing behind it.
  cairo_move_to(cr, 70, 402);
  // The base widens from 488 px at the back to 580 px at the front. The lid reaches down to y 406
  // and hides its first 4 px.
  cairo_line_to(cr, 558, 402);
  cairo_line_to(cr, 604, 480);
  cairo_line_to(cr, 24, 480);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 402, 0, 480);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.38, 0.40);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.20, 0.21, 0.23);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Keys, right of the close plate.
  for (int r = 0; r < 4; ++r) {
    const double ky = 410 + r * 16;
    // Rows spread with the flare of the base: the first spans 250 to 548, the last 256 to 584, so
    // the key pitch grows from about 21.3 to 23.4 px.
    const double x0 = 250 + r * 2, x1 = 548 + r * 12;
    const int n = 14;
    const double kw = (x1 - x0) / n;
    for (int k = 0; k < n; ++k) {
      RoundRect(cr, x0 + k * kw + 1, ky, kw - 3, 12, 2);
      SetRgb(cr, Hex(0x1C1E20));
      cairo_fill(cr);
      // The lighter cap is 9 px high on a 12 px key, leaving 2.5 px of dark below it as the key's
      // front edge.
      RoundRect(cr, x0 + k * kw + 1.5, ky + 0.5, kw - 4, 9, 2);
      SetRgb(cr, Hex(0x34373A));
      cairo_fill(cr);
    }
  }
  // Lid.
  DropShadow(cr, 80, 22, 468, 384, 12, 5, 0.6);
  RoundRect(cr, 80, 22, 468, 384, 12);
  g = cairo_pattern_create_linear(80, 22, 300, 406);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.42, 0.44, 0.46);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.28, 0.29, 0.31);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.18, 0.19, 0.2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context keeps its own reference to the source, so ours can be dropped and g reused.
  cairo_pattern_destroy(g);
  Bevel(cr, 80, 22, 468, 384, 3, true, 0.35);
  // Display glass.
  cairo_rectangle(cr, kScreenX - 2, kScreenY - 2, kScreenW + 4, kScreenH + 4);
  SetRgb(cr, Hex(0x0A0C0C));
  cairo_fill(cr);
  cairo_rectangle(cr, kScreenX, kScreenY, kScreenW, kScreenH);
  g = cairo_pattern_create_linear(0, kScreenY, 0, kScreenY + kScreenH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.14, 0.27, 0.29);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.06, 0.13, 0.15);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A faint reed watermark on the desktop.
  cairo_save(cr);
  cairo_rectangle(cr, kScreenX, kScreenY, kScreenW, kScreenH);
  cairo_clip(cr);
  // Reeds are drawn opaque into a group and faded once as a whole; fading each blade would darken
  // the overlaps.
  cairo_push_group(cr);
  Reeds(cr, kScreenX, kScreenX + kScreenW, kScreenY + kScreenH + 4, 120, 40, 0, seed + 1, true);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.12);
  // Also lifts the clip, which would otherwise cut off the brand and power light below the
  // display.
  cairo_restore(cr);
  // Title bar.
  cairo_rectangle(cr, kScreenX, kScreenY, kScreenW, 12);
  FillVGrad(cr, kScreenY, Hex(0x4A6E5A), kScreenY + 12, Hex(0x2A4434));
  Text(cr, title, Font{"DejaVu Sans", 9, true, false}, kScreenX + 6, kScreenY - 0.5, Align::kLeft,
       {pal::kCream, pal::kInk, 0, 0});
  Text(cr, "Reedwing Field Laptop", Font{"DejaVu Sans", 8, false, false}, kScreenX + kScreenW - 6,
       kScreenY + 0.5, Align::kRight, {Hex(0xB8CCC0), pal::kInk, 0, 0});
  // Brand under the display, and a power light.
  Text(cr, "BRACKWATER", Font{"DejaVu Sans", 7, true, false}, 314, kScreenY + kScreenH + 2.5,
       Align::kCenter, {Hex(0x9A9EA2), pal::kInk, 0, 0});
  cairo_arc(cr, 520, kScreenY + kScreenH + 7, 2, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x60E080));
  cairo_fill(cr);
}

// A dark plate with the lit face inset 1.5 px, which leaves a rim all round. The label box is 6 px
// narrower than the button, so w must be larger than that.
void LaptopButton(cairo_t* cr, double x, double y, double w, double h, const std::string& label) {
  RoundRect(cr, x, y, w, h, 4);
  SetRgb(cr, Hex(0x0A1410));
  cairo_fill(cr);
  RoundRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, 3);
  FillVGrad(cr, y, Hex(0x6E9A72), y + h, Hex(0x2E4E34));
  Bevel(cr, x + 1.5, y + 1.5, w - 3, h - 3, 2, true, 0.45);
  TextInBox(cr, label, Font{"DejaVu Sans", 12, true, false}, x + 3, y + 1, w - 6, h - 2,
            {Hex(0xF4F0DC), Hex(0x0E1C12), 2, 0});
}

void DisplayPanel(cairo_t* cr, double x, double y, double w, double h, bool dark) {
  RoundRect(cr, x, y, w, h, 3);
  if (dark) {
    SetRgb(cr, Hex(0x050908));
    cairo_fill(cr);
    // The half-pixel inset puts the 1 px outline on whole pixels when x and y are whole numbers.
    RoundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 3);
    SetRgb(cr, Hex(0x4A6E5A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  } else {
    FillVGrad(cr, y, Hex(0xEEE6D0), y + h, Hex(0xDCD2B8));
    Bevel(cr, x, y, w, h, 2, false, 0.4);
  }
}

// The surround extends 3 px beyond the given rectangle on every side, so callers must leave that
// margin free.
void CloseLaptopKey(cairo_t* cr, double x, double y, double w, double h) {
  RoundRect(cr, x - 3, y - 3, w + 6, h + 6, 6);
  SetRgb(cr, Hex(0x141618));
  cairo_fill(cr);
  RoundRect(cr, x, y, w, h, 4);
  FillVGrad(cr, y, Hex(0xB04A34), y + h, Hex(0x6A2214));
  Bevel(cr, x, y, w, h, 2, true, 0.45);
  // Below 70 px the label breaks into two lines; at exactly 70 it stays on one.
  TextInBox(cr, w < 70 ? "Close\nLaptop" : "Close Laptop", Font{"DejaVu Sans", 12, true, false},
            x + 2, y + 1, w - 4, h - 2, {Hex(0xF8EEDC), Hex(0x2A0A04), 2, 0});
}

}  // namespace screens
