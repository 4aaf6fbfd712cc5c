// SPDX-License-Identifier: GPL-3.0-or-later
// The blind maps: an aerial map of each hunting place on the laptop, per
// ground cover, with the four blinds where the location files put them.
#include "maps.h"

#include <cmath>
#include <string>

#include "laptop.h"
#include "props.h"
#include "scenery.h"
#include "screens.h"

namespace screens {

// Top left corners of the blinds' hotspots, by place 1 to 4; row 0 is blank so that the place
// number can be the index. PaintMap and AddLocationTexts both read this table, so the pictures and
// the location files stay in agreement.
const BlindSpot kBlinds[5][4] = {
    {},
    {{130, 262}, {236, 200}, {344, 152}, {452, 104}},  // along the levee between lake and marsh
    {{132, 118}, {300, 292}, {410, 96}, {462, 262}},   // field corners and the hedgerow
    {{166, 150}, {330, 86}, {238, 280}, {440, 236}},   // at the edges of the potholes
    {{122, 300}, {230, 136}, {392, 300}, {470, 86}},   // on the points and islands of the lake
};

namespace {

// Indexed by place number like kBlinds, with the same unused entry 0.
const char* const kPlaceNames[5] = {"", "Pass Shooting", "Field Hunting", "Pothole Hunting",
                                    "Big Water Hunting"};

// A closed, gently wobbling outline around (cx, cy).
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, uint32_t seed,
          double rough = 0.18) {
  // Builds the path only; the caller fills it. Noise is sampled around a circle, so the last
  // point, at a full turn, gets the same value as the first and the outline closes without a jump.
  const int n = 64;
  for (int k = 0; k <= n; ++k) {
    const double a = k * 2 * M_PI / n;
    // For noise from 0 to 1 the radius factor runs from 1 - rough to 1 + rough, that is 0.82 to
    // 1.18 with the default.
    const double r =
        1 + rough * (Fbm(std::cos(a) * 1.5 + 3, std::sin(a) * 1.5 + 3, seed, 3) - 0.5) * 2;
    const double px = cx + rx * r * std::cos(a), py = cy + ry * r * std::sin(a);
    if (k == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

// The palette for one ground cover. MapColoursOf fills it by position, so a reordered or added
// field means changing all three lists there.
struct MapColours {
  Rgb land, landDark, water, waterDeep, field, fieldAlt, trees, reeds;
};

// Cover 2 is the snowy one, which PaintMap also tests for directly. Values other than 1 and 2 take
// the default palette, and cover 0 relies on that.
MapColours MapColoursOf(int cover) {
  switch (cover) {
    case 1:
      return {Hex(0x7A7A3E), Hex(0x4E5226), Hex(0x3E6274), Hex(0x2A4656),
              Hex(0x8A7440), Hex(0x6A5A30), Hex(0x2E3E22), Hex(0x5A6A2A)};
    case 2:
      return {Hex(0xE8ECF2), Hex(0xB4C0D0), Hex(0x52707E), Hex(0x3A5462),
              Hex(0xDCE0E6), Hex(0xC8CED8), Hex(0x2E3A34), Hex(0x9A9270)};
    default:
      return {Hex(0xB8A466), Hex(0x8A7A44), Hex(0x4E7A8E), Hex(0x36606E),
              Hex(0xD0B46A), Hex(0xB8984E), Hex(0x4A5A2E), Hex(0x8A8A40)};
  }
}

// Turns the caller's current path into water with a pale shore. The outline is copied first so
// that it can be put back for the stroke after the fill.
void Water(cairo_t* cr, const MapColours& m, uint32_t seed) {
  cairo_path_t* path = cairo_copy_path(cr);
  FillTextured(cr, m.water, 0.12, 30, 12, seed, m.waterDeep);
  // Shore line.
  cairo_append_path(cr, path);
  cairo_set_source_rgba(cr, 0.95, 0.92, 0.8, 0.5);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // A copied cairo path belongs to the caller and has to be freed by hand.
  cairo_path_destroy(path);
}

// Scatters 90 dots around a plain ellipse. It does not follow the wobble of Blob, so callers pass
// the same centre and radii to both and let the scatter hide the difference.
void ReedRing(cairo_t* cr, double cx, double cy, double rx, double ry, const MapColours& m,
              uint32_t seed) {
  for (int k = 0; k < 90; ++k) {
    // The last argument of Hash01 separates the random values of one dot (angle, distance, size,
    // colour), while seed and k make them repeatable from run to run.
    const double a = Hash01(seed, k, 1) * 2 * M_PI;
    // With a hash from 0 to 1 the distance is 0.925 to 1.175 of the radius, so more of the reeds
    // fall outside the shore than in the water.
    const double rr = 1.0 + (Hash01(seed, k, 2) - 0.3) * 0.25;
    const double px = cx + rx * rr * std::cos(a), py = cy + ry * rr * std::sin(a);
    cairo_arc(cr, px, py, 1.5 + Hash01(seed, k, 3) * 2, 0, 2 * M_PI);
    SetRgb(cr, Mix(m.reeds, m.trees, Hash01(seed, k, 4) * 0.6), 0.85);
    cairo_fill(cr);
  }
}

// Drops n crowns at random spots along a line, not at even steps, so they clump and leave gaps.
// Each spot is shifted by up to five pixels in both directions, and the radius is 4 to 9.
void Trees(cairo_t* cr, double x0, double y0, double x1, double y1, int n, const MapColours& m,
           uint32_t seed) {
  for (int k = 0; k < n; ++k) {
    const double t = Hash01(seed, k, 1);
    const double px = x0 + (x1 - x0) * t + (Hash01(seed, k, 2) - 0.5) * 10;
    const double py = y0 + (y1 - y0) * t + (Hash01(seed, k, 3) - 0.5) * 10;
    const double r = 4 + Hash01(seed, k, 4) * 5;
    cairo_arc(cr, px + 2, py + 2, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // The gradient's bright centre is moved up and left, opposite the shadow, so the light agrees
    // with the one on the buildings.
    cairo_pattern_t* g = cairo_pattern_create_radial(px - r * 0.4, py - r * 0.4, 0, px, py, r);
    const Rgb hi = Shade(m.trees, 1.5);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, m.trees.r, m.trees.g, m.trees.b);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// Takes the corners in order around the field; angle, in radians, turns the stubble rows.
void FieldPatch(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, Rgb c,
                double angle, uint32_t seed) {
  bool first = true;
  for (auto [px, py] : pts) {
    if (first)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
    first = false;
  }
  cairo_close_path(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  FillTextured(cr, c, 0.1, 20, 20, seed);
  // Stubble rows.
  cairo_save(cr);
  // The outline has to become the clip before the translate and rotate below, because its stored
  // points would otherwise be turned along with the rows.
  cairo_append_path(cr, path);
  cairo_clip(cr);
  cairo_translate(cr, 314, 214);
  cairo_rotate(cr, angle);
  // Rows five pixels apart reach 300 to either side of the display's centre. The map's furthest
  // corner is about 285 away, so the rows cover any field at any angle.
  for (int k = -60; k <= 60; ++k) {
    cairo_move_to(cr, -400, k * 5);
    cairo_line_to(cr, 400, k * 5);
  }
  cairo_set_source_rgba(cr, 0.2, 0.15, 0.05, 0.22);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Drops both the clip and the rotation, so the outline appended next lands in its true place and
  // its line isn't cut in half.
  cairo_restore(cr);
  cairo_append_path(cr, path);
  cairo_set_source_rgba(cr, 0.2, 0.15, 0.05, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_path_destroy(path);
}

// A building seen from above: a gabled roof, its sunlit half and its shaded
// half either side of the ridge, and the shadow it throws to the south-east.
void Building(cairo_t* cr, double x, double y, double w, double h, Rgb roof, bool snow) {
  cairo_rectangle(cr, x + 2.5, y + 2.5, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  // Snow replaces 70% of the roof colour before any shading, so both halves, the edge and the
  // ridge are derived from the whitened tone.
  if (snow) roof = Mix(roof, Hex(0xF2F4F8), 0.7);
  // The ridge follows the longer side; a square building counts as lying along x.
  const bool alongX = w >= h;
  // The lit half is the upper one, or the left one for a tall building, which fits a shadow
  // falling down and to the right.
  cairo_rectangle(cr, x, y, alongX ? w : w / 2, alongX ? h / 2 : h);
  SetRgb(cr, Shade(roof, 1.25));
  cairo_fill(cr);
  cairo_rectangle(cr, alongX ? x : x + w / 2, alongX ? y + h / 2 : y, alongX ? w : w / 2,
                  alongX ? h / 2 : h);
  SetRgb(cr, Shade(roof, 0.75));
  cairo_fill(cr);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  SetRgb(cr, Shade(roof, 0.5));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (alongX) {
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
  } else {
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
  }
  SetRgb(cr, Shade(roof, 1.5));
  cairo_stroke(cr);
}

// The farmstead by the road: a gravel yard, the red barn, the house, the
// machine shed and a round silo.
void Farmstead(cairo_t* cr, double x, double y, bool snow) {
  cairo_rectangle(cr, x - 6, y - 5, 84, 26);
  SetRgb(cr, snow ? Hex(0xD6DAE0) : Hex(0xA89C84), 0.85);
  cairo_fill(cr);
  Building(cr, x, y, 24, 15, Hex(0x9A3424), snow);
  Building(cr, x + 32, y + 2, 16, 12, Hex(0x5E5A56), snow);
  Building(cr, x + 54, y - 1, 20, 11, Hex(0x8A9096), snow);
  cairo_arc(cr, x + 29, y + 18, 3.5, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  // The bright point is one pixel up and left of the silo's centre, which makes the flat disc look
  // rounded.
  cairo_pattern_t* g = cairo_pattern_create_radial(x + 26.5, y + 15.5, 0, x + 27.5, y + 16.5, 4);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.95, 0.93);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.56, 0.58);
  cairo_arc(cr, x + 27.5, y + 16.5, 4, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The boat ramp: a gravel lot on the shore, a concrete slab running down
// into the water and fading under it, and a dock beside it.
void BoatRamp(cairo_t* cr, double x, double y, bool snow) {
  cairo_rectangle(cr, x - 14, y + 6, 44, 14);
  SetRgb(cr, snow ? Hex(0xD6DAE0) : Hex(0x9C9484), 0.9);
  cairo_fill(cr);
  // Five white strokes eight pixels apart mark the parking bays on the lot.
  for (int k = 0; k < 5; ++k) {
    cairo_move_to(cr, x - 11 + k * 8, y + 7);
    cairo_line_to(cr, x - 11 + k * 8, y + 12);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The gradient runs upwards from the lot at y + 8 to y - 12, where its alpha reaches 0, so the
  // water must lie above the ramp on the map.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y + 8, 0, y - 12);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.78, 0.77, 0.74, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.55, 0.7, 0.7, 0.68, 0.9);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.64, 0.66, 0);
  cairo_move_to(cr, x, y + 8);
  cairo_line_to(cr, x + 12, y + 8);
  cairo_line_to(cr, x + 11, y - 12);
  cairo_line_to(cr, x + 1, y - 12);
  cairo_close_path(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The dock's long plank and its short arm share a corner and are filled as one L-shaped path.
  cairo_rectangle(cr, x + 15, y - 14, 3, 20);
  cairo_rectangle(cr, x + 15, y - 14, 9, 3);
  SetRgb(cr, Hex(0x7A5A38));
  cairo_fill(cr);
}

// Lays down land, then the place's own terrain, then the compass, all inside a clip; the blinds
// and the banner follow outside it. The place must be 1 to 4, since it indexes kBlinds unchecked.
void PaintMap(cairo_t* cr, int loc, int cover) {
  const MapColours m = MapColoursOf(cover);
  // Skips the 12 pixels of the title bar, which leaves a map from 92,48 that is 444 wide and 344
  // high.
  const double x0 = kScreenX, y0 = kScreenY + 12, w = kScreenW, h = kScreenH - 12;
  // Place 3 with cover 1 gives 4031. As cover is part of the seed, wobbly outlines and scattered
  // trees differ between covers of the same place, while the blinds stay fixed.
  const uint32_t seed = 4000 + loc * 10 + cover;
  cairo_save(cr);
  // The clip lets roads, shores and tree lines run past the map's edge, so that they don't stop
  // short of it.
  cairo_rectangle(cr, x0, y0, w, h);
  cairo_clip(cr);
  cairo_rectangle(cr, x0, y0, w, h);
  FillTextured(cr, m.land, 0.15, 40, 40, seed, m.landDark);
  switch (loc) {
    case 1: {
      // A lake in the upper right, marsh in the lower left, the levee between.
      cairo_move_to(cr, x0 + w * 0.15, y0);
      cairo_curve_to(cr, x0 + w * 0.35, y0 + h * 0.35, x0 + w * 0.7, y0 + h * 0.25, x0 + w,
                     y0 + h * 0.55);
      cairo_line_to(cr, x0 + w, y0);
      cairo_close_path(cr);
      Water(cr, m, seed + 1);
      // Six overlapping ponds make up the marsh, their height varied by a sine. They come before
      // the levee, so the road passes over them.
      for (int i = 0; i < 6; ++i) {
        Blob(cr, x0 + w * (0.1 + 0.15 * i), y0 + h * (0.72 + 0.08 * std::sin(i * 1.7)),
             26 + 8 * (i % 3), 12 + 4 * (i % 2), seed + 10 + i, 0.3);
        Water(cr, m, seed + 20 + i);
      }
      // The levee road.
      cairo_move_to(cr, x0 - 5, y0 + h * 0.8);
      for (int k = 0; k < 4; ++k) {
        const BlindSpot b = kBlinds[1][k];
        // The road runs 43 pixels right of and 33 below each blind's corner: the first, at
        // 130,262, puts a bend at 173,295. It follows along if a blind is moved in kBlinds.
        cairo_line_to(cr, b.left + 19 + 24, b.top + 19 + 14);
      }
      cairo_line_to(cr, x0 + w + 5, y0 + h * 0.15);
      cairo_set_source_rgba(cr, 0.25, 0.2, 0.1, 0.6);
      cairo_set_line_width(cr, 14);
      // The path is kept for a second, narrower stroke. The 8 pixel road on the 14 pixel base
      // leaves a dark bank of three pixels on each side.
      cairo_stroke_preserve(cr);
      SetRgb(cr, cover == 2 ? Hex(0xF4F6F8) : Hex(0xC8B48A));
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      Trees(cr, x0 + w * 0.7, y0 + h * 0.75, x0 + w, y0 + h * 0.95, 26, m, seed + 5);
      break;
    }
    case 2: {
      // Harvested fields in a patchwork, a hedgerow and a farm lane.
      const double mx = x0 + w * 0.52, my = y0 + h * 0.52;
      // The four fields meet at one point, ten pixels left of mx, and share their edges, so a
      // corner changed in one has to change in its neighbours. Diagonal fields share a colour but
      // have different row angles.
      FieldPatch(cr, {{x0, y0}, {mx, y0}, {mx - 10, my}, {x0, my + 10}}, m.field, 0.3, seed + 1);
      FieldPatch(cr, {{mx, y0}, {x0 + w, y0}, {x0 + w, my - 10}, {mx - 10, my}}, m.fieldAlt, -0.9,
                 seed + 2);
      FieldPatch(cr, {{x0, my + 10}, {mx - 10, my}, {mx + 10, y0 + h}, {x0, y0 + h}}, m.fieldAlt,
                 1.2, seed + 3);
      FieldPatch(cr, {{mx - 10, my}, {x0 + w, my - 10}, {x0 + w, y0 + h}, {mx + 10, y0 + h}},
                 m.field, 0.05, seed + 4);
      // The hedges cover the upper and right seams between the fields; the lane below takes the
      // left and lower ones.
      Trees(cr, mx, y0 - 10, mx - 10, my, 14, m, seed + 5);
      Trees(cr, mx - 10, my, x0 + w, my - 10, 22, m, seed + 6);
      cairo_move_to(cr, x0, my + 10);
      cairo_line_to(cr, mx - 10, my);
      cairo_line_to(cr, mx + 10, y0 + h);
      SetRgb(cr, cover == 2 ? Hex(0xC8D0DC) : Hex(0x9A8462));
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      // A farm pond and the farmstead.
      Blob(cr, x0 + w * 0.78, y0 + h * 0.3, 20, 13, seed + 7);
      Water(cr, m, seed + 8);
      Farmstead(cr, x0 + 30, y0 + h * 0.86, cover == 2);
      break;
    }
    case 3: {
      // Prairie potholes: one pond beside each blind, and a few more.
      const double dx[4] = {42, -10, 50, -44}, dy[4] = {26, 46, -6, 26};
      for (int k = 0; k < 4; ++k) {
        const BlindSpot b = kBlinds[3][k];
        // Each pond is pushed to one side of its blind, so that the blind sits at the edge. The
        // first one is centred at 166 + 19 + 42 = 227 and 150 + 19 + 26 = 195.
        const double cx = b.left + 19 + dx[k], cy = b.top + 19 + dy[k];
        Blob(cr, cx, cy, 34 + 6 * k % 3, 22 + 4 * (k % 2), seed + 10 + k, 0.25);
        Water(cr, m, seed + 20 + k);
        ReedRing(cr, cx, cy, 34 + 6 * k % 3, 22 + 4 * (k % 2), m, seed + 30 + k);
      }
      for (int k = 0; k < 4; ++k) {
        // The extra ponds alternate between the top, at 12% of the height, and the bottom, at 90%.
        const double cx = x0 + w * (0.15 + 0.25 * k), cy = y0 + h * (k % 2 ? 0.9 : 0.12);
        Blob(cr, cx, cy, 14, 9, seed + 40 + k, 0.3);
        Water(cr, m, seed + 50 + k);
      }
      Trees(cr, x0 + w * 0.85, y0, x0 + w * 0.95, y0 + h, 20, m, seed + 6);
      break;
    }
    case 4:
    default: {
      // A big lake: shore along the left and bottom, islands and points.
      cairo_rectangle(cr, x0, y0, w, h);
      // The whole map becomes water first, and the shore and islands are then laid over it as
      // land.
      Water(cr, m, seed + 1);
      cairo_move_to(cr, x0 - 5, y0 - 5);
      // The shore runs down the left side and along the bottom, then closes outside the map, where
      // the clip hides the straight edges.
      cairo_curve_to(cr, x0 + 60, y0 + h * 0.3, x0 + 10, y0 + h * 0.6, x0 + 70, y0 + h * 0.8);
      cairo_curve_to(cr, x0 + 120, y0 + h * 0.85, x0 + 170, y0 + h * 0.8, x0 + 230, y0 + h * 0.9);
      cairo_curve_to(cr, x0 + 300, y0 + h * 0.82, x0 + 330, y0 + h * 0.88, x0 + w + 5,
                     y0 + h * 0.92);
      cairo_line_to(cr, x0 + w + 5, y0 + h + 5);
      cairo_line_to(cr, x0 - 5, y0 + h + 5);
      cairo_close_path(cr);
      FillTextured(cr, m.land, 0.15, 30, 30, seed + 2, m.landDark);
      Trees(cr, x0, y0 + h * 0.05, x0 + 30, y0 + h * 0.6, 14, m, seed + 3);
      Trees(cr, x0 + 250, y0 + h * 0.97, x0 + w, y0 + h * 0.99, 18, m, seed + 4);
      // Islands and points for the other blinds.
      const double ix[4] = {0, 16, 0, 14}, iy[4] = {0, 14, 0, 16};
      // Blinds 2 and 4 lie out in the lake and get a reed-ringed island each, shifted by ix and iy
      // so that the blind isn't in its middle.
      for (int k : {1, 3}) {
        const BlindSpot b = kBlinds[4][k];
        Blob(cr, b.left + 19 + ix[k], b.top + 19 + iy[k], 42, 28, seed + 10 + k, 0.3);
        FillTextured(cr, m.land, 0.15, 20, 20, seed + 20 + k, m.landDark);
        ReedRing(cr, b.left + 19 + ix[k], b.top + 19 + iy[k], 42, 28, m, seed + 30 + k);
      }
      // Blinds 1 and 3 get a smaller patch of land without reeds, centred 30 pixels below the
      // blind's top.
      for (int k : {0, 2}) {
        const BlindSpot b = kBlinds[4][k];
        Blob(cr, b.left + 19, b.top + 30, 36, 24, seed + 40 + k, 0.3);
        FillTextured(cr, m.land, 0.15, 20, 20, seed + 50 + k, m.landDark);
      }
      // Must follow the land fill, which would otherwise cover the lot and the slab.
      BoatRamp(cr, x0 + 160, y0 + h * 0.835, cover == 2);
      break;
    }
  }
  // Map decorations: a compass rose and a scale bar.
  const double rx = x0 + w - 30, ry = y0 + h - 30;
  cairo_arc(cr, rx, ry, 17, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.95, 0.92, 0.82, 0.75);
  cairo_fill(cr);
  cairo_move_to(cr, rx, ry - 15);
  cairo_line_to(cr, rx + 5, ry);
  cairo_line_to(cr, rx, ry + 15);
  cairo_line_to(cr, rx - 5, ry);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0x2A1E10));
  cairo_fill(cr);
  Text(cr, "N", Font{"DejaVu Sans", 8, true, false}, rx, ry - 27, Align::kCenter,
       {pal::kCream, pal::kInk, 2, 0});
  // Ends the map's clip, so the blinds and the banner are drawn whole and on top of the terrain.
  cairo_restore(cr);
  // Each blind fills its hotspot.
  for (int k = 0; k < 4; ++k) {
    const BlindSpot b = kBlinds[loc][k];
    // Blinds are numbered from 1 for the player, while the table counts from 0.
    DrawBlindTop(cr, b.left, b.top, kBlindSize, k + 1, cover);
  }
  // Place name on a banner at the top left.
  double tw, th;
  // The banner is sized from the measured name: 20 pixels wider than the text, which starts ten
  // pixels in. The hint below it also moves with the text's height.
  TextExtent(kPlaceNames[loc], Font{"URW Bookman", 15, true, false}, &tw, &th);
  RoundRect(cr, x0 + 6, y0 + 6, tw + 20, th + 6, 4);
  cairo_set_source_rgba(cr, 0.05, 0.08, 0.07, 0.75);
  cairo_fill(cr);
  Text(cr, kPlaceNames[loc], Font{"URW Bookman", 15, true, false}, x0 + 16, y0 + 9, Align::kLeft,
       {pal::kCream, pal::kInk, 0, 0});
  Text(cr, "Pick a blind", Font{"DejaVu Sans", 9, false, true}, x0 + 16, y0 + th + 14, Align::kLeft,
       {pal::kCream, pal::kInk, 2, 0});
}

// Takes cover before place, while PaintMap takes place before cover. Both are plain ints, so the
// compiler won't catch a swap.
void BlindMap(Canvas& cv, int cover, int loc) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Blind Map", 4100 + cover * 10 + loc);
  PaintMap(cr, loc, cover);
  // Close sits on the seat beside the laptop, at 18,180 (61 x 33).
  CloseLaptopKey(cr, 18, 180, 61, 33);
  cv.Grain(0.025, 4200 + cover * 10 + loc, 0.06);
}

}  // namespace

// Queues twelve maps, three covers for each of four places. The cover digit comes first in the
// name: if412 is cover 1 at place 2. Both numbers are copied into the lambda, which runs later.
void AddMapPictures(std::vector<PictureJob>& jobs) {
  for (int c = 0; c < 3; ++c)
    for (int loc = 1; loc <= 4; ++loc)
      jobs.push_back({"art/if4" + std::to_string(c) + std::to_string(loc) + ".bmp", 640, 480,
                      [c, loc](Canvas& cv) { BlindMap(cv, c, loc); }});
}

// Writes the blind corners from kBlinds, the table the maps are drawn from, so a moved blind needs
// a new bitmap and a new text file together.
void AddLocationTexts(std::vector<TextFile>& texts) {
  // Eight numbers each; commas and line breaks mixed, as the game accepts both.
  for (int loc = 1; loc <= 4; ++loc) {
    std::string t;
    for (int k = 0; k < 4; ++k) {
      t += std::to_string(kBlinds[loc][k].left) + "," + std::to_string(kBlinds[loc][k].top);
      // Two blinds go on a line. Place 1 becomes 130,262,236,200 and then 344,152,452,104, each
      // line ending in a newline.
      t += (k % 2 == 0) ? "," : "\n";
    }
    texts.push_back({"l" + std::to_string(loc) + ".txt", t});
  }
}

}  // namespace screens
