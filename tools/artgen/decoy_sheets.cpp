// SPDX-License-Identifier: GPL-3.0-or-later
// The decoy screen sheets art/d<location><cover>.bmp: the water or field
// before the blind seen from above, the decoy icons, the wind and
// attraction-point labels, and the placement map that is pure white exactly
// where the picture shows open water (pothole, big water) or open field.
#include <cairo.h>

#include <cmath>

#include "jobs.h"
#include "noise.h"
#include "tables/sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Ground { kWater, kOpenField, kShore, kReeds, kBlind, kHedge };

struct Palette {
  uint32_t water, waterDeep, shore, reeds, reedsDark, field, fieldRow, hedge, blind;
};

Palette PaletteFor(int cover) {
  switch (cover) {
    case 1:  // wet: darker and saturated
      return {0x3E5E6E, 0x2A4654, 0x5A4A32, 0x5A6A2A, 0x3A4418,
              0x8A7A48, 0x5A4A2A, 0x2E3A1E, 0x4A3A22};
    case 2:  // snowy
      return {0x3A5060, 0x283A48, 0xE8ECF0, 0x9A8A6A, 0x6A5A44,
              0xEEF2F6, 0xA8A48A, 0x2A3226, 0x5A4A36};
    default:  // dry
      return {0x4A6A7A, 0x344E5C, 0x9A8250, 0x8A8A42, 0x5E6A2A,
              0xC8A860, 0x9A7E44, 0x4A5A2A, 0x6B4A2B};
  }
}

// What lies at a point of the map, for this kind of hunting.
Ground GroundAt(int location, int x, int y) {
  // The blind sits at the bottom middle of every map.
  double bx = (x - 320) / 70.0, by = (y - 372) / 40.0;
  if (bx * bx + by * by < 1.0) return Ground::kBlind;
  if (location == 2) {
    float edge = 34 + 16 * Fbm1(x / 90.0f, 31u, 3);
    if (y < edge) return Ground::kHedge;
    return Ground::kOpenField;
  }
  if (location == 3) {
    // A round pothole: the shore wobbles, the reeds ring it.
    double dx = (x - 320) / 360.0, dy = (y - 250) / 250.0;
    double d = std::sqrt(dx * dx + dy * dy);
    double wobble = 0.12 * (Fbm(x / 70.0f, y / 70.0f, 77u, 3) - 0.5);
    if (d + wobble < 0.78) return Ground::kWater;
    if (d + wobble < 0.86) return Ground::kShore;
    return Ground::kReeds;
  }
  // Big water: open water, a reed point at the upper left.
  double dx = (x - 40) / 170.0, dy = (y - 10) / 110.0;
  double wobble = 0.3 * (Fbm(x / 50.0f, y / 50.0f, 91u, 3) - 0.5);
  if (dx * dx + dy * dy + wobble < 1.0) return Ground::kReeds;
  if (dx * dx + dy * dy + wobble < 1.25) return Ground::kShore;
  return Ground::kWater;
}

uint32_t ColourAt(int location, int cover, int x, int y, Ground g, const Palette& p) {
  float n = Fbm(x / 40.0f, y / 40.0f, 500u + location, 4);
  float fine = Hash2(x, y, 17u);
  switch (g) {
    case Ground::kWater: {
      // Ripples drawn out across the wind, a lighter sky sheen in the middle.
      float rip = Fbm(x / 60.0f, y / 6.0f, 19u, 3);
      uint32_t c = MixColour(p.waterDeep, p.water, 0.4 + 0.6 * rip);
      if (rip > 0.68f) c = MixColour(c, 0xD8E4EA, (rip - 0.68f) * 2.2f);
      return c;
    }
    case Ground::kOpenField: {
      // Stubble rows running away from the blind.
      double row = std::fmod(x + (y - 180) * 0.15 + 1000.0, 22.0);
      uint32_t c = MixColour(p.field, ScaleColour(p.field, 0.85), n);
      if (row < 5) c = MixColour(c, p.fieldRow, 0.55);
      if (fine > 0.93f) c = cover == 2 ? 0x8A7A5A : ScaleColour(0xE8D090, 1.0 - 0.2 * n);
      if (cover == 1 && Fbm(x / 80.0f, y / 50.0f, 333u, 3) > 0.66f)
        c = MixColour(p.water, 0xA8B8C0, 0.3);  // puddles among the rows
      return c;
    }
    case Ground::kShore:
      return MixColour(p.shore, ScaleColour(p.shore, 0.8), n);
    case Ground::kReeds: {
      uint32_t c = MixColour(p.reedsDark, p.reeds, n);
      if (fine > 0.7f) c = ScaleColour(c, 1.25);
      if (fine < 0.12f) c = p.reedsDark;
      return c;
    }
    case Ground::kHedge:
      return MixColour(p.hedge, ScaleColour(p.hedge, 1.5), n * (0.6f + 0.4f * fine));
    case Ground::kBlind:
    default: {
      double grain = std::fmod(x * 0.7 + y * 1.3, 7.0) < 2 ? 0.75 : 1.0;
      return ScaleColour(p.blind, (0.8 + 0.4 * n) * grain);
    }
  }
}

