// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting landscapes media/terrain/l<location><blind><cover>.bmp and the
// arcade landscapes a1, a2: 2400 x 800 panoramas painted in layers (sky and
// clouds, hazy far shore, tree line, the water or stubble before the blind,
// reeds and tufts), each blind its own view of its place, each ground cover
// a variation of the same autumn palette.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "jobs.h"
#include "noise.h"
#include "tables/sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

constexpr int W = kLandscapeW, H = kLandscapeH;

struct Look {
  uint32_t skyTop, skyHorizon, cloudLit, cloudShade;
  double cloudCover;  // 0 clear .. 1 overcast
  uint32_t haze, trees, treesLit, ground, groundFar, groundRow, water, waterDeep;
  uint32_t reed, reedDark, cattail, bank;
  bool snow;
};

Look LookFor(int cover, bool sunrise) {
  Look l{};
  switch (cover) {
    case 1:  // wet: overcast grey-blue, darker and saturated below
      l = {0x5E6C7E, 0xA8B0B4, 0xB8BEC4, 0x6A7480, 0.85,     0x6A7680, 0x2A3828, 0x44543A, 0x6A5A34,
           0x7E7050, 0x4A3C24, 0x3E5C6A, 0x243E4C, 0x5E6E2E, 0x3A4618, 0x4A2E18, 0x4A3C26, false};
      break;
    case 2:  // snowy: pale grey sky, white ground, dark tree lines
      l = {0x9AA6B4, 0xDCDEE0, 0xECEEF0, 0xA8AEB6, 0.6,      0x98A0A8, 0x262C26, 0x3E463C, 0xEEF2F6,
           0xD8DEE6, 0x9098A8, 0x3E5666, 0x283C4A, 0xA89A7A, 0x6A5E48, 0x5A3E24, 0xE4E8EE, true};
      break;
    default:  // dry: golden, blue-skied
      l = {0x6E9CC8, 0xE8E0C8, 0xFAF6EE, 0xB8BCC8, 0.35,     0x8A9AA0, 0x4A5634, 0x6E7B3A, 0xC8A860,
           0xC0A878, 0x8A6E3A, 0x4A6A7A, 0x34505E, 0xC8A860, 0x8A7A3A, 0x6B4A2B, 0x8A7048, false};
      break;
  }
  if (sunrise) {
    l.skyTop = 0x4A6A9A;
    l.skyHorizon = 0xF0B878;
    l.cloudLit = 0xF8C8A0;
    l.cloudShade = 0x8A6A80;
    l.cloudCover = 0.45;
    l.haze = 0x9A8A90;
  }
  return l;
}

