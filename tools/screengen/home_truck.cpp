// SPDX-License-Identifier: GPL-3.0-or-later
// The home screen: the truck parked on a lane by the marsh, seen from behind
// its right rear corner, the side receding to the left, the open cargo bay
// with the gun case facing the player.
//
// The truck is laid out in metres (d along it from the rear bumper, w across
// it from the right side, h up from the ground) and projected with a low eye
// on the horizon of the scene, so wheels, arches and trim all sit in one
// perspective. The bay is the one cheat: its gun case faces the player.
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "props.h"
#include "scenery.h"
#include "screens.h"
#include "truck.h"

namespace screens {

namespace {

using truck::kBand;
using truck::kBody;
using truck::kChrome;

struct Pt {
  double x, y;
};

// Eye on the horizon (y 240); the rear corner at x 392, 160 px a metre there.
Pt P3(double d, double w, double h) {
  const double r = 1.0 / (1.0 + 0.0812 * d + 0.04 * w);
  return {(392 - 65.85 * d + 145.28 * w) * r, 240 + (134 - 160 * h) * r};
}
Pt S(double d, double h) {
  return P3(d, 0, h);
}  // on the right side
Pt R(double w, double h) {
  return P3(0, w, h);
}  // on the rear face

void MoveTo(cairo_t* cr, Pt p) {
  cairo_move_to(cr, p.x, p.y);
}
void LineTo(cairo_t* cr, Pt p) {
  cairo_line_to(cr, p.x, p.y);
}

// A closed path through side points (d, h).
void SidePoly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (auto [d, h] : pts) {
    first ? MoveTo(cr, S(d, h)) : LineTo(cr, S(d, h));
    first = false;
  }
  cairo_close_path(cr);
}

void RearPoly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (auto [w, h] : pts) {
    first ? MoveTo(cr, R(w, h)) : LineTo(cr, R(w, h));
    first = false;
  }
  cairo_close_path(cr);
}