void DrawIcon(Image& sheet, int kind) {
  Canvas c(kIcon, kIcon);
  cairo_t* cr = c.cr();
  // A decoy seen from above, head to the left.
  bool drake = kind == 0;
  uint32_t body = drake ? 0xA8A6A0 : 0x8A6642, head = drake ? 0x1E5E34 : 0x9A7C5A;
  cairo_save(cr);
  cairo_translate(cr, 17, 16);
  cairo_scale(cr, 12, 7.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  SetColour(cr, 0x14100C);
  cairo_set_line_width(cr, 2);
  cairo_stroke_preserve(cr);
  SetColour(cr, body);
  cairo_fill(cr);
  if (drake) {
    cairo_arc(cr, 10, 16, 5.5, 0, 2 * kPi);  // chestnut breast
    SetColour(cr, 0x6A3420);
    cairo_fill(cr);
    cairo_rectangle(cr, 25, 13, 4, 6);  // black rear
    SetColour(cr, 0x1C1C1C);
    cairo_fill(cr);
  }
  // Wings folded along the back.
  cairo_move_to(cr, 13, 12);
  cairo_curve_to(cr, 20, 10, 26, 12, 28, 16);
  cairo_curve_to(cr, 26, 20, 20, 22, 13, 20);
  SetColour(cr, drake ? 0x7A7468 : 0x5E4630);
  cairo_fill(cr);
  cairo_arc(cr, 6, 16, 4.2, 0, 2 * kPi);
  SetColour(cr, 0x14100C);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke_preserve(cr);
  SetColour(cr, head);
  cairo_fill(cr);
  cairo_move_to(cr, 3, 14.5);
  cairo_line_to(cr, -1, 16);
  cairo_line_to(cr, 3, 17.5);
  SetColour(cr, drake ? 0xE0C030 : 0xD88030);
  cairo_fill(cr);
  c.ToSprite(sheet, 2 * kind, 0, sheet, 2 * kind + kIcon, 0);
}

void DrawLabel(Image& sheet, int x, int w, const char* words, bool marker) {
  Canvas c(w, kIcon);
  cairo_t* cr = c.cr();
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kIcon);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.36, 0.28, 0.17);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.16, 0.11, 0.06);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_rectangle(cr, 0.5, 0.5, w - 1, kIcon - 1);
  SetColour(cr, 0xC8A870);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (marker) {
    // The attraction point itself sits at (70, 10) of the label.
    cairo_arc(cr, 70, 10, 5, 0, 2 * kPi);
    SetColour(cr, 0xF0D040);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, 70, 10, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
    DrawCaption(cr, words, "DejaVu Sans Bold", 11, w / 2.0, 24, 0xF8F0D8, 0x100804, 2.5);
  } else {
    DrawCaption(cr, words, "DejaVu Sans Bold", 14, w / 2.0, 18, 0xF8F0D8, 0x100804, 2.5);
  }
  sheet.Paste(c.Flatten(0), x, 0);
}