double Smoothstep(double a, double b, double x) {
  double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The place as one blind sees it: cover-independent, so a place keeps its
// shape from a dry to a snowy day.
struct Scene {
  int location;  // 1 pass, 2 field, 3 pothole, 4 big water
  int blind;
  uint32_t seed;
  double horizon;
  double vanishX;
  std::vector<double> treeTop;                    // y of the tree line's top, per column
  std::vector<double> shore;                      // y where the water (or near ground) begins
  std::vector<std::pair<double, double>> points;  // marsh points: centre x, reach
  bool water;
};

Scene MakeScene(int location, int blind, bool arcade) {
  Scene s;
  s.location = location;
  s.blind = blind;
  s.seed = uint32_t((arcade ? 900 : 0) + location * 37 + blind * 11);
  Rng rng(s.seed);
  s.horizon = 604 + rng.Range(0, 44);
  if (location == 4) s.horizon = 612 + rng.Range(0, 30);
  if (location == 3) s.horizon = 600 + rng.Range(0, 28);
  s.vanishX = rng.Range(500, 1900);
  s.water = location != 2;
  s.treeTop.resize(W);
  s.shore.resize(W);
  double treeScale = location == 4 ? 0.18 : (location == 3 ? 1.0 : 0.8);
  double gapPhase = rng.Range(0, 100);
  for (int x = 0; x < W; ++x) {
    double big = Fbm1(x / 260.0f + float(gapPhase), s.seed + 1, 3);
    double crowns = Fbm1(x / 22.0f, s.seed + 2, 3);
    // Single crowns: a round bump every few pixels, taller trees here and there.
    double crown = std::fabs(std::sin(x / (5.0 + 3.0 * Fbm1(x / 50.0f, s.seed + 4, 2))));
    double h = (18 + 70 * Smoothstep(0.3, 0.75, big)) * treeScale + 10 * crowns +
               (4 + 5 * treeScale) * std::sqrt(crown);
    s.treeTop[x] = s.horizon - h;
  }
  // Shore line of the water or the near edge of the far ground.
  double bendX = rng.Range(300, 2100), bendW = rng.Range(300, 700), bendH = rng.Range(-10, 34);
  for (int x = 0; x < W; ++x) {
    double bump = std::exp(-std::pow((x - bendX) / bendW, 2));
    double wob = 6 * (Fbm1(x / 120.0f, s.seed + 3, 3) - 0.5);
    double base = location == 3 ? 16 : (location == 4 ? 3 : 10);
    s.shore[x] = s.horizon + base + bendH * bump * (location == 4 ? 0.2 : 1.0) + wob;
    // Downed birds lie from row 652 on: that must already be water.
    s.shore[x] = std::min(s.shore[x], 648.0);
  }
  if (location == 1) {
    // Marsh points reaching out into the flyway from the sides.
    // Blind 1 looks along the levee; 2 at one big point; 3 down a channel
    // between two near points; 4 over flooded timber.
    if (blind == 2) {
      s.points.push_back({rng.Range(900, 1500), 150});
    } else if (blind == 3) {
      s.points.push_back({rng.Range(200, 500), 130});
      s.points.push_back({rng.Range(1900, 2200), 130});
    } else {
      for (int i = 0; i < 3; ++i) s.points.push_back({rng.Range(100, 2300), rng.Range(40, 90)});
    }
  }
  return s;
}

// One sample of the sky at (x, y): clouds from domain-warped noise, lit from
// the upper left. Overcast days are one soft deck of light and dark masses
// with no hard edges; fair days have separate rounded clouds.
uint32_t SkyAt(double x, double y, const Scene& sc, const Look& l) {
  const double t = std::pow(std::clamp(y / sc.horizon, 0.0, 1.0), 1.6);
  const uint32_t base = MixColour(l.skyTop, l.skyHorizon, t);
  // Clouds flatten a little towards the horizon, as a ceiling does.
  const float flat = float(1.0 + 1.3 * t);
  const float fx = float(x / 380.0), fy = float(y * flat / 190.0);
  const float wx = Fbm(fx * 0.6f, fy * 0.6f, sc.seed + 11, 3) - 0.5f;
  const float wy = Fbm(fx * 0.6f + 5.2f, fy * 0.6f + 1.3f, sc.seed + 12, 3) - 0.5f;
  const float ux = fx + wx * 0.9f, uy = fy + wy * 0.9f;
  const float n = Fbm(ux, uy, sc.seed + 10, 5);
  // Lit from the upper left: compare with the density a little up and left.
  const float lit = Fbm(ux - 0.03f, uy - 0.07f, sc.seed + 10, 3);
  const double thr = 0.62 - 0.24 * l.cloudCover;
  if (l.cloudCover > 0.5) {
    const double deck = Smoothstep(thr - 0.3, thr + 0.2, n);
    const double shade = std::clamp((n - lit) * 2.5 + 0.5, 0.0, 1.0);
    const double light = std::clamp(0.25 + 0.55 * Smoothstep(0.3, 0.75, n) - 0.3 * shade, 0.0, 1.0);
    uint32_t cloud = MixColour(l.cloudShade, l.cloudLit, light);
    // Brighter under the deck towards the horizon, where it thins.
    cloud = MixColour(cloud, l.skyHorizon, 0.45 * t * t);
    return MixColour(base, cloud, deck * (1.0 - 0.3 * t));
  }
  const double c = Smoothstep(thr, thr + 0.13, n) * (1.0 - 0.5 * t);
  if (c <= 0) return base;
  const double shade = std::clamp((n - lit) * 4.0 + 0.4, 0.0, 1.0);
  const uint32_t cloud = MixColour(l.cloudLit, l.cloudShade, shade);
  return MixColour(base, cloud, c * 0.94);
}

void PaintSky(Image& img, const Scene& sc, const Look& l) {
  // The clouds are soft: sample every other pixel and blend between.
  const int rows = int(sc.horizon) + 8, gw = W / 2 + 2, gh = rows / 2 + 2;
  std::vector<uint32_t> grid(size_t(gw) * gh);
  for (int j = 0; j < gh; ++j)
    for (int i = 0; i < gw; ++i) grid[size_t(j) * gw + i] = SkyAt(i * 2.0, j * 2.0, sc, l);
  auto lerp = [](uint32_t a, uint32_t b, int half) { return half ? MixColour(a, b, 0.5) : a; };
  for (int y = 0; y < H; ++y) {
    const int j = std::min(y, rows) / 2, hy = std::min(y, rows) & 1;
    for (int x = 0; x < W; ++x) {
      const int i = x / 2, hx = x & 1;
      const uint32_t top = lerp(grid[size_t(j) * gw + i], grid[size_t(j) * gw + i + 1], hx);
      const uint32_t bot = lerp(grid[size_t(j + 1) * gw + i], grid[size_t(j + 1) * gw + i + 1], hx);
      img.at(x, y) = lerp(top, bot, hy);
    }
  }
}

void PaintFarShore(Image& img, const Scene& sc, const Look& l) {
  const uint32_t hazeCol = MixColour(l.haze, l.skyHorizon, 0.35);
  for (int x = 0; x < W; ++x) {
    // A low hazy line of far hills.
    double hills = sc.horizon - 6 - 22 * Fbm1(x / 400.0f, sc.seed + 20, 3);
    for (int y = int(hills); y < int(sc.horizon) + 2; ++y) img.at(x, y) = hazeCol;
    // The tree line, darker and textured, lit from the upper left.
    int top = int(sc.treeTop[x]);
    for (int y = std::max(0, top); y < int(sc.horizon) + 4; ++y) {
      float n = Fbm(x / 7.0f, y / 6.0f, sc.seed + 21, 4);
      double depth = (y - top) / std::max(1.0, sc.horizon - top);
      // Autumn: olive crowns with patches of gold and rust.
      float hue = Fbm(x / 60.0f, y / 40.0f, sc.seed + 22, 2);
      uint32_t lit = l.treesLit;
      if (!l.snow && hue > 0.58f)
        lit = MixColour(lit, l.cloudCover > 0.8 ? 0x7A5A2A : 0xB08A3A,
                        std::min(1.0, (hue - 0.58) * 4));
      if (!l.snow && hue < 0.36f) lit = MixColour(lit, 0x8A4A2A, std::min(1.0, (0.36 - hue) * 4));
      uint32_t c = MixColour(lit, l.trees, 0.25 + 0.75 * std::pow(depth, 0.7));
      c = ScaleColour(c, 0.72 + 0.56 * n);
      if (l.snow && depth < 0.25 && n > 0.55f) c = MixColour(c, 0xE4E8EE, 0.55);
      // Haze: the trees sit far off.
      c = MixColour(c, l.skyHorizon, 0.28);
      img.at(x, y) = c;
    }
  }
}

// Ground between the tree line and the water: mud, marsh grass or snow.
void PaintBank(Image& img, const Scene& sc, const Look& l) {
  for (int x = 0; x < W; ++x)
    for (int y = int(sc.horizon); y < int(sc.shore[x]) + 1 && y < H; ++y) {
      // Marsh grass in vertical streaks, darker at its foot.
      float n = Fbm(x / 2.5f, y / 10.0f, sc.seed + 30, 3);
      double foot = (y - sc.horizon) / std::max(1.0, sc.shore[x] - sc.horizon);
      uint32_t c = MixColour(l.reed, l.reedDark, 0.25 + 0.6 * n);
      c = MixColour(c, l.bank, 0.5 * foot);
      if (l.snow) c = MixColour(0xC8D0DA, 0xF4F6F8, n * (1 - 0.4 * foot));
      img.at(x, y) = c;
    }
}

void PaintWater(Image& img, const Scene& sc, const Look& l) {
  Image src = img;  // the sky and shore as they are, for the reflection
  for (int y = int(sc.horizon); y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      double s = sc.shore[x];
      if (y < s) continue;
      double depth = (y - s) / (H - s);  // 0 at the far shore, 1 at the blind
      // Ripples stretched across: the reflection wavers sideways.
      float rip = Fbm(x / 90.0f, y / (2.0f + 6.0f * float(depth)), sc.seed + 40, 4);
      int rx = std::clamp(int(x + (rip - 0.5) * (8 + 40 * depth)), 0, W - 1);
      int ry = int(2 * s - y - (rip - 0.5) * 6 * depth);
      ry = std::clamp(ry, 0, H - 1);
      uint32_t refl = src.at(rx, ry);
      uint32_t body = MixColour(l.water, l.waterDeep, depth);
      double fres = 0.35 + 0.5 * depth;
      uint32_t c = MixColour(ScaleColour(refl, 0.86), body, fres);
      // Light streaks on the ripple crests, dark in the troughs.
      float streak = Fbm(x / 260.0f, y / 1.6f, sc.seed + 41, 3);
      if (streak > 0.6f) c = MixColour(c, l.skyHorizon, (streak - 0.6f) * 1.6f);
      if (streak < 0.32f) c = ScaleColour(c, 0.9);
      if (l.snow && y < s + 2 + 5 * Fbm1(x / 40.0f, sc.seed + 42, 2))
        c = MixColour(0xDCE2E8, 0xB8C4CE, rip);  // shore ice
      img.at(x, y) = c;
    }
  }
}

