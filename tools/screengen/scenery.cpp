// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenery.h"

#include <algorithm>
#include <cmath>

namespace screens {

// The single source of colours for a cover, which the painters below look up for themselves. Any
// value other than 1 or 2 gives the dry set.
CoverColours ColoursOf(int cover) {
  switch (cover) {
    case 1:  // wet: overcast, darker and more saturated
      // The thirteen values are matched to the fields of CoverColours by position alone. Their
      // order must follow the struct's declaration, and a new field needs a value in all three
      // sets.
      return {Hex(0x6E7E90), Hex(0xAEB4B0), Hex(0x9AA2A6), Hex(0x5E6870), Hex(0x4A5446),
              Hex(0x2E3826), Hex(0x8C7A3C), Hex(0x4E4424), Hex(0x3C5666), Hex(0x8C9CA4),
              Hex(0x5E6E2E), Hex(0x34401A), Hex(0x4E321A)};
    case 2:  // snowy: white ground, blue-grey shadows, pale sky, dark trees
      return {Hex(0xA8B4C0), Hex(0xDCDCD8), Hex(0xE4E6E8), Hex(0xA0A8B2), Hex(0x4A5258),
              Hex(0x22282A), Hex(0xEEF0F4), Hex(0xAAB6C8), Hex(0x425862), Hex(0x9AAAB4),
              Hex(0x8A845A), Hex(0x5A5236), Hex(0x4A3420)};
    default:  // dry: golden, blue skies
      // The dry set takes its main colours from the shared palette, so changing the palette
      // changes the dry scenes but not the wet or snowy ones.
      return {pal::kSkyTop,  pal::kSkyLow,  Hex(0xFAF6EE), Hex(0xB8BCC4), Hex(0x6E7258),
              Hex(0x3E4428), pal::kStraw,   Hex(0x8A6E38), pal::kWater,   Hex(0xB8CCD8),
              pal::kReed,    Hex(0x4A5226), pal::kCattail};
  }
}

// Nothing here is random at run time: each position and size comes from Hash01 with the seed, the
// cloud's index and a number for the property. The same seed and cover repeat the same sky.
void PaintSky(cairo_t* cr, double x, double y, double w, double h, int cover, uint32_t seed) {
  const CoverColours c = ColoursOf(cover);
  cairo_rectangle(cr, x, y, w, h);
  FillVGrad(cr, y, c.skyTop, y + h, c.skyLow);
  // Clouds: soft fBm blobs, lit from the upper left.
  const int count = cover == 1 ? 14 : cover == 2 ? 7 : 5;
  // Wet skies get 14 clouds, each 25% to 55% of the width, which run together into an overcast.
  // Dry skies get 5 of 10% to 24%, with blue between them.
  for (int i = 0; i < count; ++i) {
    const double cx = x + Hash01(seed, i, 1) * w;
    const double cy =
        y + (cover == 1 ? 0.05 + Hash01(seed, i, 2) * 0.6 : 0.1 + Hash01(seed, i, 2) * 0.45) * h;
    const double rw =
        w * (cover == 1 ? 0.25 + Hash01(seed, i, 3) * 0.3 : 0.1 + Hash01(seed, i, 3) * 0.14);
    const double rh = rw * (cover == 1 ? 0.22 : 0.32);
    // Seven overlapping puffs make up a cloud. Their hash numbers start at 10, 20 and 30, far
    // enough apart for k = 0 to 6 not to reuse a value and tie position to size.
    for (int k = 0; k < 7; ++k) {
      const double bx = cx + (Hash01(seed, i, 10 + k) - 0.5) * rw * 1.2;
      const double by = cy + (Hash01(seed, i, 20 + k) - 0.5) * rh * 0.7;
      const double br = rh * (0.5 + Hash01(seed, i, 30 + k) * 0.6);
      // Shade under, light on top.
      cairo_pattern_t* g =
          cairo_pattern_create_radial(bx - br * 0.3, by - br * 0.4, br * 0.1, bx, by, br);
      // The inner circle is shifted up and left, which puts the light there. The last stop is
      // fully transparent, so a puff fades out instead of ending in a visible rim.
      cairo_pattern_add_color_stop_rgba(g, 0, c.cloud.r, c.cloud.g, c.cloud.b,
                                        cover == 1 ? 0.5 : 0.8);
      cairo_pattern_add_color_stop_rgba(g, 0.7, c.cloudShade.r, c.cloudShade.g, c.cloudShade.b,
                                        cover == 1 ? 0.35 : 0.35);
      cairo_pattern_add_color_stop_rgba(g, 1, c.cloudShade.r, c.cloudShade.g, c.cloudShade.b, 0);
      cairo_save(cr);
      // Moving to the centre, scaling and moving back widens the puff 1.6 times in place. The
      // source is set while this scale is active, so the gradient stretches along with the circle.
      cairo_translate(cr, bx, by);
      cairo_scale(cr, 1.6, 1.0);
      cairo_translate(cr, -bx, -by);
      cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_pattern_destroy(g);
    }
  }
}

// The outline is sampled every 2 pixels and runs 2 pixels past both sides, so callers need a clip
// if the overhang matters. height must not be zero, because it is a divisor.
void TreeLine(cairo_t* cr, double x, double w, double baseY, double height, Rgb colour,
              uint32_t seed) {
  cairo_move_to(cr, x - 2, baseY + 1);
  for (double px = x - 2; px <= x + w + 2; px += 2) {
    const double n = Fbm(px / (height * 1.2), 0.5, seed, 4);
    // Broad noise sets the general height, and the sine adds single crowns, with more noise
    // shifting its phase so that they are not evenly spaced.
    const double crowns = 0.5 + 0.5 * std::sin(px / (height * 0.18) + Noise(px / 30, 1, seed) * 6);
    // The crowns change the height by at most 18%. With height 40, n = 0.5 and a full crown, the
    // tree reaches 40 * 0.775 * 1 = 31 pixels.
    const double hh = height * (0.35 + 0.85 * n) * (0.82 + 0.18 * crowns);
    cairo_line_to(cr, px, baseY - hh);
  }
  cairo_line_to(cr, x + w + 2, baseY + 1);
  cairo_close_path(cr);
  FillTextured(cr, colour, 0.12, 5, 4, seed + 3);
}

void Reeds(cairo_t* cr, double x0, double x1, double baseY, double height, int count, int cover,
           uint32_t seed, bool cattails) {
  const CoverColours c = ColoursOf(cover);
  // The round cap stays set on return, since there is no save here. PaintScene undoes it with its
  // own restore; PanelBase does not, so it carries over to what the panel draws next.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    const double bx = x0 + Hash01(seed, i, 1) * (x1 - x0);
    const double hh = height * (0.45 + Hash01(seed, i, 2) * 0.6);
    // Subtracting 0.45 instead of 0.5 makes slightly more reeds lean right. A reed 30 high leans
    // from about 4.7 pixels left to 5.8 right.
    const double lean = (Hash01(seed, i, 3) - 0.45) * hh * 0.35;
    const double t = Hash01(seed, i, 4);
    // t also sets the line width and the cattail's brightness, so paler reeds are thicker too and
    // the thin dark ones drop back.
    Rgb col = Mix(c.reedDark, cover == 0 ? pal::kStraw : c.reed, t);
    // In snow the reeds with t above 0.6 are mixed with white, which leaves a blend of frosted and
    // bare ones.
    if (cover == 2 && t > 0.6) col = Mix(col, Hex(0xE8ECF0), 0.4);
    cairo_move_to(cr, bx, baseY);
    // The first control point is straight above the root, so the reed leaves the ground upright
    // and bends towards its tip.
    cairo_curve_to(cr, bx, baseY - hh * 0.4, bx + lean * 0.5, baseY - hh * 0.8, bx + lean,
                   baseY - hh);
    SetRgb(cr, col);
    // The lower limit keeps reeds visible in small pictures: below a height of 36 the base width
    // stays at 0.8.
    cairo_set_line_width(cr, std::max(0.8, height / 45.0) * (0.7 + t * 0.6));
    cairo_stroke(cr);
    if (cattails && Hash01(seed, i, 5) < 0.18) {
      const double tx = bx + lean * 0.92, ty = baseY - hh * 0.92;
      const double len = std::max(3.0, height * 0.12), wid = std::max(1.5, height * 0.035);
      cairo_save(cr);
      cairo_translate(cr, tx, ty);
      // Turns the head to follow the stalk. A lean to the right gives a positive angle, which is
      // clockwise with y pointing down.
      cairo_rotate(cr, std::atan2(lean, hh));
      RoundRect(cr, -wid, -len * 0.5, wid * 2, len, wid);
      SetRgb(cr, Shade(c.cattail, 0.9 + t * 0.3));
      cairo_fill(cr);
      if (cover == 2) {
        // The snow cap covers the top 30% of the head and is drawn in the same turned frame, so it
        // tilts with it.
        RoundRect(cr, -wid, -len * 0.5, wid * 2, len * 0.3, wid);
        SetRgb(cr, Hex(0xF4F6F8));
        cairo_fill(cr);
      }
      cairo_restore(cr);
    }
  }
}