// A band of the side between heights h0 < h1 from d0 to d1, shaded from top
// to bottom; cut in slices so the gradient follows the perspective.
void SideBand(cairo_t* cr, double d0, double d1, double h0, double h1, Rgb top, Rgb bottom,
              int slices = 10) {
  for (int i = 0; i < slices; ++i) {
    const double a = d0 + (d1 - d0) * i / slices, b = d0 + (d1 - d0) * (i + 1) / slices;
    const double bb = i + 1 < slices ? b + (d1 - d0) * 0.02 : b;  // overlap: no seams
    SidePoly(cr, {{a, h0}, {bb, h0}, {bb, h1}, {a, h1}});
    const Pt t = S((a + b) / 2, h1), u = S((a + b) / 2, h0);
    cairo_pattern_t* g = cairo_pattern_create_linear(t.x, t.y, u.x, u.y);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void SideLine(cairo_t* cr, double d0, double h0, double d1, double h1, Rgb c, double alpha,
              double width) {
  MoveTo(cr, S(d0, h0));
  LineTo(cr, S(d1, h1));
  SetRgb(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// A circle of radius rad around (d, h) in the plane w, as a path.
void WheelCircle(cairo_t* cr, double d, double w, double h, double rad, double a0 = 0,
                 double a1 = 2 * M_PI, bool join = false) {
  const int n = 48;
  for (int i = 0; i <= n; ++i) {
    const double a = a0 + (a1 - a0) * i / n;
    const Pt p = P3(d + rad * std::cos(a), w, h + rad * std::sin(a));
    if (i == 0 && !join)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
}

constexpr double kWheelR = 0.39, kArchR = 0.5, kRearAxle = 1.0, kFrontAxle = 4.55;

// The dark well of a wheel arch, the tyre with its tread towards the player,
// the steel rim and the flared lip of the arch.
void WheelAndArch(cairo_t* cr, double axle, int cover) {
  // The well: everything under the arch is in deep shadow.
  WheelCircle(cr, axle, 0, kWheelR, kArchR, 0, M_PI);
  LineTo(cr, S(axle - kArchR, 0.3));
  LineTo(cr, S(axle + kArchR, 0.3));
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x07090A));
  cairo_fill(cr);
  // Tread: the rear half of the tyre turns towards the player, between the
  // outer sidewall and the inner one further in (and further right).
  const double wIn = 0.3;
  cairo_save(cr);
  WheelCircle(cr, axle, 0, kWheelR, kArchR, 0, M_PI);
  LineTo(cr, S(axle - kArchR, -0.3));
  LineTo(cr, S(axle + kArchR, -0.3));
  cairo_close_path(cr);
  cairo_clip(cr);
  WheelCircle(cr, axle, 0.02, kWheelR, kWheelR, M_PI / 2, 1.5 * M_PI);
  WheelCircle(cr, axle, wIn, kWheelR, kWheelR, 1.5 * M_PI, M_PI / 2, true);
  cairo_close_path(cr);
  const Pt c0 = P3(axle, 0.02, kWheelR), c1 = P3(axle - kWheelR, 0.15, kWheelR);
  cairo_pattern_t* g = cairo_pattern_create_linear(c0.x, c0.y, c1.x, c1.y);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.10, 0.10);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.21, 0.20);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Tread blocks across the visible tread.
  for (int k = 0; k < 14; ++k) {
    const double a = M_PI / 2 + M_PI * (k + 0.5) / 14;
    const Pt p = P3(axle + kWheelR * std::cos(a), 0.03, kWheelR + kWheelR * std::sin(a));
    const Pt q = P3(axle + kWheelR * std::cos(a), wIn - 0.02, kWheelR + kWheelR * std::sin(a));
    cairo_move_to(cr, p.x, p.y);
    cairo_line_to(cr, q.x, q.y);
  }
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The outer sidewall.
  WheelCircle(cr, axle, 0.02, kWheelR, kWheelR);
  cairo_close_path(cr);
  const Pt lit = S(axle + 0.2, kWheelR + 0.25), ctr = S(axle, kWheelR);
  g = cairo_pattern_create_radial(lit.x, lit.y, 2, ctr.x, ctr.y, 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.30, 0.30, 0.29);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.08, 0.08);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The rim: painted steel, a white-lettered tyre would be too much.
  WheelCircle(cr, axle, 0.05, kWheelR, kWheelR * 0.62);
  cairo_close_path(cr);
  g = cairo_pattern_create_radial(lit.x, lit.y, 1, ctr.x, ctr.y, 40);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.95, 0.92);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.70, 0.71, 0.70);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.37, 0.38);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  WheelCircle(cr, axle, 0.05, kWheelR, kWheelR * 0.62);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Lug nuts around a domed hub.
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3 + 0.3;
    const Pt p = P3(axle + 0.13 * std::cos(a), 0.06, kWheelR + 0.13 * std::sin(a));
    cairo_arc(cr, p.x, p.y, 1.6, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x3A3C3E));
    cairo_fill(cr);
  }
  WheelCircle(cr, axle, 0.06, kWheelR, 0.07);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x2A2C2E));
  cairo_fill(cr);
  if (cover != 0) {
    // Mud or slush caked on the lower tyre.
    WheelCircle(cr, axle, 0.02, kWheelR, kWheelR * 0.9, 0.2 * M_PI, 0.8 * M_PI);
    SetRgb(cr, cover == 2 ? Hex(0xD8DEE6) : Hex(0x4A3A22), 0.75);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
  // The flared arch lip: lit along its top, dark where it turns under.
  WheelCircle(cr, axle, -0.02, kWheelR, kArchR + 0.06, 0.02 * M_PI, 0.98 * M_PI);
  WheelCircle(cr, axle, 0, kWheelR, kArchR, 0.98 * M_PI, 0.02 * M_PI, true);
  cairo_close_path(cr);
  SetRgb(cr, Shade(kBody, 0.75));
  cairo_fill(cr);
  WheelCircle(cr, axle, -0.02, kWheelR, kArchR + 0.06, 0.35 * M_PI, 0.98 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.35);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  WheelCircle(cr, axle, 0, kWheelR, kArchR, 0.02 * M_PI, 0.98 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void Glass(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, int cover,
           uint32_t seed) {
  const CoverColours c = ColoursOf(cover);
  SidePoly(cr, pts);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  const Rgb top = Mix(Hex(0x52687A), c.skyTop, 0.55), mid = Mix(Hex(0x2A3A44), c.skyLow, 0.25),
            low = Hex(0x161E22);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(g, 0.6, low.r, low.g, low.b);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.15, 0.16);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // The far tree line reflected in the glass, and two sky glints.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, x0, y0 + (y1 - y0) * 0.6);
  for (double x = x0; x <= x1 + 4; x += 4)
    cairo_line_to(cr, x, y0 + (y1 - y0) * (0.6 - 0.12 * Noise(x / 9.0, 0.5, seed)));
  cairo_line_to(cr, x1 + 4, y0 + (y1 - y0) * 0.62);
  cairo_line_to(cr, x0, y0 + (y1 - y0) * 0.62);
  cairo_close_path(cr);
  SetRgb(cr, Mix(c.nearTrees, Hex(0x1A2228), 0.5));
  cairo_fill(cr);
  for (int k = 0; k < 2; ++k) {
    const double gx = x0 + (x1 - x0) * (0.2 + 0.45 * k);
    cairo_move_to(cr, gx, y1);
    cairo_line_to(cr, gx + 26, y0);
    cairo_line_to(cr, gx + 26 + 10 + 8 * k, y0);
    cairo_line_to(cr, gx + 10 + 8 * k, y1);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
}

void Ground(cairo_t* cr, int cover) {
  // A two-track gravel lane under the truck, the grass between the ruts.
  cairo_move_to(cr, 0, 318);
  cairo_curve_to(cr, 200, 306, 450, 312, 640, 318);
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  FillTextured(cr,
               cover == 2   ? Hex(0xE4E8EE)
               : cover == 1 ? Hex(0x6E5E44)
                            : Hex(0xA89070),
               0.25, 6, 2, 3,
               cover == 2   ? Hex(0xA8B4C4)
               : cover == 1 ? Hex(0x3E3220)
                            : Hex(0x6E5A40));
  // Ruts running off towards the far left, darker and wet on a rainy day.
  for (int k = 0; k < 2; ++k) {
    const double y0 = k == 0 ? 350 : 410, thick = k == 0 ? 10 : 16;
    cairo_move_to(cr, -10, y0 - 40);
    cairo_curve_to(cr, 200, y0 - 26, 420, y0 - 6, 660, y0);
    cairo_line_to(cr, 660, y0 + thick);
    cairo_curve_to(cr, 420, y0 - 6 + thick * 0.8, 200, y0 - 26 + thick * 0.5, -10,
                   y0 - 40 + thick * 0.4);
    cairo_close_path(cr);
    if (cover == 1)
      SetRgb(cr, Hex(0x6A7A84), 0.55);  // puddles with the sky in them
    else if (cover == 2)
      SetRgb(cr, Hex(0x9AA8BC), 0.5);
    else
      SetRgb(cr, Hex(0x5A4630), 0.35);
    cairo_fill(cr);
  }
}

void Shadow(cairo_t* cr) {
  // Soft: the same footprint shrinking, each pass a little darker.
  for (int i = 0; i < 5; ++i) {
    const double g = 0.35 - i * 0.07;
    const Pt a = P3(-0.5 + g, -0.15 + g, 0), b = P3(5.8 - g, -0.15 + g, 0),
             c = P3(5.8 - g, 2.4 - g, 0), d = P3(-0.5 + g, 2.4 - g, 0);
    cairo_move_to(cr, a.x, a.y + 6);
    cairo_line_to(cr, b.x, b.y + 2);
    cairo_line_to(cr, c.x, c.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.05, 0.04, 0.02, 0.14);
    cairo_fill(cr);
  }
}

// The right side of the truck, front to rear.
void Side(cairo_t* cr, int cover) {
  const Rgb hi = Shade(kBody, 1.45), lo = Shade(kBody, 0.62);
  const CoverColours c = ColoursOf(cover);
  const Rgb skyBody = Mix(hi, c.skyTop, 0.18);
  // Silhouette of the body below the glass: fenders, doors, quarter.
  SideBand(cr, 0, 5.62, 0.92, 1.22, skyBody, Shade(kBody, 1.05), 14);  // upper, catching sky
  SideBand(cr, 0, 5.62, 0.36, 0.92, Shade(kBody, 0.9), lo, 14);        // lower, ground-lit
  // The hood falls a little towards its nose.
  SidePoly(cr, {{3.9, 1.22}, {5.5, 1.18}, {5.62, 1.1}, {5.62, 1.22}});
  SetRgb(cr, Shade(kBody, 1.2));
  cairo_fill(cr);
  // The crease along the body: a light edge over a shadow.
  SideLine(cr, 0, 0.925, 5.6, 0.925, Hex(0xFFFFF0), 0.35, 1.5);
  SideLine(cr, 0, 0.9, 5.6, 0.9, Hex(0x000000), 0.35, 1.5);
  // The tan lower band between two chrome pinstripes.
  SideBand(cr, 0, 5.62, 0.46, 0.76, Shade(kBand, 1.1), Shade(kBand, 0.8), 14);
  SideLine(cr, 0, 0.77, 5.62, 0.77, kChrome, 0.9, 1.6);
  SideLine(cr, 0, 0.455, 5.62, 0.455, kChrome, 0.7, 1.2);
  // The rocker under it, in shadow.
  SideBand(cr, 0.05, 5.55, 0.34, 0.45, Shade(kBody, 0.45), Hex(0x0E1410), 8);

  // The glass house: dark trim, then the windows set into it.
  SidePoly(cr, {{0.0, 1.22}, {0.0, 1.86}, {3.5, 1.86}, {4.02, 1.22}});
  SetRgb(cr, Hex(0x121816));
  cairo_fill(cr);
  // The roof's edge and drip rail, lit from above.
  SidePoly(cr, {{0.0, 1.86}, {3.52, 1.86}, {3.48, 1.9}, {0.0, 1.9}});
  SetRgb(cr, Shade(kBody, 1.6));
  cairo_fill(cr);
  Glass(cr, {{0.1, 1.26}, {0.1, 1.79}, {1.32, 1.79}, {1.32, 1.26}}, cover, 1);
  Glass(cr, {{1.5, 1.26}, {1.5, 1.79}, {2.36, 1.79}, {2.36, 1.26}}, cover, 2);
  Glass(cr, {{2.55, 1.26}, {2.55, 1.79}, {3.42, 1.79}, {3.86, 1.26}}, cover, 3);
  // Chrome beltline under the windows.
  SideLine(cr, 0, 1.235, 3.98, 1.235, kChrome, 0.95, 2.0);
  // Roof rack: rails on stanchions above the roof.
  for (double d : {0.25, 1.7, 3.2}) {
    SidePoly(cr, {{d, 1.9}, {d + 0.08, 1.9}, {d + 0.06, 1.99}, {d - 0.02, 1.99}});
    SetRgb(cr, Hex(0x1A1C1C));
    cairo_fill(cr);
  }
  SidePoly(cr, {{0.1, 1.98}, {3.3, 1.98}, {3.3, 2.02}, {0.1, 2.02}});
  SetRgb(cr, Hex(0x202322));
  cairo_fill(cr);
  SideLine(cr, 0.1, 2.02, 3.3, 2.02, Hex(0xFFFFFF), 0.25, 1);

  // Door gaps. The front door fills its hotspot, 112..191 x 108..297.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SidePoly(cr, {{2.47, 0.4}, {2.47, 1.86}, {3.5, 1.86}, {3.74, 1.5}, {3.74, 0.4}});
  SetRgb(cr, Hex(0x0A120C), 0.9);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  MoveTo(cr, S(1.62, 1.22));
  LineTo(cr, S(1.62, 0.92));
  for (int i = 0; i <= 10; ++i) {
    const double a = M_PI * 0.45 - i * M_PI * 0.45 / 10;
    LineTo(cr,
           S(kRearAxle + (kArchR + 0.08) * std::cos(a), kWheelR + (kArchR + 0.08) * std::sin(a)));
  }
  cairo_stroke(cr);
  // The door's front edge catches the light.
  SideLine(cr, 3.72, 0.42, 3.72, 1.2, Hex(0xFFFFE8), 0.3, 1.2);
  // Door handles, the fuel door and the side mirror.
  for (double d : {2.62, 1.72}) {
    SidePoly(cr, {{d, 1.1}, {d + 0.22, 1.1}, {d + 0.22, 1.05}, {d, 1.05}});
    SetRgb(cr, kChrome);
    cairo_fill(cr);
    SidePoly(cr, {{d + 0.02, 1.065}, {d + 0.2, 1.065}, {d + 0.2, 1.05}, {d + 0.02, 1.05}});
    SetRgb(cr, Hex(0x303434));
    cairo_fill(cr);
  }
  SidePoly(cr, {{0.45, 1.12}, {0.7, 1.12}, {0.7, 0.98}, {0.45, 0.98}});
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  SidePoly(cr, {{3.72, 1.3}, {3.95, 1.26}, {4.02, 1.46}, {3.95, 1.56}, {3.74, 1.52}});
  cairo_set_source_rgba(cr, 0.06, 0.08, 0.07, 1);
  cairo_fill(cr);
  SidePoly(cr, {{3.76, 1.33}, {3.93, 1.3}, {3.98, 1.46}, {3.93, 1.52}, {3.77, 1.49}});
  SetRgb(cr, Shade(kBody, 1.15));
  cairo_fill(cr);

  // Running board under the doors.
  SidePoly(cr, {{1.55, 0.36}, {3.98, 0.36}, {3.98, 0.3}, {1.55, 0.3}});
  SetRgb(cr, Hex(0x141616));
  cairo_fill(cr);
  SideLine(cr, 1.55, 0.36, 3.98, 0.36, Hex(0x8A8E8E), 0.8, 1.2);

  WheelAndArch(cr, kRearAxle, cover);
  WheelAndArch(cr, kFrontAxle, cover);

  // The nose: bumper end and the corner of the headlight and grille.
  SidePoly(cr, {{5.45, 0.62}, {5.66, 0.62}, {5.66, 0.36}, {5.45, 0.36}});
  FillVGrad(cr, S(5.5, 0.62).y, Hex(0xE0E4E4), S(5.5, 0.36).y, Hex(0x505456));
  SidePoly(cr, {{5.5, 1.12}, {5.62, 1.1}, {5.62, 0.92}, {5.5, 0.92}});
  FillVGrad(cr, S(5.5, 1.1).y, Hex(0xFFF6D8), S(5.5, 0.92).y, Hex(0xA8A088));
  SidePoly(cr, {{5.5, 0.9}, {5.62, 0.9}, {5.62, 0.82}, {5.5, 0.82}});
  SetRgb(cr, Hex(0xE09A30));
  cairo_fill(cr);
}

// The rear face and the open bay with the gun case.
void Rear(cairo_t* cr, int cover) {
  // The rounded corner where side meets rear, then the rear face in shade.
  RearPoly(cr, {{0, 0.36}, {0, 1.9}, {2.0, 1.9}, {2.0, 0.36}});
  const Pt a = R(0, 1), b = R(2, 1);
  cairo_pattern_t* g = cairo_pattern_create_linear(a.x, 0, b.x, 0);
  const Rgb r0 = Shade(kBody, 0.92), r1 = Shade(kBody, 0.58);
  cairo_pattern_add_color_stop_rgb(g, 0, r0.r, r0.g, r0.b);
  cairo_pattern_add_color_stop_rgb(g, 1, r1.r, r1.g, r1.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RearPoly(cr, {{0, 0.36}, {0, 1.9}, {0.05, 1.9}, {0.05, 0.36}});
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.22);
  cairo_fill(cr);
  // The tan band carries round the corner.
  RearPoly(cr, {{0, 0.46}, {2.0, 0.46}, {2.0, 0.6}, {0, 0.6}});
  SetRgb(cr, Shade(kBand, 0.72));
  cairo_fill(cr);
  // The bay, hotspot 392..627 x 94..279: the opening shows the cargo space.
  const Pt o0 = R(0.1, 1.74), o1 = R(1.9, 0.62);
  cairo_rectangle(cr, o0.x, o0.y, o1.x - o0.x, o1.y - o0.y);
  SetRgb(cr, Hex(0x0C0B0A));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_rectangle(cr, o0.x, o0.y, o1.x - o0.x, o1.y - o0.y);
  cairo_clip(cr);
  // Headliner, far wall seen at a slant on the right, and the seat back.
  cairo_move_to(cr, o0.x, o0.y);
  cairo_line_to(cr, o1.x, o0.y);
  cairo_line_to(cr, o1.x - 16, o0.y + 10);
  cairo_line_to(cr, o0.x, o0.y + 10);
  cairo_close_path(cr);
  FillVGrad(cr, o0.y, Hex(0x6A6050), o0.y + 10, Hex(0x3A342C));
  cairo_move_to(cr, o1.x, o0.y);
  cairo_line_to(cr, o1.x, o1.y);
  cairo_line_to(cr, o1.x - 16, o1.y - 4);
  cairo_line_to(cr, o1.x - 16, o0.y + 10);
  cairo_close_path(cr);
  FillVGrad(cr, o0.y, Hex(0x3E3830), o1.y, Hex(0x24201A));
  cairo_rectangle(cr, o0.x, o0.y + 10, o1.x - o0.x - 16, 50);
  FillTextured(cr, Hex(0x5A4A3A), 0.08, 2, 2, 11);
  for (int k = 0; k < 5; ++k) {
    cairo_rectangle(cr, o0.x, o0.y + 18 + k * 9, o1.x - o0.x - 16, 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
  }
  // The gun case standing open against the seat: three guns on green felt.
  DropShadow(cr, 404, 150, 210, 112, 4, 4, 0.7);
  RoundRect(cr, 404, 150, 210, 112, 4);
  FillTextured(cr, Hex(0x4A2E16), 0.2, 30, 4, 6, Hex(0x26160A));
  RoundRect(cr, 409, 155, 200, 102, 3);
  FillTextured(cr, Hex(0x4E6E48), 0.07, 2, 2, 12);
  cairo_rectangle(cr, 409, 155, 200, 6);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  DrawShotgun(cr, 1, 414, 174, 192, 0.85);
  DrawShotgun(cr, 2, 414, 205, 192, 0.85);
  DrawShotgun(cr, 3, 414, 236, 192, 0.85);
  // The floor's edge and a shell box.
  cairo_rectangle(cr, o0.x, o1.y - 14, o1.x - o0.x, 14);
  FillVGrad(cr, o1.y - 14, Hex(0x2A2620), o1.y, Hex(0x4A443A));
  RoundRect(cr, 560, 262, 34, 14, 2);
  FillVGrad(cr, 262, Hex(0xC03A28), 276, Hex(0x7A2016));
  cairo_restore(cr);
  // The opening's rubber seal.
  cairo_rectangle(cr, o0.x, o0.y, o1.x - o0.x, o1.y - o0.y);
  SetRgb(cr, Hex(0x0A0C0A));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Tail lights on both corners and the high brake light.
  for (double w0 : {0.0, 1.9}) {
    RearPoly(cr, {{w0 + 0.015, 0.86}, {w0 + 0.1, 0.86}, {w0 + 0.1, 1.6}, {w0 + 0.015, 1.6}});
    const Pt t = R(w0, 1.6), u = R(w0, 0.86);
    FillVGrad(cr, t.y, Hex(0xF05040), u.y, Hex(0x801810));
    RearPoly(cr, {{w0 + 0.015, 1.1}, {w0 + 0.1, 1.1}, {w0 + 0.1, 1.18}, {w0 + 0.015, 1.18}});
    SetRgb(cr, Hex(0xF4F0E8), 0.9);
    cairo_fill(cr);
    RearPoly(cr, {{w0 + 0.03, 1.55}, {w0 + 0.05, 1.55}, {w0 + 0.05, 1.2}, {w0 + 0.03, 1.2}});
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
  }
  RearPoly(cr, {{0.85, 1.79}, {1.15, 1.79}, {1.15, 1.84}, {0.85, 1.84}});
  SetRgb(cr, Hex(0xD03020));
  cairo_fill(cr);
  // The roof's back edge, lit.
  RearPoly(cr, {{0, 1.9}, {2.0, 1.9}, {2.0, 1.87}, {0, 1.87}});
  SetRgb(cr, Shade(kBody, 1.4));
  cairo_fill(cr);

  // The lowered tailgate: a thick shelf reaching towards the player.
  auto gate = [&](double h) {
    const Pt p0 = P3(0, 0.1, h), p1 = P3(0, 1.9, h), p2 = P3(-0.42, 1.9, h), p3 = P3(-0.42, 0.1, h);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_line_to(cr, p2.x, p2.y);
    cairo_line_to(cr, p3.x, p3.y);
    cairo_close_path(cr);
  };
  gate(0.63);
  SetRgb(cr, Hex(0x2A2620));
  cairo_fill(cr);
  {
    const Pt p0 = P3(-0.42, 0.1, 0.63), p1 = P3(-0.42, 1.9, 0.63), p2 = P3(-0.42, 1.9, 0.53),
             p3 = P3(-0.42, 0.1, 0.53);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_line_to(cr, p2.x, p2.y);
    cairo_line_to(cr, p3.x, p3.y);
    cairo_close_path(cr);
    FillVGrad(cr, p0.y, Shade(kBody, 1.25), p3.y, Shade(kBody, 0.6));
    const Pt q0 = P3(-0.42, 0.1, 0.53), q1 = P3(0, 0.1, 0.53), q2 = P3(0, 0.1, 0.63);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, q2.x, q2.y);
    cairo_line_to(cr, q1.x, q1.y);
    cairo_line_to(cr, q0.x, q0.y);
    cairo_close_path(cr);
    SetRgb(cr, Shade(kBody, 0.5));
    cairo_fill(cr);
    // Support cable from the gate's corner up to the bay's edge.
    const Pt c0 = P3(-0.4, 0.12, 0.63), c1 = R(0.1, 1.05);
    cairo_move_to(cr, c0.x, c0.y);
    cairo_line_to(cr, c1.x, c1.y);
    SetRgb(cr, Hex(0x8A8E8E));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  // The chrome bumper under the gate.
  {
    const Pt p0 = P3(-0.08, -0.04, 0.46), p1 = P3(-0.08, 2.04, 0.46), p2 = P3(-0.08, 2.04, 0.33),
             p3 = P3(-0.08, -0.04, 0.33);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, p1.x, p1.y);
    cairo_line_to(cr, p2.x, p2.y);
    cairo_line_to(cr, p3.x, p3.y);
    cairo_close_path(cr);
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, p0.y, 0, p3.y);
    cairo_pattern_add_color_stop_rgb(bg, 0, 0.86, 0.87, 0.86);
    cairo_pattern_add_color_stop_rgb(bg, 0.35, 0.55, 0.57, 0.58);
    cairo_pattern_add_color_stop_rgb(bg, 0.45, 0.24, 0.25, 0.26);
    cairo_pattern_add_color_stop_rgb(bg, 1, 0.40, 0.40, 0.40);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    // Its end wrapping round the corner.
    const Pt e0 = P3(0.3, 0, 0.46), e1 = P3(0.3, 0, 0.33);
    cairo_move_to(cr, p0.x, p0.y);
    cairo_line_to(cr, e0.x, e0.y);
    cairo_line_to(cr, e1.x, e1.y);
    cairo_line_to(cr, p3.x, p3.y);
    cairo_close_path(cr);
    FillVGrad(cr, e0.y, Hex(0xC0C4C4), e1.y, Hex(0x3A3C3E));
    // Hitch receiver.
    const Pt h0 = P3(-0.1, 0.92, 0.33), h1 = P3(-0.1, 1.08, 0.24);
    cairo_rectangle(cr, h0.x, h0.y, h1.x - h0.x, h1.y - h0.y);
    SetRgb(cr, Hex(0x141414));
    cairo_fill(cr);
  }
  if (cover == 2) {
    // Snow lying along the roof and on the gate.
    RearPoly(cr, {{0, 1.9}, {2.0, 1.9}, {2.0, 1.95}, {1.0, 1.97}, {0, 1.95}});
    SetRgb(cr, Hex(0xF4F6FA));
    cairo_fill(cr);
  }
}

}  // namespace

