// SPDX-License-Identifier: GPL-3.0-or-later
// The truck's cab from the driver's seat: the weather through the
// windscreen, the dash with the CB radio, the passenger door with its
// handle, and the bench seat with the laptop and the destination booklet.
#include <cmath>
#include <string>

#include "props.h"
#include "scenery.h"
#include "screens.h"
#include "truck.h"

namespace screens {

namespace {

const Rgb kTrim = Hex(0x5A5246);      // moulded plastic of pillars and dash
const Rgb kTrimDark = Hex(0x2C2822);  // the same in shadow
const Rgb kVinyl = Hex(0x7A5A3A);     // seat and door inserts

void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (auto [px, py] : pts) {
    first ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    first = false;
  }
  cairo_close_path(cr);
}

// Fills the current path with a linear gradient between two points.
void FillGrad(cairo_t* cr, double x0, double y0, Rgb a, double x1, double y1, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Windscreen(cairo_t* cr, int cover) {
  PaintScene(cr, 0, 0, 640, 262, Scene::kMarsh, cover, 200 + cover, 0.66);
  Weather(cr, 0, 0, 640, 262, cover, 41, 1.3);
  // The glass: a faint tint, darker towards its tinted top band.
  cairo_rectangle(cr, 0, 0, 640, 262);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 90);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.18, 0.22, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.18, 0.22, 0.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (cover == 1) {
    // Drops on the glass, and the arcs the wipers left.
    for (int i = 0; i < 220; ++i) {
      const double x = 90 + Hash01(i, 1, 5) * 340, y = 24 + Hash01(i, 2, 5) * 150,
                   r = 0.8 + Hash01(i, 3, 5) * 2.0;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.85, 0.9, 0.95, 0.30);
      cairo_fill(cr);
      cairo_arc(cr, x + r * 0.3, y + r * 0.35, r * 0.55, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.1, 0.15, 0.2, 0.28);
      cairo_fill(cr);
    }
  } else if (cover == 2) {
    // Snow packed along the foot of the glass.
    cairo_move_to(cr, 90, 190);
    for (int x = 90; x <= 410; x += 6) cairo_line_to(cr, x, 176 - 8 * Noise(x / 25.0, 2, 9));
    cairo_line_to(cr, 410, 190);
    cairo_close_path(cr);
    SetRgb(cr, Hex(0xEEF2F6), 0.9);
    cairo_fill(cr);
  }
  // Two wipers parked at the foot of the glass.
  for (auto [x0, x1] : {std::pair{120.0, 270.0}, std::pair{290.0, 420.0}}) {
    cairo_move_to(cr, x0, 182);
    cairo_line_to(cr, x1, 172);
    SetRgb(cr, Hex(0x141414));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// Headliner, the A-pillars and the rear-view mirror: plain moulded trim,
// rounded by light from the upper left.
void Frame(cairo_t* cr) {
  // Headliner with the sun visors folded up.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 640, 0);
  cairo_line_to(cr, 640, 18);
  cairo_curve_to(cr, 480, 26, 250, 30, 60, 24);
  cairo_line_to(cr, 0, 30);
  cairo_close_path(cr);
  FillGrad(cr, 0, 0, Hex(0xA89A80), 0, 30, Hex(0x6E6452));
  for (auto [vx, vw] : {std::pair{70.0, 170.0}, std::pair{300.0, 110.0}}) {
    RoundRect(cr, vx, 10, vw, 20, 6);
    FillGrad(cr, 0, 10, Hex(0x9A8C74), 0, 30, Hex(0x5E5444));
    cairo_move_to(cr, vx + 4, 28.5);
    cairo_line_to(cr, vx + vw - 4, 28.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Driver's A-pillar, wide at its foot.
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, 62, 0);
  cairo_curve_to(cr, 80, 70, 100, 130, 126, 196);
  cairo_line_to(cr, 0, 214);
  cairo_close_path(cr);
  FillGrad(cr, 0, 0, Shade(kTrim, 1.15), 120, 40, kTrimDark);
  cairo_move_to(cr, 62, 0);
  cairo_curve_to(cr, 80, 70, 100, 130, 126, 196);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 56, 0);
  cairo_curve_to(cr, 74, 70, 94, 130, 118, 196);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.2);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Passenger A-pillar between the windscreen and the door glass.
  Poly(cr, {{404, 0}, {440, 0}, {444, 214}, {420, 214}});
  FillGrad(cr, 404, 0, Shade(kTrim, 1.1), 444, 0, kTrimDark);
  cairo_move_to(cr, 405, 0);
  cairo_line_to(cr, 421, 212);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Rear-view mirror on its stalk.
  cairo_rectangle(cr, 262, 24, 6, 14);
  SetRgb(cr, Hex(0x1C1A18));
  cairo_fill(cr);
  RoundRect(cr, 212, 36, 108, 28, 9);
  FillGrad(cr, 0, 36, Hex(0x3A3632), 0, 64, Hex(0x141210));
  RoundRect(cr, 218, 40, 96, 20, 6);
  FillGrad(cr, 0, 40, Hex(0x8AA0B0), 0, 60, Hex(0x3E4A50));
  cairo_move_to(cr, 222, 58);
  cairo_line_to(cr, 240, 42);
  cairo_line_to(cr, 252, 42);
  cairo_line_to(cr, 234, 58);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
  cairo_fill(cr);
}

// The passenger door: its window, the sill, the panel, the armrest and the
// inside handle that fills the exit hotspot 432..573 x 136..197.
void Door(cairo_t* cr, int cover) {
  // Side glass: a darker tint over the view, the side mirror outside it.
  Poly(cr, {{440, 0}, {640, 0}, {640, 120}, {444, 128}});
  cairo_set_source_rgba(cr, 0.08, 0.16, 0.2, 0.3);
  cairo_fill(cr);
  cairo_move_to(cr, 548, 118);
  cairo_line_to(cr, 574, 96);
  SetRgb(cr, Hex(0x141614));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 600, 84);
  cairo_rotate(cr, -0.08);
  RoundRect(cr, -34, -26, 68, 52, 14);
  FillGrad(cr, -34, -26, Hex(0x3A3E3C), 34, 26, Hex(0x101212));
  RoundRect(cr, -28, -20, 56, 40, 10);
  FillGrad(cr, 0, -20, Mix(ColoursOf(cover).skyTop, Hex(0xFFFFFF), 0.3), 0, 20,
           ColoursOf(cover).ground);
  cairo_move_to(cr, -20, 18);
  cairo_line_to(cr, -2, -18);
  cairo_line_to(cr, 8, -18);
  cairo_line_to(cr, -10, 18);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_fill(cr);
  cairo_restore(cr);
  // Sill and panel.
  Poly(cr, {{444, 124}, {640, 114}, {640, 134}, {444, 140}});
  FillGrad(cr, 0, 114, Shade(kTrim, 1.2), 0, 140, kTrimDark);
  Poly(cr, {{444, 138}, {640, 132}, {640, 340}, {444, 300}});
  FillGrad(cr, 444, 138, Shade(kTrim, 0.95), 640, 330, Shade(kTrimDark, 0.8));
  // A vinyl insert with a sewn edge, and the map pocket below it.
  Poly(cr, {{588, 150}, {640, 148}, {640, 250}, {590, 246}});
  FillGrad(cr, 588, 150, Shade(kVinyl, 1.05), 640, 250, Shade(kVinyl, 0.7));
  Poly(cr, {{452, 262}, {640, 272}, {640, 322}, {452, 296}});
  FillGrad(cr, 0, 262, Shade(kTrimDark, 1.2), 0, 320, Shade(kTrimDark, 0.6));
  cairo_move_to(cr, 452, 262);
  cairo_line_to(cr, 640, 272);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The armrest.
  Poly(cr, {{470, 214}, {640, 210}, {640, 240}, {478, 238}});
  FillGrad(cr, 0, 210, Shade(kVinyl, 1.15), 0, 240, Shade(kVinyl, 0.6));
  // The handle recess and its chrome lever.
  RoundRect(cr, 432, 136, 141, 61, 12);
  FillGrad(cr, 0, 136, Hex(0x1C1A16), 0, 197, Shade(kTrim, 0.8));
  RoundRect(cr, 432, 136, 141, 61, 12);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  RoundRect(cr, 434, 138, 137, 57, 11);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.18);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  RoundRect(cr, 448, 152, 94, 15, 7);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  RoundRect(cr, 446, 149, 94, 15, 7);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 149, 0, 164);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.97, 0.97);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.70, 0.72, 0.73);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 0.40, 0.42, 0.43);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.64, 0.65);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Plate(cr, 472, 172, 62, 20, PlateKind::kBrass, "EXIT", Font{"URW Bookman", 13, true, false}, 3);
  // The lock knob on the sill.
  RoundRect(cr, 612, 106, 8, 16, 3);
  FillGrad(cr, 612, 0, Hex(0xE0D8B8), 620, 0, Hex(0x8A8470));
}

