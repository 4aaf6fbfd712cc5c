// The hunting sheets art/g1.bmp .. g3.bmp, one per shotgun: the gun seen
// over the hunter's shoulder, the tumbling shells, the retriever, the
// banners, the decoys and stubble tufts painted into the landscape, and the
// small colour sources of rain, snow, splashes and feathers.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bird_render.h"
#include "jobs.h"
#include "noise.h"
#include "sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

constexpr double kPi = 3.14159265358979323846;

void Linear(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t a, uint32_t b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, ((a >> 16) & 255) / 255.0, ((a >> 8) & 255) / 255.0,
                                   (a & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((b >> 16) & 255) / 255.0, ((b >> 8) & 255) / 255.0,
                                   (b & 255) / 255.0);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Strokes the current path dark and keeps the fill source that was set.
void Outline(cairo_t* cr, double w = 1.6) {
  cairo_pattern_t* fill = cairo_pattern_reference(cairo_get_source(cr));
  SetColour(cr, 0x14100C);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, fill);
  cairo_pattern_destroy(fill);
}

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
const Stops kMatte = {{0, 0x0C0C0E},    {0.2, 0x2E3034},  {0.4, 0x62666C},
                      {0.56, 0x3A3C42}, {0.85, 0x1A1B1E}, {1, 0x0A0A0C}};
const Stops kWalnut = {{0, 0x24110A},    {0.18, 0x5E3018}, {0.4, 0xB4743C},
                       {0.56, 0x8E5026}, {0.84, 0x4A240E}, {1, 0x1E0E06}};
const Stops kGolden = {{0, 0x2A160A},    {0.18, 0x74401C}, {0.4, 0xD6A060},
                       {0.56, 0xAE7438}, {0.84, 0x5A3012}, {1, 0x22120A}};