void PaintField(Image& img, const Scene& sc, const Look& l) {
  const Image src = img;  // the sky, for the puddles' reflections
  for (int y = int(sc.horizon); y < H; ++y) {
    double depth = (y - sc.horizon) / (H - sc.horizon);
    double dy = y - sc.horizon + 6;
    for (int x = 0; x < W; ++x) {
      // Rows of stubble converging on a point of the tree line.
      double u = (x - sc.vanishX) / dy * 24.0;
      double row = u - std::floor(u);
      float n = Fbm(x / (10.0f + 30.0f * float(depth)), y / 6.0f, sc.seed + 50, 4);
      uint32_t c = MixColour(l.groundFar, l.ground, depth);
      c = ScaleColour(c, 0.82 + 0.34 * n);
      // The rows blur into one tone far off, where they are finer than a pixel.
      double rowDark = Smoothstep(0.0, 0.25, row) * (1 - Smoothstep(0.35, 0.6, row)) *
                       Smoothstep(0.04, 0.35, depth);
      c = MixColour(c, l.groundRow, rowDark * 0.55);
      // Stubble flecks, larger towards the blind.
      float fleck = Hash2(int(x / (1 + 3 * depth)), int(y / (1 + 2 * depth)), sc.seed + 51);
      if (fleck > 0.95f)
        c = MixColour(c, l.snow ? 0x7A6E52 : ScaleColour(0xE0C880, 0.9 + 0.2 * n),
                      0.35 + 0.5 * depth);
      if (!l.snow && !sc.water && l.cloudCover > 0.8) {
        // Wet: puddles in the furrows with the grey sky in them.
        float p = Fbm(x / 220.0f, y / (3.0f + 30.0f * float(depth)), sc.seed + 52, 4);
        if (p > 0.66f) {
          uint32_t sky = src.at(x, std::clamp(int(2 * sc.horizon - y), 0, H - 1));
          c = MixColour(MixColour(sky, l.water, 0.45), ScaleColour(l.groundRow, 0.8),
                        p < 0.675f ? 0.6 : 0.0);
        }
      }
      if (l.snow) c = MixColour(c, 0xB8C2D0, 0.18 * (1 - n));            // blue-grey shadows
      c = MixColour(c, l.skyHorizon, 0.35 * (1 - depth) * (1 - depth));  // distance haze
      img.at(x, y) = c;
    }
  }
}