void Dash(cairo_t* cr) {
  // The dash top, seen from a little above, with the defroster slot.
  cairo_move_to(cr, 0, 206);
  cairo_curve_to(cr, 120, 184, 300, 180, 446, 190);
  cairo_line_to(cr, 446, 212);
  cairo_curve_to(cr, 300, 204, 120, 208, 0, 226);
  cairo_close_path(cr);
  FillGrad(cr, 0, 182, Shade(kTrimDark, 1.15), 0, 224, Shade(kTrimDark, 0.75));
  cairo_move_to(cr, 150, 192);
  cairo_curve_to(cr, 250, 186, 330, 186, 420, 192);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Its reflection in the foot of the glass.
  cairo_move_to(cr, 60, 196);
  cairo_curve_to(cr, 160, 182, 300, 178, 420, 186);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The dash face, rounded under its top edge.
  cairo_move_to(cr, 0, 224);
  cairo_curve_to(cr, 120, 206, 300, 202, 446, 210);
  cairo_line_to(cr, 446, 262);
  cairo_line_to(cr, 0, 270);
  cairo_close_path(cr);
  FillGrad(cr, 0, 206, Shade(kTrim, 1.05), 0, 270, Shade(kTrimDark, 0.9));
  // The glove box on the passenger side, and a vent beside it.
  RoundRect(cr, 300, 220, 132, 36, 6);
  FillGrad(cr, 0, 220, Shade(kTrim, 1.12), 0, 256, Shade(kTrim, 0.8));
  RoundRect(cr, 300, 220, 132, 36, 6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundRect(cr, 350, 226, 32, 7, 3);
  SetRgb(cr, Hex(0x1C1A16));
  cairo_fill(cr);
  RoundRect(cr, 246, 218, 44, 26, 4);
  SetRgb(cr, Hex(0x141210));
  cairo_fill(cr);
  for (int k = 0; k < 5; ++k) {
    cairo_rectangle(cr, 249, 221 + k * 4.8, 38, 2);
    SetRgb(cr, Shade(kTrim, 0.9));
    cairo_fill(cr);
  }
  // The instrument hood and its three gauges, in front of the wheel.
  cairo_move_to(cr, 118, 232);
  cairo_curve_to(cr, 124, 206, 226, 200, 236, 230);
  cairo_line_to(cr, 236, 252);
  cairo_line_to(cr, 118, 254);
  cairo_close_path(cr);
  FillGrad(cr, 0, 204, Shade(kTrimDark, 1.1), 0, 254, Shade(kTrimDark, 0.5));
  for (int k = 0; k < 3; ++k) {
    const double gx = 140 + k * 37, gy = 236, gr = 14;
    cairo_arc(cr, gx, gy, gr + 2, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x0C0C0A));
    cairo_fill(cr);
    cairo_arc(cr, gx, gy, gr, 0, 2 * M_PI);
    FillGrad(cr, gx, gy - gr, Hex(0x262420), gx, gy + gr, Hex(0x0E0E0C));
    cairo_arc(cr, gx, gy, gr - 1, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xB8AE90));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int t = 0; t < 7; ++t) {
      const double a = M_PI * (0.85 + t * 0.22);
      cairo_move_to(cr, gx + (gr - 5) * std::cos(a), gy + (gr - 5) * std::sin(a));
      cairo_line_to(cr, gx + (gr - 2) * std::cos(a), gy + (gr - 2) * std::sin(a));
    }
    SetRgb(cr, Hex(0xE8DFC2));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    const double a = M_PI * (1.1 + 0.35 * k);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx + (gr - 3) * std::cos(a), gy + (gr - 3) * std::sin(a));
    SetRgb(cr, Hex(0xF07030));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The glass over the dial catches the window.
    cairo_arc(cr, gx - 3, gy - 4, gr * 0.55, M_PI * 1.05, M_PI * 1.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// The CB radio on its bracket under the driver's pillar; the tuning knob
// fills 76..114 x 120..158.
void Radio(cairo_t* cr) {
  // Bracket arms from the pillar.
  for (double bx : {22.0, 118.0}) {
    Poly(cr, {{bx - 3, 100}, {bx + 3, 100}, {bx + 3, 114}, {bx - 3, 114}});
    SetRgb(cr, Hex(0x1E1E1C));
    cairo_fill(cr);
  }
  DropShadow(cr, 14, 108, 112, 62, 6, 5, 0.7);
  RoundRect(cr, 14, 108, 112, 62, 6);
  FillGrad(cr, 0, 108, Hex(0x52524E), 0, 170, Hex(0x1A1A18));
  Bevel(cr, 14, 108, 112, 62, 2, true, 0.4);
  // Speaker grille.
  for (int k = 0; k < 5; ++k) {
    RoundRect(cr, 22, 117 + k * 7, 44, 3, 1.5);
    SetRgb(cr, Hex(0x0E0E0E));
    cairo_fill(cr);
  }
  // The channel window.
  RoundRect(cr, 22, 153, 46, 11, 2);
  SetRgb(cr, Hex(0x0A140C));
  cairo_fill(cr);
  RoundRect(cr, 24, 155, 42, 7, 1.5);
  SetRgb(cr, Hex(0x48E078), 0.9);
  cairo_fill(cr);
  Text(cr, "CH 19", Font{"DejaVu Sans Mono", 7, true, false}, 45, 154.5, Align::kCenter,
       {Hex(0x0A2010), Hex(0), 0, 0});
  // The knob: knurled edge, a domed cap lit from the upper left, a pointer.
  cairo_arc(cr, 97, 141, 19, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x101010), 0.6);
  cairo_fill(cr);
  cairo_pattern_t* kg = cairo_pattern_create_radial(89, 131, 2, 95, 139, 19);
  cairo_pattern_add_color_stop_rgb(kg, 0, 0.96, 0.96, 0.92);
  cairo_pattern_add_color_stop_rgb(kg, 0.6, 0.56, 0.56, 0.53);
  cairo_pattern_add_color_stop_rgb(kg, 1, 0.2, 0.2, 0.2);
  cairo_arc(cr, 95, 139, 18, 0, 2 * M_PI);
  cairo_set_source(cr, kg);
  cairo_fill(cr);
  cairo_pattern_destroy(kg);
  for (int t = 0; t < 24; ++t) {
    const double a = t * M_PI / 12;
    cairo_move_to(cr, 95 + 15.5 * std::cos(a), 139 + 15.5 * std::sin(a));
    cairo_line_to(cr, 95 + 18 * std::cos(a), 139 + 18 * std::sin(a));
  }
  SetRgb(cr, Hex(0x303030));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 95, 139);
  cairo_line_to(cr, 95 - 9, 139 - 9);
  SetRgb(cr, Hex(0xD03020));
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  Text(cr, "TUNE", Font{"DejaVu Sans", 7, true, false}, 95, 159, Align::kCenter,
       {pal::kCream, pal::kInk, 2, 0});
  // The microphone on its clip and the coiled cord hanging from it.
  RoundRect(cr, 4, 176, 22, 30, 8);
  FillGrad(cr, 4, 176, Hex(0x3A3A38), 26, 206, Hex(0x101010));
  cairo_move_to(cr, 20, 170);
  cairo_line_to(cr, 16, 176);
  SetRgb(cr, Hex(0x101010));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, 15, 206);
  for (int k = 0; k < 10; ++k)
    cairo_curve_to(cr, 8 + (k % 2) * 14, 209 + k * 5, 16, 211 + k * 5, 13, 213 + k * 5);
  SetRgb(cr, Hex(0x101010));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The steering wheel, its rim across the lower left of the view.