// Reed clumps, bushes and the blind's brush seen from above, painted only
// well inside their own ground so that nothing overhangs the open water.
void DrawCover(Image& sheet, int location, int cover, const Palette& p) {
  Image view(kDecoyViewW, kDecoyViewH);
  for (int y = 0; y < kDecoyViewH; ++y)
    for (int x = 0; x < kDecoyViewW; ++x) view.at(x, y) = sheet.at(x, kDecoyBackY + y);
  cairo_surface_t* surf = ImageSurface(view);
  cairo_t* cr = cairo_create(surf);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Rng rng(uint64_t(location * 10 + cover));
  auto inside = [&](double x, double y, Ground g, double r) {
    for (int k = 0; k < 8; ++k) {
      int xx = int(x + r * std::cos(k * kPi / 4)), yy = int(y + r * std::sin(k * kPi / 4));
      if (xx < 0 || yy < 0 || xx >= kDecoyViewW || yy >= kDecoyViewH) continue;
      if (GroundAt(location, xx, yy) != g) return false;
    }
    return true;
  };
  for (int i = 0; i < 5000; ++i) {
    double x = rng.Range(0, kDecoyViewW), y = rng.Range(0, kDecoyViewH);
    Ground g = GroundAt(location, int(x), int(y));
    if (g == Ground::kReeds && inside(x, y, g, 9)) {
      // A clump: stems leaning out from its root, a cattail head or two.
      int stems = 5 + int(rng.Uniform() * 4);
      for (int k = 0; k < stems; ++k) {
        double a = rng.Range(0, 2 * kPi), len = rng.Range(4, 8);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len * std::cos(a), y + len * std::sin(a));
        SetColour(cr, MixColour(p.reeds, cover == 2 ? 0xE8ECF0 : 0xD8C070, rng.Range(0, 0.6)));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
      }
      if (rng.Uniform() < 0.5) {
        cairo_arc(cr, x + rng.Range(-2, 2), y + rng.Range(-2, 2), 1.8, 0, 2 * kPi);
        SetColour(cr, cover == 2 ? 0xF4F6F8 : 0x4A2E18);
        cairo_fill(cr);
      }
    } else if (g == Ground::kHedge && inside(x, y, g, 8) && i % 3 == 0) {
      cairo_arc(cr, x, y, rng.Range(5, 8), 0, 2 * kPi);
      SetColour(cr, MixColour(p.hedge, cover == 2 ? 0xDCE2E8 : 0x8A7A3A, rng.Range(0, 0.5)));
      cairo_fill_preserve(cr);
      SetColour(cr, 0x141A0C, 0.5);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    } else if (g == Ground::kBlind && inside(x, y, g, 7.5) && i % 2 == 0) {
      double a = rng.Range(0, 2 * kPi);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + 6 * std::cos(a), y + 6 * std::sin(a));
      SetColour(cr, MixColour(0xB89A5A, 0x5A4020, rng.Uniform()));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  }
  cairo_destroy(cr);
  Image done = FromSurface(surf);
  cairo_surface_destroy(surf);
  for (int y = 0; y < kDecoyViewH; ++y)
    for (int x = 0; x < kDecoyViewW; ++x) sheet.at(x, kDecoyBackY + y) = done.at(x, y);
}

}  // namespace

Image DecoySheet(int location, int cover) {
  Image sheet(kDecoySheetW, kDecoySheetH, 0);
  sheet.FillRect(kIcon, 0, kIcon, kIcon, 0xFFFFFF);
  sheet.FillRect(3 * kIcon, 0, kIcon, kIcon, 0xFFFFFF);
  DrawIcon(sheet, 0);
  DrawIcon(sheet, 32);
  DrawLabel(sheet, kWindX, kWindW, "Wind", false);
  DrawLabel(sheet, kPointX, kPointW, "Attraction Point", true);
  const Palette p = PaletteFor(cover);
  for (int y = 0; y < kDecoyViewH; ++y)
    for (int x = 0; x < kDecoyViewW; ++x) {
      Ground g = GroundAt(location, x, y);
      uint32_t c = ColourAt(location, cover, x, y, g, p);
      // Light from the upper left: a soft vignette towards the lower right.
      double shade = 1.04 - 0.1 * (x + y) / double(kDecoyViewW + kDecoyViewH);
      sheet.at(x, kDecoyBackY + y) = ScaleColour(c, shade);
      bool open = location == 2 ? g == Ground::kOpenField : g == Ground::kWater;
      // Never pure white in the picture's map outside the open ground.
      sheet.at(x, kPlacementY + y) = open ? 0xFFFFFF : 0x404040;
    }
  DrawCover(sheet, location, cover, p);
  return sheet;
}

void AddDecoySheetJobs(std::vector<Job>& jobs, const Paths& paths) {
  for (int loc = 2; loc <= 4; ++loc)
    for (int cover = 0; cover <= 2; ++cover) {
      std::string name = "d" + std::to_string(loc) + std::to_string(cover) + ".bmp";
      jobs.push_back(
          {name, [paths, loc, cover, name] { WriteBmp(paths.Art(name), DecoySheet(loc, cover)); }});
    }
}

}  // namespace rw::art