// --- Vegetation, drawn with cairo over the painted ground -------------------

void Reed(cairo_t* cr, Rng& rng, double x, double base, double height, uint32_t col, uint32_t dark,
          double width) {
  double lean = rng.Range(-0.25, 0.25) * height;
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x, base - height * 0.5, x + lean * 0.5, base - height * 0.8, x + lean,
                 base - height);
  SetColour(cr, dark);
  cairo_set_line_width(cr, width + 1.2);
  cairo_stroke_preserve(cr);
  SetColour(cr, MixColour(col, dark, rng.Range(0, 0.5)));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void ReedClump(cairo_t* cr, Rng& rng, double cx, double base, double spread, double height,
               int stems, const Look& l, bool cattails) {
  for (int i = 0; i < stems; ++i) {
    double x = cx + rng.Range(-spread, spread);
    double h = height * rng.Range(0.55, 1.1);
    double w = std::max(0.8, height / 60.0);
    Reed(cr, rng, x, base + rng.Range(-2, 2) * w, h, l.reed, l.reedDark, w);
    if (cattails && rng.Uniform() < 0.22) {
      double tx = x + rng.Range(-0.1, 0.1) * h, ty = base - h * 0.95;
      cairo_save(cr);
      cairo_translate(cr, tx, ty);
      cairo_scale(cr, w * 1.8, w * 6);
      cairo_arc(cr, 0, 0, 1, 0, 6.2832);
      cairo_restore(cr);
      SetColour(cr, l.cattail);
      cairo_fill(cr);
      if (l.snow) {
        cairo_arc(cr, tx, ty - w * 5, w * 1.6, 0, 6.2832);
        SetColour(cr, 0xF4F6F8);
        cairo_fill(cr);
      }
    }
  }
}