const Stops kSynthetic = {{0, 0x060607},    {0.2, 0x1C1D20},  {0.42, 0x4A4C52},
                          {0.58, 0x2A2B2E}, {0.86, 0x121214}, {1, 0x050506}};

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
void DrawGun(cairo_t* cr, int gun) {
  const Stops& wood = gun == 1 ? kGolden : (gun == 2 ? kWalnut : kSynthetic);
  const Stops& steel = gun == 1 ? kSilver : (gun == 2 ? kBlued : kMatte);
  // Stock.
  Profile comb = Comb();
  Shade(cr, comb, wood, 0.25, 10);
  if (gun != 3) {
    Grain(cr, comb, 11u + gun, 22, 10);
  } else {
    // The moulded stock's pebbled finish.
    Rng rng(31);
    cairo_save(cr);
    ProfilePath(cr, comb, 10);
    cairo_clip(cr);
    for (int i = 0; i < 260; ++i) {
      cairo_arc(cr, rng.Range(0, 140), rng.Range(128, 180), 0.7, 0, 2 * kPi);
      SetColour(cr, i % 2 ? 0x000000 : 0x6A6C70, 0.35);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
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
    if (gun == 1) {
      Grain(cr, fore, 41u, 12, 4);
      Checkering(cr, fore, 62, 90, 2.5);
    } else {
      Checkering(cr, fore, 60, 92, 2.0);  // moulded grip panels
    }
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

// The pump's slide pulled back towards the receiver, laid over the gun while
// a shell is ejected.
void DrawPumpSlide(cairo_t* cr) {
  Slide(cr, 70);
}

// A shotgun shell turning end over end: red hull, brass head.
void DrawShell(cairo_t* cr, int frame) {
  cairo_translate(cr, 35, 31);
  cairo_rotate(cr, frame * kPi / 3.5 + 0.3);
  const double len = 34, r = 7.5;
  // Hull.
  cairo_rectangle(cr, -len / 2, -r, len * 0.7, 2 * r);
  Linear(cr, 0, -r, 0, r, 0xE04A3A, 0x7A1A12);
  Outline(cr, 1.4);
  cairo_fill(cr);
  // Brass head.
  cairo_rectangle(cr, -len / 2 + len * 0.7, -r - 0.5, len * 0.3, 2 * r + 1);
  Linear(cr, 0, -r, 0, r, 0xF4D878, 0x8A6A20);
  Outline(cr, 1.4);
  cairo_fill(cr);
  // Crimp at the mouth.
  SetColour(cr, 0x5A120C);
  cairo_set_line_width(cr, 1);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, -len / 2 + 1, i * 2.6);
    cairo_line_to(cr, -len / 2 + 4, i * 2.6);
  }
  cairo_stroke(cr);
}

// The black retriever beside the blind, its head and shoulders over the
// bottom of the view. Pose 0..4 waiting, 5 back with a bird.
void DrawDog(cairo_t* cr, int pose) {
  const uint32_t coat = 0x1C1A1C, sheen = 0x4A4E5A;
  double tilt = 0, headDx = 0, headDy = 0;
  bool tongue = false, earUp = false, lookBack = false;
  switch (pose) {
    case 0:
      break;
    case 1:
      headDx = 6;
      headDy = -4;
      earUp = true;
      break;  // sent out: eager
    case 2:
      tongue = true;
      break;
    case 3:
      headDy = 5;
      tilt = 0.12;
      break;
    case 4:
      lookBack = true;
      break;
    default:
      headDy = -2;
      break;
  }
  // Body: sitting, seen from the side, facing left.
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, tilt);
  cairo_translate(cr, -50, -50);
  auto shape = [&](auto&& path, uint32_t c) {
    path();
    cairo_pattern_t* p = cairo_pattern_create_linear(20, 20, 80, 100);
    cairo_pattern_add_color_stop_rgb(p, 0, ((sheen >> 16) & 255) / 255.0,
                                     ((sheen >> 8) & 255) / 255.0, (sheen & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 0.45, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                     (c & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.03, 0.04);
    SetColour(cr, 0x050505);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  // Chest and back down to the bottom edge.
  shape(
      [&] {
        cairo_move_to(cr, 30, 100);
        cairo_curve_to(cr, 26, 80, 30, 56, 44, 46);
        cairo_curve_to(cr, 60, 40, 82, 56, 90, 100);
        cairo_close_path(cr);
      },
      coat);
  // The glossy coat catching the light along the back and shoulder.
  cairo_move_to(cr, 50, 50);
  cairo_curve_to(cr, 62, 48, 76, 60, 82, 84);
  SetColour(cr, 0x5A6272, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The front leg's edge.
  cairo_move_to(cr, 46, 80);
  cairo_curve_to(cr, 47, 88, 46, 94, 46, 100);
  SetColour(cr, 0x000000, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Head with the muzzle and the ear.
  double hx = 40 + headDx, hy = 36 + headDy;
  shape(
      [&] {
        cairo_move_to(cr, hx + 14, hy - 12);
        cairo_curve_to(cr, hx + 4, hy - 16, hx - 8, hy - 12, hx - 10, hy - 4);
        cairo_line_to(cr, hx - 24, hy - 1);
        cairo_curve_to(cr, hx - 28, hy + 2, hx - 27, hy + 9, hx - 22, hy + 10);
        cairo_line_to(cr, hx - 6, hy + 12);
        cairo_curve_to(cr, hx + 6, hy + 20, hx + 18, hy + 10, hx + 20, hy);
        cairo_curve_to(cr, hx + 21, hy - 6, hx + 18, hy - 10, hx + 14, hy - 12);
        cairo_close_path(cr);
      },
      coat);
  if (lookBack) {
    // Glancing back towards the hunter: the eye on the far side shows.
    cairo_arc(cr, hx + 2, hy - 4, 1.8, 0, 2 * kPi);
  } else {
    cairo_arc(cr, hx - 6, hy - 5, 1.8, 0, 2 * kPi);
  }
  SetColour(cr, 0x6A4A1A);
  cairo_fill(cr);
  // Nose.
  cairo_arc(cr, hx - 25, hy + 1, 2.4, 0, 2 * kPi);
  SetColour(cr, 0x080808);
  cairo_fill(cr);
  // Ear.
  shape(
      [&] {
        double ey = earUp ? -4 : 0;
        cairo_move_to(cr, hx + 6, hy - 10 + ey);
        cairo_curve_to(cr, hx + 16, hy - 10 + ey, hx + 16, hy + 6, hx + 10, hy + 10);
        cairo_curve_to(cr, hx + 6, hy + 6, hx + 4, hy - 2, hx + 6, hy - 10 + ey);
        cairo_close_path(cr);
      },
      0x121012);
  if (tongue) {
    cairo_move_to(cr, hx - 16, hy + 10);
    cairo_curve_to(cr, hx - 16, hy + 18, hx - 10, hy + 18, hx - 10, hy + 11);
    SetColour(cr, 0xD0506A);
    cairo_fill(cr);
  }
  // Collar.
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xC83A1E);
  cairo_move_to(cr, hx + 4, hy + 14);
  cairo_curve_to(cr, hx + 12, hy + 18, hx + 20, hy + 16, hx + 24, hy + 10);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (pose == 5) {
    // A drake mallard carried in the mouth.
    DrawBird(cr, 1, kDrake, 10, 0, hx - 40, hy - 16, 52);
  }
}

// A wooden decoy afloat. The bird rides with a third of the cell under the
// waterline; the landscape paints its reflection there.
void DrawDecoy(cairo_t* cr, int kind, int frame) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 64, 44);
  cairo_clip(cr);
  // Frame 1 faces the hunter; the others swing on their anchor lines.
  static const double kOffsetX[4] = {-2, 0, 2, -1};
  if (frame == 1) {
    cairo_translate(cr, 32, 30);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -32, -30);
  }
  DrawStandingBird(cr, 1, kind == 0 ? kDrake : kHen, kOffsetX[frame] - 2, -4 + (frame % 2), 68);
  cairo_restore(cr);
}

// Stubble tufts set over a decoy in the field so it sits among the stalks.
void DrawStubble(cairo_t* cr, int variant) {
  Rng rng(900u + variant);
  int stalks = 5 + variant % 3;
  for (int i = 0; i < stalks; ++i) {
    double x = 6 + rng.Range(0, 23);
    double top = rng.Range(8, 30);
    double lean = rng.Range(-5, 5);
    uint32_t c = MixColour(0xD8B868, 0x9A7A3A, rng.Uniform());
    cairo_move_to(cr, x, 54);
    cairo_curve_to(cr, x + lean * 0.3, 40, x + lean * 0.8, top + 8, x + lean, top);
    SetColour(cr, 0x2A1E0E);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // A broken leaf or two.
  for (int i = 0; i < 2; ++i) {
    double x = rng.Range(8, 26), y = rng.Range(28, 44);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 6, y - 4, x + 10, y - 2, x + 13, y + 3);
    SetColour(cr, 0x2A1E0E);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetColour(cr, 0xC8A858);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void DrawBanner(Image& sheet, int y, const char* words) {
  Canvas c(kBannerW, kBannerH);
  cairo_t* cr = c.cr();
  Linear(cr, 0, 0, 0, kBannerH, 0x6A5030, 0x2A1C10);
  cairo_paint(cr);
  // Bevel: light upper-left edge, dark lower-right.
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xC8A870);
  cairo_move_to(cr, 1, kBannerH - 1);
  cairo_line_to(cr, 1, 1);
  cairo_line_to(cr, kBannerW - 1, 1);
  cairo_stroke(cr);
  SetColour(cr, 0x140C06);
  cairo_move_to(cr, kBannerW - 1, 1);
  cairo_line_to(cr, kBannerW - 1, kBannerH - 1);
  cairo_line_to(cr, 1, kBannerH - 1);
  cairo_stroke(cr);
  DrawCaption(cr, words, "DejaVu Serif Bold", 20, kBannerW / 2.0, kBannerH / 2.0, 0xF4E4B0,
              0x1A1008, 3);
  sheet.Paste(c.Flatten(0x000000), kBannerX, y);
}

void DrawParticleSources(Image& sheet) {
  // Rain: a pale streak, fainter at its top.
  for (int i = 0; i < kRainLen; ++i)
    sheet.at(kRainX, kRainY + i) = MixColour(0x8A98A8, 0xD8E2EA, std::min(1.0, i / 40.0));
  // Snow: a soft white flake of any size up to 8 x 8.
  for (int y = 0; y < kSnowSize; ++y)
    for (int x = 0; x < kSnowSize; ++x)
      sheet.at(kSnowX + x, kSnowY + y) = (x + y) % 5 == 4 ? 0xE0E8F0 : 0xF8FAFC;
  // Splash: from white foam to the grey-green of falling water.
  for (int r = 0; r < kSplashRows; ++r) {
    double t = std::clamp((r - 2) / 100.0, 0.0, 1.0);
    uint32_t c = MixColour(0xF8FCFF, 0x7A9AA8, t * t * 0.7 + t * 0.3);
    for (int x = 0; x < kSplashW; ++x) sheet.at(kSplashX + x, kSplashY + r) = c;
  }
}

// Every few pixels of the second drake decoy's breast hold feather browns,
// so the puff of a hit bird flickers in its colours.
void PaintFeathers(Image& pic, Image& mask) {
  for (int y = 0; y < kFeatherSpan; ++y)
    for (int x = 0; x < kFeatherSpan; ++x) {
      float n = Hash2(x, y, 4242u);
      uint32_t c = n < 0.33f ? 0x6A4A2A : (n < 0.66f ? 0x8A6A44 : 0xB89A6A);
      pic.at(kFeatherX + x, kFeatherY + y) = c;
      mask.at(kFeatherX + x, kFeatherY + y + kDrakeDecoyMaskY - kDrakeDecoyY) = 0x000000;
    }
}

template <typename F>
void Sprite(Image& sheet, int w, int h, int px, int py, int mx, int my, F&& draw) {
  Canvas c(w, h);
  draw(c.cr());
  c.ToSprite(sheet, px, py, sheet, mx, my);
}

}  // namespace

Image GunSheet(int gun) {
  Image sheet(kGunSheetW, kGunSheetH, 0);
  // Masks start white (nothing drawn there); every sprite writes its own.
  sheet.FillRect(0, kShellMaskY, kShellW * kShellFrames, kShellH, 0xFFFFFF);
  for (int f = 0; f < kShellFrames; ++f)
    Sprite(sheet, kShellW, kShellH, f * kShellW, 0, f * kShellW, kShellMaskY,
           [f](cairo_t* cr) { DrawShell(cr, f); });
  Sprite(sheet, kGunW, kGunH, kGunX, kGunY, kGunMaskX, kGunY,
         [gun](cairo_t* cr) { DrawGun(cr, gun); });
  for (int kind : {0, 32})
    for (int f = 0; f < 4; ++f)
      Sprite(sheet, kDecoyCell, kDecoyCell, f * kDecoyCell, kDrakeDecoyY + 4 * kind, f * kDecoyCell,
             kDrakeDecoyMaskY + 4 * kind, [kind, f](cairo_t* cr) { DrawDecoy(cr, kind, f); });
  PaintFeathers(sheet, sheet);
  DrawBanner(sheet, kRetrieveBannerY, "Retrieving");
  DrawBanner(sheet, kReloadBannerY, "Reloading");
  for (int p = 0; p < kDogPoses; ++p)
    Sprite(sheet, kDogCell, kDogCell, p * kDogCell, kDogY, p * kDogCell, kDogMaskY,
           [p](cairo_t* cr) { DrawDog(cr, p); });
  for (int r = 0; r < kFieldPictures; ++r)
    Sprite(sheet, kFieldW, kFieldH, r * kFieldW, kFieldY, r * kFieldW, kFieldMaskY,
           [r](cairo_t* cr) { DrawStubble(cr, r); });
  Sprite(sheet, kGunW, kGunH, kPumpX, kPumpY, kPumpMaskX, kPumpY,
         [](cairo_t* cr) { DrawPumpSlide(cr); });
  DrawParticleSources(sheet);
  return sheet;
}

void AddGunSheetJobs(std::vector<Job>& jobs, const Paths& paths) {
  for (int g = 1; g <= 3; ++g) {
    std::string name = "g" + std::to_string(g) + ".bmp";
    jobs.push_back({name, [paths, g, name] { WriteBmp(paths.Art(name), GunSheet(g)); }});
  }
}

}  // namespace rw::art