// Birds are spread over span, with a height scatter of 15% of it up or down. The flock also
// slopes: a bird 100 pixels further right sits 12 lower.
void DistantFlock(cairo_t* cr, double x, double y, double span, int n, double size, Rgb colour,
                  uint32_t seed) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; ++i) {
    const double bx = x + Hash01(seed, i, 1) * span;
    const double by = y + (Hash01(seed, i, 2) - 0.5) * span * 0.3 + (bx - x) * 0.12;
    const double s = size * (0.7 + Hash01(seed, i, 3) * 0.5);
    // The sign chooses the wing beat: -0.5 puts the wing tips above the body, 0.25 below it.
    const double up = Hash01(seed, i, 4) < 0.5 ? -0.5 : 0.25;
    cairo_move_to(cr, bx - s, by + s * up);
    cairo_curve_to(cr, bx - s * 0.5, by - s * 0.2, bx - s * 0.2, by, bx, by + s * 0.15);
    cairo_curve_to(cr, bx + s * 0.2, by, bx + s * 0.5, by - s * 0.2, bx + s, by + s * up);
    SetRgb(cr, colour, 0.85);
    // At least one pixel wide, so that the smallest birds do not fade away.
    cairo_set_line_width(cr, std::max(1.0, s * 0.28));
    cairo_stroke(cr);
  }
}