// A broad deciduous tree: trunk and a crown of overlapping blobs, lit from
// the upper left.
void Tree(cairo_t* cr, Rng& rng, double x, double base, double height, const Look& l) {
  SetColour(cr, 0x2A2018);
  cairo_move_to(cr, x - height * 0.04, base);
  cairo_line_to(cr, x - height * 0.02, base - height * 0.55);
  cairo_line_to(cr, x + height * 0.02, base - height * 0.55);
  cairo_line_to(cr, x + height * 0.05, base);
  cairo_fill(cr);
  for (int i = 0; i < 26; ++i) {
    double a = rng.Range(0, 6.2832), r = rng.Range(0, 0.3) * height;
    double cx = x + std::cos(a) * r * 1.2, cy = base - height * 0.68 + std::sin(a) * r * 0.8;
    double rad = height * rng.Range(0.1, 0.18);
    double lit =
        std::clamp(0.5 - (cx - x) / height - (cy - (base - height * 0.7)) / height, 0.0, 1.0);
    uint32_t c = MixColour(l.trees, l.treesLit, lit);
    if (!l.snow && i % 5 == 0) c = MixColour(c, 0xA8782A, 0.5);
    if (l.snow && lit > 0.6) c = MixColour(c, 0xE4E8EE, 0.5);
    SetColour(cr, MixColour(c, l.skyHorizon, 0.2));
    cairo_arc(cr, cx, cy, rad, 0, 6.2832);
    cairo_fill(cr);
  }
}

// Far things that the water mirrors: drawn before the water is painted.
void DrawLandmarks(Image& img, const Scene& sc, const Look& l) {
  cairo_surface_t* surf = ImageSurface(img);
  cairo_t* cr = cairo_create(surf);
  Rng rng(sc.seed * 17 + 3);
  const double hz = sc.horizon;
  if (sc.location == 2 && sc.blind == 3) {
    // A lone oak standing out of the tree line.
    Tree(cr, rng, rng.Range(500, 1900), hz + 4, 150, l);
  } else if (sc.location == 2 && sc.blind == 4) {
    // A farm far off: a red barn and a grain bin.
    double x = rng.Range(400, 2000);
    uint32_t barn = MixColour(l.snow ? 0x7A3A2A : 0x9A3A26, l.skyHorizon, 0.3);
    SetColour(cr, barn);
    cairo_move_to(cr, x, hz + 2);
    cairo_line_to(cr, x, hz - 26);
    cairo_line_to(cr, x + 22, hz - 42);
    cairo_line_to(cr, x + 44, hz - 26);
    cairo_line_to(cr, x + 44, hz + 2);
    cairo_fill(cr);
    SetColour(cr, l.snow ? 0xE8ECF0 : MixColour(0x5A5A5A, l.skyHorizon, 0.3));
    cairo_move_to(cr, x - 3, hz - 25);
    cairo_line_to(cr, x + 22, hz - 44);
    cairo_line_to(cr, x + 47, hz - 25);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 56, hz - 34, 18, 36);
    SetColour(cr, MixColour(0xA8ACB0, l.skyHorizon, 0.3));
    cairo_fill(cr);
    cairo_arc(cr, x + 65, hz - 34, 9, 3.1416, 6.2832);
    cairo_fill(cr);
  } else if (sc.location == 4 && sc.blind == 3) {
    // A wooded island out on the open water.
    double x = rng.Range(600, 1800);
    for (int i = 0; i < 7; ++i)
      Tree(cr, rng, x + rng.Range(-120, 120), hz + 3, rng.Range(40, 70), l);
  } else if (sc.location == 4 && sc.blind == 2) {
    // A long far point reaching along the horizon.
    double x0 = rng.Range(200, 900);
    for (double x = x0; x < x0 + 900; x += 18)
      Tree(cr, rng, x, hz + 2, 24 + 24 * std::sin((x - x0) / 900 * 3.1416), l);
  } else if (sc.location == 3 && sc.blind == 3) {
    // A tight pothole: big trees close behind the far shore.
    for (int i = 0; i < 9; ++i) Tree(cr, rng, rng.Range(0, W), hz + 6, rng.Range(110, 170), l);
  }
  cairo_destroy(cr);
  img = FromSurface(surf);
  cairo_surface_destroy(surf);
}

