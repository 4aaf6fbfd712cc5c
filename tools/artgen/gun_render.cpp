// SPDX-License-Identifier: GPL-3.0-or-later
// The raised shotgun as the hunter sees it over the rib, shared by the gun
// sheets and the help pages, so the gun on a page is the gun of the hunt.
#include "gun_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "paint.h"

namespace rw::art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A small seeded generator for the grain (splitmix64), the same on every build.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  double Range(double lo, double hi) {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + (hi - lo) * double(z >> 11) / double(1ull << 53);
  }

 private:
  uint64_t state_;
};

// How light falls across a round or flat part seen from behind: colours
// from its left edge (t 0) to its right edge (t 1). The sky lights the top,
// so the middle catches a pale highlight left of centre and the sides fall
// away into shadow.
struct Stop {
  double t;
  uint32_t colour;
};
using Stops = std::vector<Stop>;

uint32_t At(const Stops& s, double t) {
  if (t <= s.front().t) return s.front().colour;
  for (size_t i = 1; i < s.size(); ++i)
    if (t <= s[i].t)
      return MixColour(s[i - 1].colour, s[i].colour, (t - s[i - 1].t) / (s[i].t - s[i - 1].t));
  return s.back().colour;
}

const Stops kBlued = {{0, 0x08090C},    {0.14, 0x262C36}, {0.3, 0x9AAAC0}, {0.4, 0x6A7890},
                      {0.56, 0x34404E}, {0.8, 0x161A20},  {1, 0x060708}};
const Stops kSilver = {{0, 0x2E2E30},    {0.18, 0x8E9092}, {0.38, 0xF4F6F8},
                       {0.54, 0xB4B6B8}, {0.84, 0x5E6062}, {1, 0x222224}};
const Stops kMatte = {{0, 0x0C0C0E},    {0.2, 0x363A40},  {0.4, 0x8A9098},
                      {0.56, 0x4A4E56}, {0.85, 0x1A1B1E}, {1, 0x0A0A0C}};
const Stops kWalnut = {{0, 0x24110A},    {0.18, 0x5E3018}, {0.4, 0xB4743C},
                       {0.56, 0x8E5026}, {0.84, 0x4A240E}, {1, 0x1E0E06}};
const Stops kGolden = {{0, 0x2A160A},    {0.18, 0x74401C}, {0.4, 0xD6A060},
                       {0.56, 0xAE7438}, {0.84, 0x5A3012}, {1, 0x22120A}};
// The automatic's walnut, stained darker, as the gun case shows it.
const Stops kDarkWalnut = {{0, 0x1A0C06},    {0.18, 0x4A2412}, {0.4, 0x945A2C},
                           {0.56, 0x6E3C1C}, {0.84, 0x3A1A0A}, {1, 0x160A04}};

// A part of the gun as its outline: half its width at each row, about the
// centre line x 70. Built from a few (y, half width) points joined smoothly.
struct Profile {
  std::vector<std::pair<double, double>> pts;
  double HalfW(double y) const {
    if (y <= pts.front().first) return pts.front().second;
    for (size_t i = 1; i < pts.size(); ++i)
      if (y <= pts[i].first) {
        double t = (y - pts[i - 1].first) / (pts[i].first - pts[i - 1].first);
        t = t * t * (3 - 2 * t) * 0.5 + t * 0.5;  // eased, so the joins bend
        return pts[i - 1].second + (pts[i].second - pts[i - 1].second) * t;
      }
    return pts.back().second;
  }
  double top() const { return pts.front().first; }
  double bottom() const { return pts.back().first; }
};

constexpr double kCx = 70;

void ProfilePath(cairo_t* cr, const Profile& p, double roundTop = 0) {
  cairo_new_path(cr);
  const double y0 = p.top(), y1 = p.bottom();
  // A rounded top (the comb, the muzzle) bulges above the first row.
  double w0 = p.HalfW(y0);
  cairo_move_to(cr, kCx - w0, y0);
  if (roundTop > 0)
    cairo_curve_to(cr, kCx - w0, y0 - roundTop, kCx + w0, y0 - roundTop, kCx + w0, y0);
  else
    cairo_line_to(cr, kCx + w0, y0);
  for (double y = y0; y <= y1 + 1e-6; y += 1) cairo_line_to(cr, kCx + p.HalfW(y), y);
  for (double y = y1; y >= y0 - 1e-6; y -= 1) cairo_line_to(cr, kCx - p.HalfW(y), y);
  cairo_close_path(cr);
}