void Weather(cairo_t* cr, double x, double y, double w, double h, int cover, uint32_t seed,
             double strength) {
  // Dry cover has no weather. The return comes before the save, so save and restore stay paired.
  if (cover == 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The number of drops or flakes follows the area, which keeps the density equal at any size. 640
  // x 360 at strength 1 gives 460 drops or 548 flakes.
  const int n = static_cast<int>(w * h / (cover == 1 ? 500 : 420) * strength);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; ++i) {
    const double px = x + Hash01(seed, i, 1) * w, py = y + Hash01(seed, i, 2) * h;
    const double t = Hash01(seed, i, 3);
    if (cover == 1) {
      cairo_move_to(cr, px, py);
      // Rain slants down to the left. t sets both length and opacity, so longer streaks are also
      // clearer and look nearer.
      cairo_line_to(cr, px - 2 - t * 2, py + 8 + t * 8);
      cairo_set_source_rgba(cr, 0.85, 0.9, 0.95, 0.18 + t * 0.2);
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    } else {
      cairo_arc(cr, px, py, 0.7 + t * 1.4, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + t * 0.4);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// Water from the horizon down: reflecting the low sky far off, darker near,
// with horizontal ripple streaks that grow towards the viewer.
static void PaintWater(cairo_t* cr, double x, double y0, double w, double y1, int cover,
                       uint32_t seed) {
  const CoverColours c = ColoursOf(cover);
  cairo_rectangle(cr, x, y0, w, y1 - y0);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  // More than half of the far colour is the low sky, which lets the water blend into the horizon.
  const Rgb far = Mix(c.water, c.skyLow, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, far.r, far.g, far.b);
  cairo_pattern_add_color_stop_rgb(g, 0.35, c.water.r, c.water.g, c.water.b);
  const Rgb nearC = Shade(c.water, 0.72);
  cairo_pattern_add_color_stop_rgb(g, 1, nearC.r, nearC.g, nearC.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  const double span = y1 - y0;
  const int n = static_cast<int>(w * span / 90);
  for (int i = 0; i < n; ++i) {
    const double t = Hash01(seed, i, 1);
    // Squaring t crowds the ripples towards the horizon, as perspective does: t = 0.5 lands a
    // quarter of the way down.
    const double py = y0 + t * t * span;
    // The limit of 1 avoids dividing by zero when the strip has no height. Depth runs from 0 at
    // the horizon to 1 at the near edge and drives length, width and opacity below.
    const double depth = (py - y0) / std::max(1.0, span);
    const double px = x + Hash01(seed, i, 2) * w;
    // Ripples are 4 to 44 pixels long and may run past the right edge, so the caller must have a
    // clip in place, as PaintScene does.
    const double len = 4 + depth * 40 * Hash01(seed, i, 3);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + len, py);
    if (Hash01(seed, i, 4) < 0.55)
      SetRgb(cr, c.waterLight, 0.25 + 0.3 * (1 - depth));
    else
      SetRgb(cr, Shade(c.water, 0.55), 0.35);
    cairo_set_line_width(cr, 0.6 + depth * 1.6);
    cairo_stroke(cr);
  }
  if (cover == 2) {
    // Ice sheets along the near edge.
    for (int i = 0; i < 5; ++i) {
      // The sheets lie in the nearer 60% of the strip. Their hash numbers start at 40, apart from
      // the ripples' 1 to 4, so the two do not line up.
      const double px = x + Hash01(seed, i, 40) * w,
                   py = y0 + (0.4 + Hash01(seed, i, 41) * 0.6) * span;
      cairo_save(cr);
      cairo_translate(cr, px, py);
      cairo_scale(cr, 1, 0.18);
      cairo_arc(cr, 0, 0, w * (0.05 + Hash01(seed, i, 42) * 0.08), 0, 2 * M_PI);
      cairo_restore(cr);
      SetRgb(cr, Hex(0xD8E2EA), 0.75);
      cairo_fill(cr);
    }
  }
}

static void PaintGround(cairo_t* cr, double x, double y0, double w, double y1, int cover,
                        uint32_t seed) {
  const CoverColours c = ColoursOf(cover);
  cairo_rectangle(cr, x, y0, w, y1 - y0);
  // The texture's fill uses up the rectangle, which is why it is built again for the shading.
  FillTextured(cr, c.ground, 0.2, 30, 4, seed, Mix(c.groundDark, c.ground, 0.35));
  // Depth: haze at the far edge, darker near the viewer.
  cairo_rectangle(cr, x, y0, w, y1 - y0);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, c.skyLow.r, c.skyLow.g, c.skyLow.b, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.4, c.skyLow.r, c.skyLow.g, c.skyLow.b, 0.0);
  // The middle stop is transparent, so the ground keeps its plain colour at 40% of its depth. Snow
  // is darkened by only 5% at the near edge, against 25% otherwise, to stay white.
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, cover == 2 ? 0.05 : 0.25);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

static void GrassTufts(cairo_t* cr, double x, double y0, double w, double y1, int cover,
                       uint32_t seed, int n) {
  const CoverColours c = ColoursOf(cover);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < n; ++i) {
    const double t = Hash01(seed, i, 1);
    const double py = y0 + t * (y1 - y0);
    const double depth = (py - y0) / std::max(1.0, y1 - y0);
    const double px = x + Hash01(seed, i, 2) * w;
    const double hh = 2 + depth * 14 * (0.5 + Hash01(seed, i, 3));
    // Five blades fan out from almost one root, the middle one tallest: the next pair has 85% of
    // its height and the outer pair 70%. They form one path and are stroked together, so the
    // translucent colour does not build up where blades cross.
    for (int k = -2; k <= 2; ++k) {
      cairo_move_to(cr, px + k * 0.8, py);
      cairo_line_to(cr, px + k * (1.2 + depth * 2), py - hh * (1 - std::abs(k) * 0.15));
    }
    Rgb col = Mix(c.groundDark, cover == 2 ? c.reedDark : c.reed, Hash01(seed, i, 4));
    if (cover == 0) col = Mix(col, Hex(0xB89850), 0.5);
    SetRgb(cr, col, 0.8);
    cairo_set_line_width(cr, 0.6 + depth);
    cairo_stroke(cr);
  }
}

// Works from back to front: sky, tree line, then ground or water, then plants and birds. The clip
// lets the painters overrun their edges. Each layer adds its own offset to seed; without that,
// layers would repeat each other's hash values and line up.
void PaintScene(cairo_t* cr, double x, double y, double w, double h, Scene kind, int cover,
                uint32_t seed, double horizon) {
  const CoverColours c = ColoursOf(cover);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double hy = y + h * horizon;
  // The sky runs 2 pixels below the horizon so that no gap shows behind the tree line.
  PaintSky(cr, x, y, w, hy - y + 2, cover, seed);
  const Rgb haze = Mix(c.farTrees, c.skyLow, 0.45);
  switch (kind) {
    case Scene::kBigWater: {
      TreeLine(cr, x, w, hy, h * 0.035, haze, seed + 1);
      PaintWater(cr, x, hy, w, y + h, cover, seed + 2);
      // Small pictures leave out the flock, whose birds would be specks. The same limit holds in
      // the pass, field and marsh scenes.
      if (w > 150)
        DistantFlock(cr, x + w * 0.55, y + h * 0.22, w * 0.3, 7, w * 0.012 + 1.5,
                     Shade(c.farTrees, 0.6), seed);
      break;
    }
    case Scene::kPass: {
      TreeLine(cr, x, w, hy, h * 0.06, haze, seed + 1);
      PaintWater(cr, x, hy, w, y + h, cover, seed + 2);
      // A levee running out from the left to a point, and a far point on the right.
      cairo_move_to(cr, x - 2, y + h * 0.78);
      cairo_curve_to(cr, x + w * 0.3, y + h * 0.70, x + w * 0.55, hy + h * 0.08, x + w * 0.72,
                     hy + h * 0.05);
      cairo_line_to(cr, x + w * 0.72, hy + h * 0.09);
      cairo_curve_to(cr, x + w * 0.5, hy + h * 0.2, x + w * 0.3, y + h * 0.9, x - 2, y + h + 2);
      cairo_close_path(cr);
      FillTextured(cr, c.ground, 0.2, 25, 4, seed + 3, c.groundDark);
      Reeds(cr, x, x + w * 0.55, y + h * 0.86, h * 0.12, static_cast<int>(w / 3), cover, seed + 4);
      // Starts at 75% of the width and runs 5% past the right edge, where the clip cuts it.
      TreeLine(cr, x + w * 0.75, w * 0.3, hy + 1, h * 0.08, Mix(c.nearTrees, c.skyLow, 0.25),
               seed + 5);
      if (w > 150)
        DistantFlock(cr, x + w * 0.3, y + h * 0.25, w * 0.45, 9, w * 0.012 + 1.5,
                     Shade(c.farTrees, 0.5), seed);
      break;
    }
    case Scene::kField: {
      TreeLine(cr, x, w, hy, h * 0.12, Mix(c.nearTrees, c.skyLow, 0.2), seed + 1);
      PaintGround(cr, x, hy, w, y + h, cover, seed + 2);
      // Stubble rows converging on a point on the horizon.
      const double vx = x + w * 0.62;
      // Set explicitly, because an earlier painter on the same context may have left round caps
      // behind.
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      for (int i = -14; i <= 14; ++i) {
        // Rows are 2 pixels apart at the horizon and 11% of the width at the bottom: 33 pixels
        // when w = 300. The outer ones end far outside the picture, so that slanting rows also
        // fill its sides.
        const double bx = vx + i * w * 0.11;
        cairo_move_to(cr, vx + i * 2.0, hy + 1);
        cairo_line_to(cr, bx, y + h + 2);
        SetRgb(cr, cover == 2 ? Hex(0x9A9670) : Shade(c.groundDark, 0.8), cover == 2 ? 0.5 : 0.55);
        cairo_set_line_width(cr, 1.0 + h * 0.006);
        cairo_stroke(cr);
      }
      GrassTufts(cr, x, hy + h * 0.05, w, y + h, cover, seed + 3, static_cast<int>(w * 0.6));
      if (w > 150)
        DistantFlock(cr, x + w * 0.15, y + h * 0.2, w * 0.4, 11, w * 0.012 + 1.5,
                     Shade(c.farTrees, 0.5), seed);
      break;
    }
    case Scene::kPothole: {
      TreeLine(cr, x, w, hy, h * 0.1, Mix(c.nearTrees, c.skyLow, 0.3), seed + 1);
      PaintGround(cr, x, hy, w, y + h, cover, seed + 2);
      // The pond.
      const double pcx = x + w * 0.5, pcy = hy + (y + h - hy) * 0.5;
      const double prx = w * 0.42, pry = (y + h - hy) * 0.32;
      cairo_save(cr);
      cairo_move_to(cr, pcx + prx, pcy);
      for (int k = 1; k <= 48; ++k) {
        const double a = k * 2 * M_PI / 48;
        // The noise is read along a circle, so neighbouring points vary smoothly and the shore has
        // no jump where the angle wraps round. For noise from 0 to 1 the radius changes by up to
        // 12%.
        const double r =
            1.0 + 0.12 * (Noise(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, seed) - 0.5) * 2;
        cairo_line_to(cr, pcx + prx * r * std::cos(a), pcy + pry * r * std::sin(a));
      }
      cairo_close_path(cr);
      cairo_clip(cr);
      // The water reaches 1.2 radii above and below the middle, more than the shore's largest
      // 1.12, so the pond is filled to its edge.
      PaintWater(cr, x, pcy - pry * 1.2, w, pcy + pry * 1.2, cover, seed + 3);
      // Removes the pond's clip but keeps the scene's. The reeds drawn next can then stand across
      // the shore, the nearest row last.
      cairo_restore(cr);
      Reeds(cr, x, x + w * 0.3, pcy + pry * 0.2, h * 0.2, static_cast<int>(w / 5), cover, seed + 4);
      Reeds(cr, x + w * 0.7, x + w, pcy + pry * 0.3, h * 0.22, static_cast<int>(w / 5), cover,
            seed + 5);
      Reeds(cr, x, x + w, y + h + 2, h * 0.25, static_cast<int>(w / 4), cover, seed + 6);
      break;
    }
    // Shares its code with the default, so a kind without a case of its own is painted as marsh.
    case Scene::kMarsh:
    default: {
      TreeLine(cr, x, w, hy, h * 0.07, haze, seed + 1);
      PaintGround(cr, x, hy, w, y + h, cover, seed + 2);
      // Open water channels across the marsh.
      for (int i = 0; i < 3; ++i) {
        // Channels lie 12%, 28% and 44% of the way down. The nearer ones are also wider and less
        // flattened, which gives depth.
        const double cy = hy + (y + h - hy) * (0.12 + i * 0.16);
        const double cx = x + w * Hash01(seed, i, 70);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 1, 0.08 + i * 0.03);
        cairo_arc(cr, 0, 0, w * (0.25 + 0.1 * i), 0, 2 * M_PI);
        cairo_restore(cr);
        // The ellipse's path outlives the restore above and becomes the clip. This save lets the
        // clip be dropped again; otherwise the next channel would show only where it overlaps this
        // one.
        cairo_save(cr);
        cairo_clip(cr);
        // Painted over the full depth of the ground rather than the channel's own height, so each
        // channel takes the water tone that belongs to its distance.
        PaintWater(cr, x, hy, w, y + h, cover, seed + 10 + i);
        cairo_restore(cr);
      }
      GrassTufts(cr, x, hy + 2, w, y + h, cover, seed + 3, static_cast<int>(w * 0.5));
      if (w > 150)
        DistantFlock(cr, x + w * 0.1, y + h * 0.3, w * 0.3, 8, 4, Shade(c.farTrees, 0.5), seed);
      break;
    }
  }
  // Ends the clip and also puts back line caps, widths and colours, so the caller's drawing state
  // is as it was.
  cairo_restore(cr);
}

}  // namespace screens