// Dead timber standing in the water, with its reflection.
void Snag(cairo_t* cr, Rng& rng, double x, double base, double height, const Look& l) {
  for (int pass = 0; pass < 2; ++pass) {
    double dir = pass == 0 ? -1 : 1;  // the tree, then its mirror image
    cairo_save(cr);
    if (pass == 1) {
      cairo_translate(cr, 0, 2 * base);
      cairo_scale(cr, 1, -1);
    }
    Rng r2 = rng;
    double w = height * 0.05;
    cairo_move_to(cr, x - w, base);
    cairo_line_to(cr, x - w * 0.3, base - height);
    cairo_line_to(cr, x + w * 0.3, base - height);
    cairo_line_to(cr, x + w, base);
    SetColour(cr, l.snow ? 0x6A645C : 0x8A8478, pass == 0 ? 1.0 : 0.3);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int b = 0; b < 4; ++b) {
      double y = base - height * r2.Range(0.45, 0.9), side = r2.Uniform() < 0.5 ? -1 : 1;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + side * height * r2.Range(0.12, 0.25), y - height * r2.Range(0.08, 0.2));
      cairo_set_line_width(cr, std::max(1.0, w * 0.6));
      cairo_stroke(cr);
    }
    (void)dir;
    cairo_restore(cr);
  }
  rng.Next();
}