// Fills the part with its light across and a darkening `fall` towards the
// bottom (the near end, in the shadow of the hunter's own head).
void Shade(cairo_t* cr, const Profile& p, const Stops& across, double fall = 0.0,
           double roundTop = 0) {
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  const int strips = 16;
  const double y0 = p.top() - roundTop, y1 = p.bottom();
  const int rows = std::max(1, int((y1 - y0) / 6));
  for (int r = 0; r < rows; ++r) {
    double ya = y0 + (y1 - y0) * r / rows, yb = y0 + (y1 - y0) * (r + 1) / rows;
    double wa = p.HalfW(ya) + 1, wb = p.HalfW(yb) + 1;
    double ka = 1.0 - fall * (ya - y0) / (y1 - y0), kb = 1.0 - fall * (yb - y0) / (y1 - y0);
    for (int i = 0; i < strips; ++i) {
      double ta = double(i) / strips, tb = double(i + 1) / strips;
      auto corner = [&](double x, double y, double t, double k) {
        uint32_t c = ScaleColour(At(across, t), k);
        return std::array<double, 5>{x, y, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                     (c & 255) / 255.0};
      };
      std::array<std::array<double, 5>, 4> q = {
          corner(kCx - wa + 2 * wa * ta, ya, ta, ka), corner(kCx - wa + 2 * wa * tb, ya, tb, ka),
          corner(kCx - wb + 2 * wb * tb, yb, tb, kb), corner(kCx - wb + 2 * wb * ta, yb, ta, kb)};
      cairo_mesh_pattern_begin_patch(mesh);
      cairo_mesh_pattern_move_to(mesh, q[0][0], q[0][1]);
      for (int c = 1; c < 4; ++c) cairo_mesh_pattern_line_to(mesh, q[c][0], q[c][1]);
      for (int c = 0; c < 4; ++c)
        cairo_mesh_pattern_set_corner_color_rgb(mesh, c, q[c][2], q[c][3], q[c][4]);
      cairo_mesh_pattern_end_patch(mesh);
    }
  }
  ProfilePath(cr, p, roundTop);
  cairo_set_source(cr, mesh);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(mesh);
  SetColour(cr, 0x0A0806);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Grain running along the wood, bending with the part's outline.
void Grain(cairo_t* cr, const Profile& p, uint32_t seed, int lines, double roundTop = 0) {
  Rng rng(seed);
  cairo_save(cr);
  ProfilePath(cr, p, roundTop);
  cairo_clip(cr);
  for (int i = 0; i < lines; ++i) {
    double t = rng.Range(0.04, 0.96), wob = rng.Range(-0.06, 0.06);
    double phase = rng.Range(0, 6.28), freq = rng.Range(0.04, 0.12);
    cairo_new_path(cr);
    for (double y = p.top() - roundTop; y <= p.bottom(); y += 2) {
      double tt = t + wob * std::sin(y * freq + phase);
      double x = kCx - p.HalfW(y) + 2 * p.HalfW(y) * tt;
      if (y == p.top() - roundTop)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    SetColour(cr, i % 3 ? 0x1E0C04 : 0xE0A868, i % 3 ? 0.35 : 0.18);
    cairo_set_line_width(cr, rng.Range(0.5, 1.2));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Diamond checkering cut into the grip of the wood between two rows.
void Checkering(cairo_t* cr, const Profile& p, double y0, double y1, double inset) {
  cairo_save(cr);
  cairo_new_path(cr);
  for (double y = y0; y <= y1; y += 1) cairo_line_to(cr, kCx - p.HalfW(y) + inset, y);
  for (double y = y1; y >= y0; y -= 1) cairo_line_to(cr, kCx + p.HalfW(y) - inset, y);
  cairo_close_path(cr);
  cairo_clip(cr);
  SetColour(cr, 0x140804, 0.5);
  cairo_set_line_width(cr, 0.6);
  for (double d = -200; d < 200; d += 2.6) {
    cairo_move_to(cr, kCx + d, y0);
    cairo_line_to(cr, kCx + d + (y1 - y0) * 0.7, y1);
    cairo_move_to(cr, kCx + d, y0);
    cairo_line_to(cr, kCx + d - (y1 - y0) * 0.7, y1);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The ventilated rib along the barrel's top: a flat, finely serrated strip
// with its two lit edges, from the muzzle back to the breech.
void Rib(cairo_t* cr, double y0, double y1, double w0, double w1, uint32_t base) {
  Profile rib{{{y0, w0 / 2}, {y1, w1 / 2}}};
  ProfilePath(cr, rib);
  SetColour(cr, base);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.6);
  SetColour(cr, 0x000000, 0.45);
  for (double y = y0 + 2; y < y1; y += 2.2) {
    double w = rib.HalfW(y);
    cairo_move_to(cr, kCx - w, y);
    cairo_line_to(cr, kCx + w, y);
  }
  cairo_stroke(cr);
  SetColour(cr, 0xDCE6F0, 0.9);
  cairo_set_line_width(cr, 0.8);
  cairo_move_to(cr, kCx - w0 / 2, y0);
  cairo_line_to(cr, kCx - w1 / 2, y1);
  cairo_stroke(cr);
}

void Bead(cairo_t* cr, double y, double r, uint32_t colour) {
  cairo_arc(cr, kCx, y, r, 0, 2 * kPi);
  SetColour(cr, 0x0A0806);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(kCx - r * 0.35, y - r * 0.4, 0, kCx, y, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.96);
  uint32_t c = colour;
  cairo_pattern_add_color_stop_rgb(g, 0.5, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                   (c & 255) / 255.0);
  c = ScaleColour(colour, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 1, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                   (c & 255) / 255.0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The stock's comb at the bottom of the cell: the nearest and widest thing,
// its rounded top lit by the sky.
Profile Comb() {
  return Profile{{{140, 26}, {152, 40}, {166, 54}, {180, 62}}};
}

// The pump's ribbed slide, at `y0` (forward) or pulled back.
void Slide(cairo_t* cr, double y0) {
  Profile slide{{{y0, 15}, {y0 + 14, 18}, {y0 + 40, 23}, {y0 + 46, 22}}};
  Shade(cr, slide, kWalnut, 0.1, 3);
  Grain(cr, slide, 71u, 10, 3);
  // The grooves around the slide, where the left hand grips it.
  cairo_save(cr);
  ProfilePath(cr, slide, 3);
  cairo_clip(cr);
  for (double y = y0 + 4; y < y0 + 44; y += 4.5) {
    double w = slide.HalfW(y);
    cairo_move_to(cr, kCx - w, y);
    cairo_curve_to(cr, kCx - w * 0.5, y - 1.6, kCx + w * 0.5, y - 1.6, kCx + w, y);
    SetColour(cr, 0x1A0A04, 0.85);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, kCx - w, y + 1.3);
    cairo_curve_to(cr, kCx - w * 0.5, y - 0.3, kCx + w * 0.5, y - 0.3, kCx + w, y + 1.3);
    SetColour(cr, 0xE0A060, 0.35);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The gun seen from behind as the hunter shoulders it: the bead at the top
// centre of its 140 x 180 cell (where the shot goes), the barrels running
// back to the receiver, the fore-end's wood either side of them, and the
// stock's comb across the bottom. 1 over-and-under, 2 pump, 3 automatic.
}  // namespace

void DrawRaisedGun(cairo_t* cr, int gun) {
  const Stops& wood = gun == 1 ? kGolden : (gun == 2 ? kWalnut : kDarkWalnut);
  const Stops& steel = gun == 1 ? kSilver : (gun == 2 ? kBlued : kMatte);
  // Stock.
  Profile comb = Comb();
  Shade(cr, comb, wood, 0.25, 10);
  Grain(cr, comb, 11u + gun, 22, 10);
  // The receiver, from the breech back to the stock's head.
  Profile receiver{{{98, 17}, {112, 20}, {134, 26}, {142, 27}}};
  Shade(cr, receiver, steel, 0.15);
  if (gun == 1) {
    // Scroll engraving on the action, and the top lever swung to the right.
    cairo_save(cr);
    ProfilePath(cr, receiver);
    cairo_clip(cr);
    SetColour(cr, 0x3A3A3C, 0.7);
    cairo_set_line_width(cr, 0.6);
    for (int i = 0; i < 6; ++i) {
      double x = kCx + (i % 2 ? 10 : -12) + (i / 2) * 2, y = 108 + (i / 2) * 10;
      cairo_arc(cr, x, y, 3.2, 0.2, 1.8 * kPi);
      cairo_stroke(cr);
      cairo_arc(cr, x + 2, y + 1, 1.5, 0, 1.6 * kPi);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_move_to(cr, kCx - 3, 124);
    cairo_curve_to(cr, kCx + 6, 122, kCx + 16, 126, kCx + 22, 132);
    cairo_line_to(cr, kCx + 18, 136);
    cairo_curve_to(cr, kCx + 12, 130, kCx + 4, 130, kCx - 3, 131);
    cairo_close_path(cr);
    Linear(cr, kCx, 122, kCx, 136, 0xE8EAEC, 0x5A5C5E);
    Outline(cr, 1.1);
    cairo_fill(cr);
  } else if (gun == 2) {
    // The ejection port on the right side of the receiver.
    cairo_rectangle(cr, kCx + 9, 104, 8, 20);
    SetColour(cr, 0x030304);
    cairo_fill_preserve(cr);
    SetColour(cr, 0x6A7888, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  } else {
    // The bolt handle standing out of the right side, bright steel.
    cairo_rectangle(cr, kCx + 11, 108, 7, 14);
    SetColour(cr, 0x050506);
    cairo_fill(cr);
    cairo_move_to(cr, kCx + 14, 112);
    cairo_line_to(cr, kCx + 30, 110);
    cairo_line_to(cr, kCx + 30, 118);
    cairo_line_to(cr, kCx + 14, 118);
    cairo_close_path(cr);
    Linear(cr, 0, 110, 0, 118, 0xE4E8EC, 0x5A5E64);
    Outline(cr, 1.0);
    cairo_fill(cr);
    cairo_arc(cr, kCx + 31, 114, 4.2, 0, 2 * kPi);
    Linear(cr, 0, 110, 0, 118, 0xF0F2F4, 0x6A6E74);
    Outline(cr, 1.0);
    cairo_fill(cr);
  }
  // The safety on the top tang, behind the breech.
  cairo_rectangle(cr, kCx - 3.5, 134, 7, 5);
  SetColour(cr, gun == 1 ? 0x3A3A3C : 0xB8BCC0);
  cairo_fill(cr);

  // The fore-end, either side of the barrel(s) ahead of the receiver.
  if (gun == 2) {
    Profile tube{{{30, 5}, {96, 12}}};
    Shade(cr, tube, steel, 0.1);
    Slide(cr, 52);
  } else {
    Profile fore{{{44, 12}, {58, 17}, {90, 21}, {100, 20}}};
    Shade(cr, fore, wood, 0.1, 4);
    Grain(cr, fore, 41u + gun, 12, 4);
    Checkering(cr, fore, gun == 1 ? 62 : 58, gun == 1 ? 90 : 94, gun == 1 ? 2.5 : 2.0);
  }

  // Barrels: the bead end far and narrow, the breech near and wide.
  if (gun == 1) {
    // The lower barrel shows at both sides of the upper one.
    Profile lower{{{10, 4.2}, {100, 11}}};
    Shade(cr, lower, kBlued, 0.05);
    Profile upper{{{6, 3.6}, {101, 9.5}}};
    Shade(cr, upper, kBlued, 0.05, 1.5);
    Rib(cr, 6, 100, 2.6, 6.5, 0x4A5462);
    Bead(cr, 52, 1.4, 0xE8E0C8);   // the mid-bead
    Bead(cr, 4.4, 2.4, 0xF2EAD0);  // ivory
  } else {
    Profile barrel{{{5, 3.8}, {98, 10}}};
    Shade(cr, barrel, gun == 2 ? kBlued : kMatte, 0.05, 1.5);
    Rib(cr, 5, 97, 2.8, 7, gun == 2 ? 0x4A5462 : 0x46484C);
    if (gun == 2)
      Bead(cr, 4.2, 2.3, 0xE8C060);  // brass
    else
      Bead(cr, 4.2, 2.5, 0xF04020);  // a bright red fibre sight
  }
}

void DrawPumpSlideBack(cairo_t* cr) {
  Slide(cr, 70);
}

}  // namespace rw::art
