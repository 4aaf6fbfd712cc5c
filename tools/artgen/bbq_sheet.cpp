// SPDX-License-Identifier: GPL-3.0-or-later
// The barbecue sheet art/dm.bmp: six dishes of the day's game that pile up
// on the grill (a roast duck, skewers, breasts, bacon-wrapped bites, goose
// legs, a teal pressed flat), with their masks, and the two column titles.
#include <cairo.h>

#include <cmath>
#include <utility>

#include "jobs.h"
#include "noise.h"
#include "tables/sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

// Paints each dish as vector shapes on a canvas of its own, hands it to ToSprite with a place in
// the picture row and one in the mask row, then adds the titles as opaque tiles. The helpers work
// together through the cairo context's current path: one call builds it, Ink strokes and keeps it,
// and a fill uses it up. A shape needed again after its glaze must therefore be rebuilt or copied
// first. Later paint covers earlier paint, so each dish goes from shadow to highlight. Nothing is
// drawn until the queued job runs.
constexpr double kPi = 3.14159265358979323846;

// Keeps the path so that a fill can follow. That fill covers the inner half of the stroke: a width
// of 2.2 leaves a rim of about 1.1 outside the shape. The dark ink stays the current source, so
// the caller must set its own colour before filling.
void Ink(cairo_t* cr, double w = 2.0) {
  SetColour(cr, 0x140A04);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

// Cairo joins each arc to the one before with a straight line, so four corner arcs, clockwise from
// the top right, also give the sides. With y pointing down, -kPi / 2 is up. Keep r within half the
// shorter side, or the corners overlap.
void RoundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 1.5 * kPi);
  cairo_close_path(cr);
}

// Adds to the current path rather than replacing it, so leftovers from an earlier shape would be
// painted along with it.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  // Undoes the scaling before anyone strokes the path, which keeps its shape. With the scale still
  // set, the line would be thicker along the longer axis.
  cairo_restore(cr);
}