void DrawHomeScreen(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  PaintScene(cr, 0, 0, 640, 480, Scene::kMarsh, cover, 100 + cover, 0.5);
  Ground(cr, cover);
  Shadow(cr);
  Side(cr, cover);
  Rear(cr, cover);
  if (cover == 2) {
    // Snow along the roof rail and the hood.
    SidePoly(cr, {{0.1, 2.02}, {3.3, 2.02}, {3.3, 2.05}, {0.1, 2.06}});
    SetRgb(cr, Hex(0xF4F6FA));
    cairo_fill(cr);
    SidePoly(cr, {{3.95, 1.22}, {5.5, 1.18}, {5.5, 1.23}, {3.95, 1.27}});
    cairo_fill(cr);
  }
  // Tall grass in the foreground, in front of the truck's feet.
  Reeds(cr, 0, 640, 480, 60, 80, cover, 5, true);

  // Status card pinned to a board: the game writes gun, hunter and place on it.
  RoundRect(cr, 58, 380, 230, 98, 4);
  FillTextured(cr, Hex(0x6A4424), 0.25, 40, 3, 21, Hex(0x3A2210));
  DropShadow(cr, 66, 387, 214, 86, 2, 3, 0.5);
  cairo_rectangle(cr, 66, 387, 214, 86);
  FillTextured(cr, Hex(0xF0E6CA), 0.05, 20, 20, 22);
  cairo_set_line_width(cr, 1);
  for (double ry : {409.0, 438.0, 469.0}) {
    cairo_move_to(cr, 72, ry + 0.5);
    cairo_line_to(cr, 274, ry + 0.5);
  }
  SetRgb(cr, Hex(0xB8A07A));
  cairo_stroke(cr);
  Screw(cr, 72, 392, 2.5, 0.3);
  Screw(cr, 274, 392, 2.5, 1.1);

  // Signs: exit at the left edge, and the two ways to go hunting.
  SignBoard(cr, 2, 266, 51, 33, "EXIT", -1, Hex(0xA83A24), 350);
  SignBoard(cr, 388, 418, 90, 52, "Arcade\nHunting", 0, Hex(0x4E6A8A), 480);
  SignBoard(cr, 498, 418, 137, 55, "Start\nHunting", 1, Hex(0x4E7438), 480);
  Weather(cr, 0, 0, 640, 380, cover, 31, cover == 2 ? 0.6 : 0.5);
  cv.Grain(0.03, 900 + cover);
}

}  // namespace screens