void DrawVegetation(Image& img, const Scene& sc, const Look& l) {
  cairo_surface_t* surf = ImageSurface(img);
  cairo_t* cr = cairo_create(surf);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Rng rng(sc.seed * 31 + 7);
  if (sc.blind == 4 && (sc.location == 1 || sc.location == 3)) {
    // Flooded timber: dead trees standing in the water.
    for (int i = 0; i < 9; ++i) {
      double x = rng.Range(150, W - 150);
      double near = rng.Uniform();
      double base = sc.shore[int(x)] + 10 + near * 110;
      Snag(cr, rng, x, base, 70 + near * 150, l);
    }
  }
  if (sc.location == 3 && sc.blind == 2) {
    // A reed island in the middle of the pond.
    double x = rng.Range(800, 1600), y = sc.horizon + 60;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 160, 9);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_restore(cr);
    SetColour(cr, l.snow ? 0xE0E6EC : l.bank);
    cairo_fill(cr);
    for (int i = 0; i < 140; ++i)
      ReedClump(cr, rng, x + rng.Range(-150, 150), y + rng.Range(-3, 6), 3, 30, 2, l, true);
  }
  if (sc.location == 2 && sc.blind == 2) {
    // A fence line running across the field.
    double y = sc.horizon + 34;
    for (double x = -10; x < W + 10; x += 46) {
      double post = y + 6 * std::sin(x / 300.0);
      cairo_move_to(cr, x, post);
      cairo_line_to(cr, x, post - 16);
      SetColour(cr, 0x4A3A2A);
      cairo_set_line_width(cr, 2.2);
      cairo_stroke(cr);
    }
    for (double dy : {-13.0, -8.0}) {
      cairo_move_to(cr, -10, y + dy);
      for (double x = -10; x < W + 10; x += 46)
        cairo_line_to(cr, x, y + dy + 6 * std::sin(x / 300.0));
      SetColour(cr, 0x5A5048, 0.7);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
  if (sc.location == 3) {
    // Reeds and cattails all along the pond's far shore.
    for (int x = 0; x < W; x += 6) {
      double base = sc.shore[x] + 2;
      if (Fbm1(x / 90.0f, sc.seed + 60, 2) > 0.4f)
        ReedClump(cr, rng, x, base, 4, 18 + 14 * rng.Uniform(), 3, l, true);
    }
    // Tall clumps at both sides before the blind, standing in the water.
    for (int side = 0; side < 2; ++side) {
      double x0 = side == 0 ? 0 : W - 260 - 120 * (sc.blind % 2);
      double x1 = side == 0 ? 200 + 140 * ((sc.blind + 1) % 2) : W;
      for (int i = 0; i < 120; ++i) {
        double x = rng.Range(x0, x1);
        // Rooted short of the bottom rows, so open water runs under them.
        double base = rng.Range(660, 768);
        ReedClump(cr, rng, x, base, 8, 60 + (base - 660) * 0.9, 3, l, true);
      }
    }
  } else if (sc.location == 1) {
    // Marsh points in the flyway and the levee grass before the blind.
    for (auto [px, reach] : sc.points) {
      double y = sc.horizon + 24 + reach * 0.4;
      // The point's mud and grass under its reeds.
      cairo_save(cr);
      cairo_translate(cr, px, y + 2);
      cairo_scale(cr, reach * 3.3, 5 + reach * 0.05);
      cairo_arc(cr, 0, 0, 1, 0, 6.2832);
      cairo_restore(cr);
      SetColour(cr, l.snow ? 0xE0E6EC : l.bank);
      cairo_fill(cr);
      for (int i = 0; i < 90; ++i) {
        double x = px + rng.Range(-reach * 3, reach * 3);
        ReedClump(cr, rng, x, y + rng.Range(-4, 8), 3, 14 + reach * 0.15, 2, l, true);
      }
    }
    for (int x = 0; x < W; x += 5)
      ReedClump(cr, rng, x, 800 + rng.Range(0, 6), 4, 28 + 30 * Fbm1(x / 70.0f, sc.seed + 61, 2), 2,
                l, false);
  } else if (sc.location == 4) {
    // A few distant reed islands on the far shore.
    for (int i = 0; i < 4; ++i) {
      double x = rng.Range(100, 2300);
      for (int k = 0; k < 40; ++k)
        ReedClump(cr, rng, x + rng.Range(-60, 60), sc.shore[int(x)] + 1, 2, 8, 2, l, false);
    }
  } else {
    // Field: stalks of stubble stand up in the near rows.
    for (int i = 0; i < 2600; ++i) {
      double y = sc.horizon + 40 + std::pow(rng.Uniform(), 0.7) * (H - sc.horizon - 30);
      double depth = (y - sc.horizon) / (H - sc.horizon);
      double x = rng.Range(0, W);
      double h = 3 + 16 * depth * depth;
      uint32_t c = l.snow ? 0xA8946A : MixColour(0xE0C880, 0xA88A48, rng.Uniform());
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + rng.Range(-0.2, 0.2) * h, y - h);
      SetColour(cr, MixColour(c, l.skyHorizon, 0.3 * (1 - depth)));
      cairo_set_line_width(cr, 0.6 + 1.6 * depth);
      cairo_stroke(cr);
    }
  }
  cairo_destroy(cr);
  img = FromSurface(surf);
  cairo_surface_destroy(surf);
}

}  // namespace

Image Landscape(int location, int blind, int cover) {
  bool arcade = location == 0;
  int place = arcade ? (blind == 1 ? 1 : 4) : location;
  Scene sc = MakeScene(place, blind, arcade);
  Look l = LookFor(arcade ? (blind == 1 ? 0 : 1) : cover, arcade && blind == 1);
  Image img(W, H);
  PaintSky(img, sc, l);
  PaintFarShore(img, sc, l);
  DrawLandmarks(img, sc, l);
  if (sc.water) {
    PaintBank(img, sc, l);
    PaintWater(img, sc, l);
  } else {
    PaintField(img, sc, l);
  }
  DrawVegetation(img, sc, l);
  return img;
}

void AddLandscapeJobs(std::vector<Job>& jobs, const Paths& paths) {
  for (int loc = 1; loc <= 4; ++loc)
    for (int blind = 1; blind <= 4; ++blind)
      for (int cover = 0; cover <= 2; ++cover) {
        std::string name =
            "l" + std::to_string(loc) + std::to_string(blind) + std::to_string(cover) + ".bmp";
        jobs.push_back({name, [paths, loc, blind, cover, name] {
                          WriteBmp(paths.Terrain(name), Landscape(loc, blind, cover));
                        }});
      }
  for (int a = 1; a <= 2; ++a) {
    std::string name = "a" + std::to_string(a) + ".bmp";
    jobs.push_back({name, [paths, a, name] { WriteBmp(paths.Terrain(name), Landscape(0, a, 0)); }});
  }
}

}  // namespace rw::art