// Radial glaze: a highlight up and to the left, the far side in shadow.
void RoundGlaze(cairo_t* cr, double cx, double cy, double r, uint32_t hi, uint32_t mid,
                uint32_t lo) {
  // For the roast duck (centre 50, 48 and r 46) the light starts in a circle of radius 2.3 around
  // 33.9, 27.3. Past the outer circle cairo goes on with the last colour, so a shape may reach
  // beyond r.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.45, r * 0.05, cx, cy, r);
  for (auto [t, c] : {std::pair{0.0, hi}, std::pair{0.45, mid}, std::pair{1.0, lo}})
    cairo_pattern_add_color_stop_rgb(p, t, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                     (c & 255) / 255.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The dark patch the food throws on the glowing coals, below and to the
// right of it: what seats it on the grate.
void Shadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // Call this with an empty path and before the food is painted, which then hides all but the
  // lower right rim.
  Ellipse(cr, cx + 4, cy + 5, rx, ry);
  SetColour(cr, 0x1A0C06);
  cairo_fill(cr);
}

// Grill marks across a piece, clipped to the current path.
void Seared(cairo_t* cr, double x0, double y0, double x1, double y1, double step = 10) {
  cairo_save(cr);
  // The outline stays in the path, so the stroke below darkens the piece's rim together with the
  // marks. The clip lets only the inner half of that rim show.
  cairo_clip_preserve(cr);
  SetColour(cr, 0x200C04, 0.8);
  cairo_set_line_width(cr, 3.2);
  // Each mark leans right by 0.6 of the height, so marks must begin left of the piece to reach its
  // upper left corner. A breast 32 high needs 19.2; the 40 here is enough up to a height of about
  // 66.
  for (double x = x0 - 40; x < x1; x += step) {
    cairo_move_to(cr, x, y1);
    cairo_line_to(cr, x + (y1 - y0) * 0.6, y0);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Nothing clips this patch, so the caller has to place it well inside the piece.
void Highlight(cairo_t* cr, double cx, double cy, double rx, double ry, double angle,
               double alpha) {
  Ellipse(cr, cx, cy, rx, ry, angle);
  SetColour(cr, 0xFFF0C8, alpha);
  cairo_fill(cr);
}

// A leg bone's knuckle, pale and a little charred.
void Knuckle(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, 0x140A04);
  // The shaft is stroked twice, dark at 8 and pale at 4.5, which leaves a dark rim of 1.75 on each
  // side. Stroking clears the path, so the line is built again in between.
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, 0xEEE2C4);
  cairo_set_line_width(cr, 4.5);
  cairo_stroke(cr);
  cairo_arc(cr, x1, y1, 4.2, 0, 2 * kPi);
  Ink(cr, 1.6);
  SetColour(cr, 0xF4EAD0);
  cairo_fill(cr);
}

// One chunk on a skewer: duck, onion or pepper.
void Chunk(cairo_t* cr, double cx, double cy, int kind, double a) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, a);
  RoundRectPath(cr, -8, -9, 16, 18, 4);
  Ink(cr, 2);
  // Both tables are indexed by kind, which must be 0 to 3: duck, onion, red pepper, green pepper.
  static const uint32_t kHi[4] = {0xC07040, 0xF4ECD8, 0xF04830, 0x70B040};
  static const uint32_t kLo[4] = {0x4A1A08, 0xB8A888, 0x8A1808, 0x2A5A14};
  RoundGlaze(cr, 0, 0, 12, kHi[kind], ScaleColour(kHi[kind], 0.8), kLo[kind]);
  if (kind == 0) {
    // The glaze used up the outline, and Seared needs it again as its clip.
    RoundRectPath(cr, -8, -9, 16, 18, 4);
    Seared(cr, -8, -9, 8, 9, 7);
    cairo_new_path(cr);
  } else if (kind == 1) {
    SetColour(cr, 0xA89878, 0.9);
    cairo_set_line_width(cr, 0.9);
    for (double d : {-4.0, 0.0, 4.0}) {
      cairo_move_to(cr, d, -8);
      cairo_curve_to(cr, d + 2, -3, d + 2, 3, d, 8);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Coordinates count from the cell's top left corner. A number outside 0 to 4 draws the sausage.
void DrawPiece(cairo_t* cr, int f) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (f) {
    case 0: {  // a whole roast duck, breast up, its legs tucked in
      Shadow(cr, 50, 62, 45, 20);
      Knuckle(cr, 20, 64, 7, 76);
      Knuckle(cr, 78, 64, 92, 76);
      Ellipse(cr, 50, 48, 44, 30);
      Ink(cr, 2.2);
      RoundGlaze(cr, 50, 48, 46, 0xF0B868, 0xB4642A, 0x4A1E08);
      // Thighs either side.
      for (int side : {-1, 1}) {
        Ellipse(cr, 50 + side * 30, 60, 15, 11, side * 0.5);
        Ink(cr, 1.8);
        RoundGlaze(cr, 50 + side * 30, 58, 16, 0xE8A860, 0xA85A24, 0x4A1A06);
      }
      // The breastbone's ridge and the glaze catching the fire light.
      cairo_move_to(cr, 24, 40);
      cairo_curve_to(cr, 40, 30, 62, 30, 80, 40);
      SetColour(cr, 0x5A2408, 0.5);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      Highlight(cr, 38, 34, 14, 5, -0.25, 0.55);
      Highlight(cr, 34, 33, 5, 2, -0.25, 0.8);
      // A sprig of rosemary across the top.
      cairo_move_to(cr, 52, 22);
      cairo_line_to(cr, 74, 30);
      SetColour(cr, 0x2A3A14);
      cairo_set_line_width(cr, 1.6);
      cairo_stroke(cr);
      for (int i = 0; i < 6; ++i) {
        // Going 1.3 down for every 3.6 across follows the stem's slope of 8 in 22, so the needles
        // stay rooted on it.
        double x = 54 + i * 3.6, y = 23 + i * 1.3;
        for (int s : {-1, 1}) {
          cairo_move_to(cr, x, y);
          cairo_line_to(cr, x + 2, y + s * 4);
        }
      }
      SetColour(cr, 0x4A6A24);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      break;
    }
    case 1: {  // two skewers of duck, onion and red and green pepper
      for (int k = 0; k < 2; ++k) {
        double y0 = 64 + k * 14, y1 = 14 + k * 14;
        Shadow(cr, 50, (y0 + y1) / 2 + 6, 40, 8);
        cairo_move_to(cr, 2, y0 + 4);
        cairo_line_to(cr, 98, y1 - 4);
        SetColour(cr, 0x140A04);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_move_to(cr, 2, y0 + 4);
        cairo_line_to(cr, 98, y1 - 4);
        SetColour(cr, 0xC8A870);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
        static const int kKinds[2][5] = {{0, 1, 0, 2, 0}, {0, 3, 0, 1, 0}};
        for (int i = 0; i < 5; ++i) {
          double t = 0.14 + i * 0.18;
          // The chunk sits at fraction t of the line from (2, y0 + 4) to (98, y1 - 4). On the
          // first skewer the middle chunk has t = 0.5 and lands at 50, 39. Change the stick's ends
          // and this formula together.
          Chunk(cr, 2 + 96 * t, y0 + 4 + (y1 - y0 - 8) * t, kKinds[k][i], -0.45 + 0.1 * (i % 2));
        }
      }
      break;
    }
    case 2: {  // two duck breasts on the grate, skin scored, seared across
      for (int k = 0; k < 2; ++k) {
        double cx = 30 + k * 40, cy = 46 + (k ? 6 : -4), a = k ? -0.35 : 0.3;
        Shadow(cr, cx, cy + 4, 28, 16);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // The teardrop of a breast: thick end to the left.
        cairo_move_to(cr, -26, 0);
        cairo_curve_to(cr, -26, -18, 4, -20, 26, -4);
        cairo_curve_to(cr, 30, 0, 26, 6, 20, 8);
        cairo_curve_to(cr, 4, 18, -26, 18, -26, 0);
        cairo_close_path(cr);
        Ink(cr, 2.2);
        // The glaze uses up the outline, yet the scoring and the searing both need it. The copy
        // holds coordinates of the present rotation, so append it before the outer restore, and
        // free it after its last use.
        cairo_path_t* path = cairo_copy_path(cr);
        RoundGlaze(cr, -4, 0, 30, 0xD88A58, 0x9A4424, 0x4A1608);
        // Pink meat at the edge where the skin ends.
        cairo_append_path(cr, path);
        // A clip can only shrink, so this inner save and restore is what lifts it again for the
        // searing and the highlight.
        cairo_save(cr);
        cairo_clip(cr);
        Ellipse(cr, 0, 14, 30, 5);
        SetColour(cr, 0xC85A5A);
        cairo_fill(cr);
        // Scored skin, diamond by diamond.
        SetColour(cr, 0xF0C890, 0.55);
        cairo_set_line_width(cr, 0.9);
        // Two sets of lines, 6 apart and leaning 14 opposite ways, cross into diamonds. They start
        // and end beyond the breast and the clip trims them.
        for (double d = -40; d < 40; d += 6) {
          cairo_move_to(cr, d, -18);
          cairo_line_to(cr, d + 14, 12);
          cairo_move_to(cr, d + 14, -18);
          cairo_line_to(cr, d, 12);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_append_path(cr, path);
        Seared(cr, -26, -16, 26, 16, 12);
        cairo_new_path(cr);
        cairo_path_destroy(path);
        Highlight(cr, -10, -8, 9, 3, -0.3, 0.45);
        cairo_restore(cr);
      }
      break;
    }
    case 3: {  // bacon-wrapped duck bites, each on a toothpick
      for (int i = 0; i < 4; ++i) {
        // Odd bites sit lower and 2 further right, giving a zigzag: 18, 44, then 41, 58, then 60,
        // 44, then 83, 58.
        double cx = 18 + i * 21 + (i % 2) * 2, cy = 50 + (i % 2 ? 8 : -6);
        Shadow(cr, cx, cy + 8, 12, 10);
        Ellipse(cr, cx, cy, 12, 17, 0.2);
        Ink(cr, 2);
        RoundGlaze(cr, cx, cy, 18, 0xB86040, 0x7A2A14, 0x3A1006);
        // Bacon bands, fat and lean.
        cairo_save(cr);
        Ellipse(cr, cx, cy, 12, 17, 0.2);
        cairo_clip(cr);
        for (int b = -2; b <= 2; ++b) {
          cairo_move_to(cr, cx - 14, cy + b * 7 - 3);
          cairo_curve_to(cr, cx - 4, cy + b * 7 + 1, cx + 4, cy + b * 7 - 5, cx + 14, cy + b * 7);
          SetColour(cr, 0xF2D0A8, 0.85);
          cairo_set_line_width(cr, 2);
          cairo_stroke(cr);
        }
        cairo_restore(cr);
        Highlight(cr, cx - 4, cy - 8, 4, 2.4, 0.2, 0.5);
        // Drawn after the bacon's clip is lifted, because the toothpick has to stick out above the
        // bite.
        cairo_move_to(cr, cx + 1, cy - 4);
        cairo_line_to(cr, cx + 4, cy - 26);
        SetColour(cr, 0x140A04);
        cairo_set_line_width(cr, 3.4);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + 1, cy - 4);
        cairo_line_to(cr, cx + 4, cy - 26);
        SetColour(cr, 0xE8D0A0);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
      }
      break;
    }
    case 4: {  // a pair of glazed goose legs, crossed
      for (int k = 0; k < 2; ++k) {
        double cx = k ? 60 : 38, cy = k ? 52 : 44, a = k ? -0.5 : 0.45;
        Shadow(cr, cx, cy + 6, 32, 14);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        // Set after the rotation, so it mirrors the leg along its own axis. This bone then ends
        // near 2, 27 and the other near 95, 33, both pointing up and outwards.
        if (k == 0) cairo_scale(cr, -1, 1);  // its bone to the other side
        // Comes before the meat, which covers the shaft's inner end from 14 to 18.
        Knuckle(cr, 14, 0, 40, 0);
        cairo_move_to(cr, -34, 0);
        cairo_curve_to(cr, -34, -20, 0, -18, 18, -6);
        cairo_line_to(cr, 18, 6);
        cairo_curve_to(cr, 0, 18, -34, 20, -34, 0);
        cairo_close_path(cr);
        Ink(cr, 2.2);
        cairo_path_t* path = cairo_copy_path(cr);
        RoundGlaze(cr, -10, 0, 30, 0xE8A050, 0xA85020, 0x3A1404);
        cairo_append_path(cr, path);
        Seared(cr, -34, -18, 18, 18, 11);
        cairo_new_path(cr);
        cairo_path_destroy(path);
        Highlight(cr, -14, -8, 10, 3.5, -0.1, 0.5);
        cairo_restore(cr);
      }
      break;
    }
    default: {  // a coil of goose sausage, links twisted apart, seared
      Shadow(cr, 50, 50, 46, 24);
      for (int i = 0; i < 3; ++i) {
        double y = 24 + i * 20, bend = i == 1 ? -7 : 6;
        // The same curve is stroked at 21 in dark and at 17 in brown, so the link gets a rim of 2
        // without an outline of its own.
        cairo_move_to(cr, 8 + i * 3, y + 3);
        cairo_curve_to(cr, 30, y + bend, 70, y + bend, 92 - i * 3, y - 3);
        SetColour(cr, 0x140A04);
        cairo_set_line_width(cr, 21);
        cairo_stroke(cr);
        cairo_move_to(cr, 8 + i * 3, y + 3);
        cairo_curve_to(cr, 30, y + bend, 70, y + bend, 92 - i * 3, y - 3);
        SetColour(cr, 0x8A3A1C);
        cairo_set_line_width(cr, 17);
        cairo_stroke(cr);
        cairo_move_to(cr, 10 + i * 3, y - 1);
        cairo_curve_to(cr, 30, y + bend - 5, 70, y + bend - 5, 88 - i * 3, y - 7);
        SetColour(cr, 0xE09060, 0.65);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        SetColour(cr, 0x240C04, 0.8);
        cairo_set_line_width(cr, 3);
        for (double x = 22; x < 84; x += 13) {
          // Follows the link's curve: halfway along, at x = 50, it lies 0.75 of bend from y, so
          // 28.5 for the first link. The small slope stands for the drop from left to right.
          double yy = y + bend * 0.75 + (x - 50) * -0.06;
          cairo_move_to(cr, x - 3, yy + 7);
          cairo_line_to(cr, x + 3, yy - 7);
        }
        cairo_stroke(cr);
      }
      break;
    }
  }
}

// The whole tile is painted over, so unlike a dish it is pasted without a mask.
void DrawTitle(Image& sheet, int x, const char* words) {
  Canvas c(kBbqTitleW, kBbqTitleH);
  cairo_t* cr = c.cr();
  SetColour(cr, 0x1A1410);
  cairo_paint(cr);
  // Set in by 1 so that the 1.5 wide frame, which reaches 0.75 outwards, is not cut off at the
  // edge.
  cairo_rectangle(cr, 1, 1, kBbqTitleW - 2, kBbqTitleH - 2);
  SetColour(cr, 0x8A6A3A);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  DrawCaption(cr, words, "DejaVu Serif Bold", 19, kBbqTitleW / 2.0, kBbqTitleH / 2.0, 0xF4D890,
              0x000000, 3);
  sheet.Paste(c.Flatten(0), x, kBbqTitleY);
}

}  // namespace

Image BbqSheet() {
  Image sheet(kBbqW, kBbqH, 0);
  sheet.FillRect(0, kBbqCellH, kBbqW, kBbqCellH, 0xFFFFFF);
  for (int f = 0; f < kBbqPictures; ++f) {
    // A new canvas for each dish keeps one dish's path, colour and line settings from reaching the
    // next.
    Canvas c(kBbqCellW, kBbqCellH);
    DrawPiece(c.cr(), f);
    c.ToSprite(sheet, f * kBbqCellW, 0, sheet, f * kBbqCellW, kBbqCellH);
  }
  DrawTitle(sheet, 0, "Hens");
  DrawTitle(sheet, kBbqTitleW, "Drakes");
  return sheet;
}

void AddBbqSheetJobs(std::vector<Job>& jobs, const Paths& paths) {
  // The lambda holds its own copy of paths, so the job can run after the caller's object is gone.
  jobs.push_back({"dm.bmp", [paths] { WriteBmp(paths.Art("dm.bmp"), BbqSheet()); }});
}

}  // namespace rw::art