void Wheel(cairo_t* cr) {
  const double cx = 130, cy = 360, r = 120;
  // Spokes down to a hub below the view's edge.
  for (double a : {M_PI * 1.12, M_PI * 1.88}) {
    cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    cairo_line_to(cr, cx, cy);
  }
  SetRgb(cr, Hex(0x1E1A16));
  cairo_set_line_width(cr, 18);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
  FillGrad(cr, cx - 30, cy - 30, Hex(0x3A342C), cx + 30, cy + 30, Hex(0x121010));
  cairo_arc(cr, cx, cy, r, M_PI * 1.0, M_PI * 2.0);
  SetRgb(cr, Hex(0x1A1612));
  cairo_set_line_width(cr, 17);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r + 4, M_PI * 1.1, M_PI * 1.55);
  cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.22);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

// The bench seat from the driver's place: tuck-and-roll pleats running away
// towards the dash, piped at the front edge, lit from the upper left.
void Seat(cairo_t* cr) {
  const double top = 264;
  cairo_move_to(cr, 0, top + 6);
  cairo_curve_to(cr, 200, top - 4, 450, top - 6, 640, top + 4);
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  FillTextured(cr, kVinyl, 0.05, 3, 3, 6);
  // Pleats: lines from the seat's far edge fanning out towards the player.
  const double vx = 330, vy = -260;
  for (int k = -8; k <= 9; ++k) {
    const double xt = vx + (k * 46 - vx) * (top - vy) / (480 - vy) + vx * 0;
    const double xb = k * 46 + 0.0;
    const double xt2 = vx + ((k + 1) * 46 - vx) * (top - vy) / (480 - vy);
    const double xb2 = (k + 1) * 46.0;
    cairo_move_to(cr, xt, top);
    cairo_line_to(cr, xt2, top);
    cairo_line_to(cr, xb2, 480);
    cairo_line_to(cr, xb, 480);
    cairo_close_path(cr);
    cairo_pattern_t* pg = cairo_pattern_create_linear(xb, 0, xb2, 0);
    cairo_pattern_add_color_stop_rgba(pg, 0, 0, 0, 0, 0.32);
    cairo_pattern_add_color_stop_rgba(pg, 0.28, 1, 0.92, 0.78, 0.16);
    cairo_pattern_add_color_stop_rgba(pg, 0.6, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(pg, 1, 0, 0, 0, 0.28);
    cairo_set_source(cr, pg);
    cairo_fill(cr);
    cairo_pattern_destroy(pg);
  }
  // A seam across the pleats, and the piping of the seat's front edge.
  cairo_move_to(cr, 0, 300);
  cairo_curve_to(cr, 200, 290, 450, 288, 640, 298);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_move_to(cr, 0, top + 6);
  cairo_curve_to(cr, 200, top - 4, 450, top - 6, 640, top + 4);
  SetRgb(cr, Shade(kVinyl, 1.25));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The footwell's shadow between the dash and the seat.
  cairo_move_to(cr, 0, 270);
  cairo_line_to(cr, 446, 262);
  cairo_line_to(cr, 446, 268);
  cairo_curve_to(cr, 300, 262, 150, 264, 0, 276);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
}

// The laptop open on the seat: lid 420..575 x 262..318, base 410..585 x 318..351.
void Laptop(cairo_t* cr) {
  DropShadow(cr, 410, 300, 175, 51, 4, 6, 0.7);
  Poly(cr, {{412, 318}, {583, 318}, {590, 351}, {405, 351}});
  FillGrad(cr, 0, 318, Hex(0x5E6266), 0, 351, Hex(0x2A2E32));
  for (int r = 0; r < 3; ++r) {
    const double x0 = 419 - r * 1.5, x1 = 576 + r * 1.5, ky = 322 + r * 8.5;
    const double kw = (x1 - x0) / 12;
    for (int k = 0; k < 12; ++k) {
      RoundRect(cr, x0 + k * kw + 0.8, ky, kw - 2.2, 6.5, 1.2);
      SetRgb(cr, Hex(0x18191B));
      cairo_fill(cr);
      RoundRect(cr, x0 + k * kw + 1.1, ky + 0.3, kw - 2.8, 4.5, 1);
      SetRgb(cr, Hex(0x34373A));
      cairo_fill(cr);
    }
  }
  RoundRect(cr, 478, 346, 40, 4, 1);
  SetRgb(cr, Hex(0x44484C));
  cairo_fill(cr);
  RoundRect(cr, 420, 262, 155, 58, 5);
  FillGrad(cr, 420, 262, Hex(0x5A5E62), 520, 320, Hex(0x26292C));
  Bevel(cr, 420, 262, 155, 58, 1.5, true, 0.3);
  cairo_rectangle(cr, 428, 268, 139, 45);
  FillGrad(cr, 0, 268, Hex(0x21504E), 0, 313, Hex(0x0C2224));
  Text(cr, "Hunting Season", Font{"URW Bookman", 12, true, false}, 497, 272, Align::kCenter,
       {pal::kCream, pal::kInk, 0, 0});
  Text(cr, "Options  -  Help  -  Guide", Font{"DejaVu Sans", 7.5, false, false}, 497, 292,
       Align::kCenter, {Hex(0xB8D8D0), pal::kInk, 0, 0});
  cairo_rectangle(cr, 428, 268, 139, 45);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(428, 268, 520, 314);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
}

// The destination booklet on the seat: 246..458 x 332..421.
void Booklet(cairo_t* cr, int cover) {
  DropShadow(cr, 246, 332, 212, 89, 3, 6, 0.7);
  RoundRect(cr, 246, 332, 212, 89, 3);
  FillTextured(cr, Hex(0x2E5A52), 0.1, 6, 6, 7);
  Bevel(cr, 246, 332, 212, 89, 2, true, 0.3);
  cairo_rectangle(cr, 256, 340, 96, 73);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  PaintScene(cr, 256, 340, 96, 73, Scene::kPothole, cover, 70, 0.45);
  cairo_restore(cr);
  cairo_rectangle(cr, 256, 340, 96, 73);
  SetRgb(cr, Hex(0xE8DCB8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Text(cr, "Waterfowl\nDestinations", Font{"URW Bookman", 15, true, false}, 405, 350,
       Align::kCenter, {Hex(0xF0E2B8), Hex(0x10201C), 2, 0});
  Text(cr, "Pass - Field - Pothole\nBig Water", Font{"DejaVu Sans", 8, false, false}, 405, 390,
       Align::kCenter, {Hex(0xD8E0D0), Hex(0), 0, 0});
  for (int k = 0; k < 10; ++k) {
    cairo_arc(cr, 250, 338 + k * 8.5, 3, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xC0C4C4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
}

}  // namespace

void DrawCabScreen(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  Windscreen(cr, cover);
  Frame(cr);
  Door(cr, cover);
  Dash(cr);
  Radio(cr);
  Seat(cr);
  Wheel(cr);
  Laptop(cr);
  Booklet(cr, cover);
  // A shell box and a pair of gloves left on the seat.
  DropShadow(cr, 300, 436, 70, 30, 2, 4, 0.6);
  RoundRect(cr, 300, 436, 70, 30, 2);
  FillGrad(cr, 0, 436, Hex(0xC03A28), 0, 466, Hex(0x7A2016));
  Text(cr, "12 GA", Font{"URW Bookman", 11, true, false}, 335, 443, Align::kCenter,
       {pal::kCream, pal::kInk, 1.5, 0});
  cv.Grain(0.03, 910 + cover);
}

}  // namespace screens
