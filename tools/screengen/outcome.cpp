// SPDX-License-Identifier: GPL-3.0-or-later
// The screens that end a day or a season, and the splash logos: the warden's
// citation, the barbecue, the season's end, the studio and title logos.
#include <cmath>
#include <string>

#include "laptop.h"
#include "props.h"
#include "scenery.h"
#include "screens.h"

namespace screens {

namespace {

// Draws the full-screen 640 x 480 pictures for the warden's citation, the evening barbecue, the
// season's end and the two logos. The two functions at the end add one job per bitmap to the
// caller's list, and each job holds the painter to run on a canvas later. A painter works from
// back to front: scene or sky, light, foreground, then lettering and signs, with the grain last.
// The badge and the grill are parts that the citation and barbecue painters call on their own
// cairo context. Order matters throughout, because later paint covers earlier paint and a clip or
// transform lasts until its matching restore.
void Badge(cairo_t* cr, double bx, double by, double r) {
  cairo_move_to(cr, bx, by - r);
  // Odd steps sit at 0.62 of the radius and even steps at the full radius, which makes a
  // seven-pointed star. Step 14 has turned through a full circle and lands on the top point again.
  for (int k = 1; k <= 14; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 7;
    const double rr = k % 2 ? r * 0.62 : r;
    cairo_line_to(cr, bx + rr * std::cos(a), by + rr * std::sin(a));
  }
  cairo_close_path(cr);
  // Filling or stroking uses up the current path, so the star is kept as a copy and appended
  // afresh for shadow, face and outline. The copy belongs to this function and must be destroyed
  // after its last use.
  cairo_path_t* p = cairo_copy_path(cr);
  cairo_save(cr);
  // The shift has to come before the path is appended: cairo places points with the transform in
  // force when they are added.
  cairo_translate(cr, 3, 3);
  cairo_append_path(cr, p);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_append_path(cr, p);
  FillVGrad(cr, by - r, Hex(0xF4DC90), by + r, Hex(0x8A6420));
  cairo_append_path(cr, p);
  SetRgb(cr, Hex(0x4A3410));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  cairo_path_destroy(p);
  cairo_arc(cr, bx, by, r * 0.45, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x3A5A32));
  cairo_fill(cr);
  Text(cr, "GAME\nWARDEN", Font{"DejaVu Sans", r * 0.17, true, false}, bx, by - r * 0.22,
       Align::kCenter, {pal::kCream, pal::kInk, 0, 0});
}

// A warden's citation pad on the truck's hood, and the dark writing panel.
void Citation(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  // The cover, 0 to 2, picks the look of the marsh and also changes the seed, so the three
  // citation pictures get different seeds.
  PaintScene(cr, 0, 0, 640, 480, Scene::kMarsh, cover, 9000 + cover, 0.42);
  // The warden's truck hood in the foreground.
  cairo_move_to(cr, 0, 330);
  cairo_curve_to(cr, 200, 300, 440, 300, 640, 330);
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  FillVGrad(cr, 300, Hex(0xC8C4B8), 480, Hex(0x5A5850));
  // Cover 2 lays a near-white strip along the hood's upper edge. The second curve runs back from
  // right to left to close the shape, leaving it about 12 pixels thick in the middle (y 307.5 to
  // 319).
  if (cover == 2) {
    cairo_move_to(cr, 0, 330);
    cairo_curve_to(cr, 200, 300, 440, 300, 640, 330);
    cairo_line_to(cr, 640, 340);
    cairo_curve_to(cr, 440, 312, 200, 312, 0, 342);
    cairo_close_path(cr);
    SetRgb(cr, Hex(0xF6F8FA));
    cairo_fill(cr);
  }
  // The citation form, tilted a little, on a clipboard.
  cairo_save(cr);
  // From here to the restore, coordinates are relative to the clipboard's centre, so the tilt
  // turns about (210, 250). The tilted corners reach x 80 and x 340 at most, which just fits
  // between the exit slip, ending at 79, and the writing board, starting at 343. A larger form or
  // a steeper tilt would run into them.
  cairo_translate(cr, 210, 250);
  cairo_rotate(cr, -0.05);
  DropShadow(cr, -120, -200, 240, 400, 6, 6, 0.6);
  RoundRect(cr, -120, -200, 240, 400, 6);
  FillTextured(cr, Hex(0x8A6A42), 0.2, 30, 3, 9010, Hex(0x5A4028));
  cairo_rectangle(cr, -108, -172, 216, 360);
  FillTextured(cr, Hex(0xF4EEDC), 0.04, 20, 20, 9011);
  RoundRect(cr, -40, -210, 80, 30, 4);
  FillVGrad(cr, -210, Hex(0xE0E2E2), -180, Hex(0x6A6E70));
  const TextStyle ink{Hex(0x2A2418), Hex(0), 0, 0};
  // Centred on 20 rather than 0 to leave the left corner for the badge, which reaches from x -92
  // to -48.
  Text(cr, "DEPARTMENT OF\nFISH AND GAME", Font{"DejaVu Sans", 10, true, false}, 20, -164,
       Align::kCenter, ink);
  Text(cr, "CITATION", Font{"URW Bookman", 24, true, false}, 0, -126, Align::kCenter,
       {Hex(0x8A1E14), Hex(0), 0, 0});
  // Printed on the back of every citation: what the warden checks.
  const TextStyle red{Hex(0x8A1E14), Hex(0), 0, 0};
  cairo_move_to(cr, -96, -104);
  cairo_line_to(cr, 96, -104);
  SetRgb(cr, Hex(0x8A1E14));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Text(cr, "DAILY BAG LIMITS", Font{"DejaVu Sans", 11, true, false}, 0, -98, Align::kCenter, red);
  // These numbers become part of the bitmap, so a changed limit means editing them here and
  // generating the pictures again.
  const char* limits[8][2] = {{"Ducks, all kinds", "6"}, {"  of them Mallards", "5"},
                              {"  Hen Mallards", "2"},   {"  Pintails", "2"},
                              {"  Redheads", "2"},       {"  Wood Ducks", "2"},
                              {"  Canvasback", "1"},     {"Canada Geese", "4"}};
  const Font row{"DejaVu Sans", 10, false, false};
  const Font num{"DejaVu Sans", 10, true, false};
  // Nine rows come from an eight-row table: the last pass takes the snow geese from the literals
  // and never reads limits[8].
  for (int k = 0; k <= 8; ++k) {
    // Rows are 15 apart, from -80 down to 40. The last thin rule falls at 53.5, just above the red
    // rule at 60, so a tenth row would need the lower half of the form moved down.
    const double ly = -80 + k * 15;
    const char* name = k < 8 ? limits[k][0] : "Snow Geese";
    const char* n = k < 8 ? limits[k][1] : "10";
    Text(cr, name, row, -92, ly, Align::kLeft, ink);
    Text(cr, n, num, 92, ly, Align::kRight, ink);
    cairo_move_to(cr, -96, ly + 13.5);
    cairo_line_to(cr, 96, ly + 13.5);
    SetRgb(cr, Hex(0x9AA8C0));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, -96, 60);
  cairo_line_to(cr, 96, 60);
  SetRgb(cr, Hex(0x8A1E14));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Text(cr, "RETRIEVE EVERY BIRD", Font{"DejaVu Sans", 11, true, false}, 0, 66, Align::kCenter, red);
  Text(cr, "A bird shot down and left\nlying counts against you.\nSend the dog before you go.",
       Font{"DejaVu Sans", 10, false, true}, 0, 84, Align::kCenter, ink);
  // The warden's signature.
  cairo_move_to(cr, -20, 150);
  // A sine wave whose height is scaled by a hash at each point gives an uneven scrawl, 100 units
  // wide, from x -20 to 80.
  for (int k = 0; k < 26; ++k)
    cairo_line_to(cr, -20 + k * 4, 146 + 6 * std::sin(k * 1.3) * Hash01(k, 3, 9));
  SetRgb(cr, Hex(0x1E2A5A));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  Text(cr, "Warden", Font{"DejaVu Sans", 8, false, true}, -92, 146, Align::kLeft, ink);
  // Drawn before the restore so that the badge tilts with the paper. Its top point, at -150 - 22 =
  // -172, just meets the paper's upper edge.
  Badge(cr, -70, -150, 22);
  cairo_restore(cr);
  // The writing board runs off the picture's right edge: the warden's
  // lines start at x 365 and the longest, "You have a total of " with its
  // blank, is twenty cells of 14 pixels, so it reaches x 645.
  DropShadow(cr, 343, 42, 320, 326, 8, 5, 0.6);
  RoundRect(cr, 343, 42, 320, 326, 8);
  FillTextured(cr, Hex(0x5A4026), 0.2, 40, 3, 9020, Hex(0x3A2614));
  // The dark panel ends at x 651, beyond both the longest line and the picture's edge, so its
  // right border never shows.
  RoundRect(cr, 351, 50, 300, 310, 4);
  SetRgb(cr, Hex(0x0E1410));
  cairo_fill(cr);
  RoundRect(cr, 351, 50, 300, 310, 4);
  cairo_set_source_rgba(cr, 0.8, 0.7, 0.4, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Only the left corners get screws, since the board's right edge lies outside the picture.
  Screw(cr, 348, 46, 2.5, 0.3);
  Screw(cr, 348, 364, 2.5, 1.8);
  // The way out, at 18,180 (61 x 33): a signed slip torn off the pad.
  DropShadow(cr, 18, 180, 61, 33, 3, 3, 0.5);
  RoundRect(cr, 18, 180, 61, 33, 3);
  FillTextured(cr, Hex(0xF4EEDC), 0.04, 20, 20, 9012);
  // Half a pixel in and one pixel smaller than the slip, so that the border's centre line runs
  // just inside the paper's edge.
  RoundRect(cr, 18.5, 180.5, 60, 32, 3);
  SetRgb(cr, Hex(0x8A1E14));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  Bevel(cr, 18, 180, 61, 33, 1.5, true, 0.4);
  TextInBox(cr, "Sign and\nGo Home", Font{"DejaVu Sans", 11, true, false}, 20, 181, 57, 31,
            {Hex(0x8A1E14), Hex(0), 0, 0});
  cv.Grain(0.03, 9030 + cover);
}

// A stone fire pit with a steel grate, seen from a little above: the day's
// birds are laid on the grate (x 120..530, y 340..460). The coals glow
// hottest in the middle and light the bars from below.
void Grill(cairo_t* cr) {
  // The pit's mouth is a trapezoid, 402 wide at the back and 480 at the front. The rim, coals,
  // bars, rails and front wall are all placed from these six numbers, so change them here rather
  // than in the shapes.
  const double backY = 336, frontY = 450, backL = 142, backR = 544, frontL = 104, frontR = 584;
  // Gives the left or right side of the mouth at a height y by linear interpolation. At y 393,
  // halfway down, the sides are at 123 and 564.
  auto edgeX = [&](double y, bool right) {
    const double t = (y - backY) / (frontY - backY);
    return right ? backR + (frontR - backR) * t : backL + (frontL - backL) * t;
  };
  // The warm glow the pit throws on the ground around it.
  cairo_pattern_t* g = cairo_pattern_create_radial(344, 400, 20, 344, 400, 330);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.5, 0.15, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.4, 0.1, 0);
  cairo_rectangle(cr, 0, 300, 640, 180);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context keeps its own reference to a pattern set as its source, so this only gives up
  // ours. Each pattern created here needs its matching destroy, or it leaks.
  cairo_pattern_destroy(g);
  // The pit's rim of stones, then its inside in deep shadow.
  cairo_move_to(cr, backL - 14, backY - 8);
  cairo_line_to(cr, backR + 14, backY - 8);
  cairo_line_to(cr, frontR + 18, frontY + 4);
  cairo_line_to(cr, frontL - 18, frontY + 4);
  cairo_close_path(cr);
  FillTextured(cr, Hex(0x4A4038), 0.3, 7, 4, 9120, Hex(0x1A1612));
  cairo_move_to(cr, backL, backY);
  cairo_line_to(cr, backR, backY);
  cairo_line_to(cr, frontR, frontY);
  cairo_line_to(cr, frontL, frontY);
  cairo_close_path(cr);
  cairo_pattern_t* bed = cairo_pattern_create_radial(344, 400, 10, 344, 400, 250);
  cairo_pattern_add_color_stop_rgb(bed, 0, 0.55, 0.16, 0.03);
  cairo_pattern_add_color_stop_rgb(bed, 0.7, 0.22, 0.07, 0.03);
  cairo_pattern_add_color_stop_rgb(bed, 1, 0.08, 0.05, 0.04);
  cairo_set_source(cr, bed);
  cairo_fill(cr);
  cairo_pattern_destroy(bed);
  // The coal bed: lumps, smaller towards the back, hot in the middle, with
  // grey ash on the cooler ones.
  cairo_save(cr);
  cairo_move_to(cr, backL, backY);
  cairo_line_to(cr, backR, backY);
  cairo_line_to(cr, frontR, frontY);
  cairo_line_to(cr, frontL, frontY);
  cairo_close_path(cr);
  // Keeps lumps near the edge, and the glow painted after them, inside the mouth. The restore
  // after that glow lifts the clip; without it the rails, which stick out 4 pixels on each side,
  // would be cut off.
  cairo_clip(cr);
  for (int k = 0; k < 1400; ++k) {
    // The square root crowds lumps towards the front: a hash of 0.25 already gives v = 0.5 and y =
    // 395, so evenly spread hashes put only a quarter of the lumps in the back half.
    const double v = std::sqrt(Hash01(k, 2, 93));
    const double y = backY + 2 + v * (frontY - backY);
    const double x0 = edgeX(y, false), x1 = edgeX(y, true);
    const double x = x0 + Hash01(k, 1, 93) * (x1 - x0);
    const double r = (5 + Hash01(k, 3, 93) * 5) * (0.6 + 0.5 * v);
    const double dx = (x - 344) / 240, dy = (y - 400) / 70;
    // Heat falls off as an ellipse around (344, 400), with a little hashed variation. With a
    // middling hash of 0.5 it is 1 at the centre and 0.25 at x 584 on the same height. The clamp
    // matters because the variation can push it past either end, and heat is used below as a
    // mixing fraction.
    const double heat =
        std::clamp(1.0 - 0.75 * (dx * dx + dy * dy) + 0.35 * (Hash01(k, 4, 93) - 0.5), 0.0, 1.0);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Flattens lump and shading together, to suit a pit seen from above.
    cairo_scale(cr, 1.0, 0.7);
    cairo_new_path(cr);
    for (int s = 0; s < 7; ++s) {
      const double a = s * 2 * M_PI / 7, rr = r * (0.75 + 0.35 * Hash01(k, 10 + s, 93));
      s == 0 ? cairo_move_to(cr, rr * std::cos(a), rr * std::sin(a))
             : cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    // The outer radius of 1.1 r matches the farthest a corner can lie, 0.75 + 0.35. The inner
    // circle is set off to the upper left, so the bright spot is not central.
    cairo_pattern_t* cg = cairo_pattern_create_radial(-r * 0.2, -r * 0.2, 0.5, 0, 0, r * 1.1);
    const Rgb core = Mix(Hex(0x8A2808), Hex(0xFFC040), heat);
    const Rgb rim = Mix(Hex(0x1A0A04), Hex(0x902808), heat);
    cairo_pattern_add_color_stop_rgb(cg, 0, core.r, core.g, core.b);
    cairo_pattern_add_color_stop_rgb(cg, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, cg);
    // The outline is kept so that the ash can be laid on the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cg);
    if (heat < 0.45) {
      // The ash thickens as the coal cools: opacity 0.15 just under the threshold, 0.4 at heat
      // 0.225 and 0.65 at heat 0.
      cairo_set_source_rgba(cr, 0.55, 0.52, 0.5, 0.5 * (0.45 - heat) / 0.45 + 0.15);
      cairo_fill(cr);
    } else {
      // Restoring the context does not drop the path. If the last lump were a hot one, its outline
      // would otherwise be joined to the glow rectangle that follows the loop.
      cairo_new_path(cr);
    }
    cairo_restore(cr);
  }
  // Heat glow over the bed.
  g = cairo_pattern_create_radial(344, 402, 10, 344, 402, 200);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.7, 0.25, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.4, 0.1, 0);
  cairo_rectangle(cr, 0, 300, 640, 180);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  // The grate: bars running away from the player, two cross rails; each bar
  // lit orange from below and dark along its top.
  const int bars = 30;
  for (int pass = 0; pass < 2; ++pass) {
    // Both ends are included, so there are 31 bars. They stand 13.4 apart at the back and 16 at
    // the front, which gives the perspective. The whole dark pass comes before the thin orange
    // one, so no dark bar covers a lit one.
    for (int k = 0; k <= bars; ++k) {
      const double t = double(k) / bars;
      cairo_move_to(cr, backL + (backR - backL) * t, backY);
      cairo_line_to(cr, frontL + (frontR - frontL) * t, frontY);
    }
    if (pass == 0) {
      SetRgb(cr, Hex(0x120E0C));
      cairo_set_line_width(cr, 3.2);
    } else {
      cairo_set_source_rgba(cr, 1.0, 0.55, 0.2, 0.55);
      cairo_set_line_width(cr, 1.0);
      cairo_translate(cr, 0.8, 0.8);
    }
    cairo_stroke(cr);
    if (pass == 1) cairo_translate(cr, -0.8, -0.8);
  }
  // The values 0 and 1 are the grate's back and front edges, and the two between are the cross
  // rails. Rails thicken from 4 to 6 pixels towards the viewer.
  for (double t : {0.0, 0.33, 0.67, 1.0}) {
    const double y = backY + (frontY - backY) * t;
    cairo_move_to(cr, edgeX(y, false) - 4, y);
    cairo_line_to(cr, edgeX(y, true) + 4, y);
    SetRgb(cr, Hex(0x1A1410));
    cairo_set_line_width(cr, 4 + 2 * t);
    cairo_stroke(cr);
    // A rail reaches 2 + t above its centre, so this one-pixel line covers exactly its top pixel
    // whatever the thickness.
    cairo_move_to(cr, edgeX(y, false) - 4, y - 1.5 - t);
    cairo_line_to(cr, edgeX(y, true) + 4, y - 1.5 - t);
    cairo_set_source_rgba(cr, 0.85, 0.8, 0.75, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // The front wall of the pit: stones lit from the glow above.
  cairo_move_to(cr, frontL - 18, frontY + 4);
  cairo_line_to(cr, frontR + 18, frontY + 4);
  cairo_line_to(cr, frontR + 26, 480);
  cairo_line_to(cr, frontL - 26, 480);
  cairo_close_path(cr);
  FillTextured(cr, Hex(0x5A4C40), 0.35, 9, 5, 9121, Hex(0x1E1814));
  for (int row = 0; row < 2; ++row) {
    const double y0 = frontY + 6 + row * 13;
    for (int k = 0; k < 18; ++k) {
      // Stones are 26 wide on a pitch of 29, leaving gaps of 3, and the second row is moved by
      // half a pitch, 14.5, so that the joints do not line up.
      const double x = frontL - 16 + (k + 0.5 * (row & 1)) * 29;
      RoundRect(cr, x, y0, 26, 11, 4);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  }
  cairo_move_to(cr, frontL - 18, frontY + 5);
  cairo_line_to(cr, frontR + 18, frontY + 5);
  cairo_set_source_rgba(cr, 1, 0.6, 0.3, 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Smoke rising in soft puffs, lit warm from below, faint so the names read.
  for (int col = 0; col < 5; ++col)
    for (int k = 0; k < 9; ++k) {
      // Over the nine puffs of a column, t goes from 0 to 1: the height goes from y 336 to 186,
      // the radius grows from 14 to 44 and the opacity falls from 0.07 to nothing. The column
      // number shifts the sine, so the columns sway differently.
      const double t = k / 8.0;
      const double x = 200 + col * 72 + 30 * std::sin(t * 4 + col) + 10 * Hash01(col, k, 95);
      const double y = 336 - t * 150, r = 14 + 30 * t;
      cairo_pattern_t* sg = cairo_pattern_create_radial(x, y, 1, x, y, r);
      cairo_pattern_add_color_stop_rgba(sg, 0, 0.75, 0.6, 0.5, 0.07 * (1 - t));
      cairo_pattern_add_color_stop_rgba(sg, 1, 0.75, 0.6, 0.5, 0);
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_source(cr, sg);
      cairo_fill(cr);
      cairo_pattern_destroy(sg);
    }
}

// Evening at camp: a dark sky for the two name columns, the grill below.
void Barbecue(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  const CoverColours c = ColoursOf(cover);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 330);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.03, 0.04, 0.08);
  cairo_pattern_add_color_stop_rgb(g, 0.7, 0.07, 0.08, 0.14);
  // The cover changes only the colour at the horizon; the upper sky is the same in all three
  // pictures. The gradient ends at 330, slightly below the top of the ground at 326, so no seam
  // shows.
  const Rgb dusk = cover == 0 ? Hex(0x6A3A22) : cover == 1 ? Hex(0x2E3440) : Hex(0x4A4A5A);
  cairo_pattern_add_color_stop_rgb(g, 1, dusk.r, dusk.g, dusk.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Stars, only above the columns' area edges, faint.
  for (int k = 0; k < 60; ++k) {
    const double x = Hash01(k, 1, 91) * 640, y = Hash01(k, 2, 91) * 90;
    cairo_arc(cr, x, y, 0.6 + Hash01(k, 3, 91), 0, 2 * M_PI);
    // Cover 1 dims the stars to a quarter of their usual strength.
    cairo_set_source_rgba(cr, 1, 1, 0.9, cover == 1 ? 0.15 : 0.6);
    cairo_fill(cr);
  }
  TreeLine(cr, 0, 640, 330, 70, Hex(0x0A0C0A), 9101);
  Text(cr, "The Day's Bag", Font{"URW Bookman", 30, true, false}, 320, 30, Align::kCenter,
       {Hex(0xF0C878), Hex(0x1A0C04), 3, 2});
  // Camp ground.
  cairo_rectangle(cr, 0, 326, 640, 154);
  FillTextured(cr, Mix(c.ground, Hex(0x201810), 0.78), 0.2, 20, 4, 9102,
               Mix(c.groundDark, Hex(0x100C08), 0.8));
  // The grill's outer glow is translucent, so the ground must already be painted for it to light.
  Grill(cr);
  // Comes after the grill so that it lies over the pit too, and before the sign, which stays on
  // top of it.
  Weather(cr, 0, 326, 640, 154, cover, 9103, 0.5);
  // Back to the truck, at 42,388 (70 x 42).
  SignBoard(cr, 42, 388, 70, 42, "To the\nTruck", -1, Hex(0x6A4A2A), 470);
  cv.Grain(0.03, 9110 + cover, 0.05);
}

// Takes no cover: the picture exists once, with cover 2 fixed in the scene call. The sun's glow
// goes over the scene but under the birds and reeds, which keeps those dark against the light.
void SeasonOver(Canvas& cv) {
  cairo_t* cr = cv.cr();
  PaintScene(cr, 0, 0, 640, 480, Scene::kBigWater, 2, 9200, 0.55);
  // Late sun low over the ice.
  cairo_pattern_t* g = cairo_pattern_create_radial(470, 255, 5, 470, 255, 300);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.55, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.4, 0);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  DistantFlock(cr, 200, 120, 260, 14, 9, Hex(0x2A2A30), 9201);
  Reeds(cr, 0, 640, 480, 110, 120, 2, 9202, true);
  // A translucent dark panel behind both lines of lettering keeps them readable against the bright
  // glow.
  RoundRect(cr, 120, 40, 400, 90, 10);
  cairo_set_source_rgba(cr, 0.05, 0.07, 0.1, 0.6);
  cairo_fill(cr);
  Text(cr, "The Season is Over", Font{"URW Bookman", 34, true, false}, 320, 48, Align::kCenter,
       {Hex(0xF4E8C8), pal::kInk, 3, 2});
  Text(cr, "The birds have gone south.  See you next fall.", Font{"URW Bookman", 14, true, true},
       320, 96, Align::kCenter, {Hex(0xE0E8F0), pal::kInk, 2, 0});
  SignBoard(cr, 20, 166, 63, 41, "To the\nTruck", -1, Hex(0x6A4A2A), 240);
  SignBoard(cr, 432, 168, 198, 39, "Start a New Season", 1, Hex(0x4E7438), 250);
  cv.Grain(0.03, 9210);
}

// Builds the emblem inside a circular clip, then draws the rings and lettering once the clip is
// gone.
void StudioLogo(Canvas& cv) {
  cairo_t* cr = cv.cr();
  cairo_rectangle(cr, 0, 0, 640, 480);
  // The radius of 420 is more than the 400 pixels from the outer circle's centre to a corner, so
  // the shading runs on smoothly to the corners.
  cairo_pattern_t* g = cairo_pattern_create_radial(320, 220, 20, 320, 240, 420);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.16, 0.18);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.01, 0.02, 0.03);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Emblem: a heron in a ring over still water.
  const double cx = 320, cy = 190, r = 92;
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  // The scene is painted as a square around the circle, and this clip makes it round. It also
  // trims the tint and the reeds.
  cairo_clip(cr);
  PaintScene(cr, cx - r, cy - r, 2 * r, 2 * r, Scene::kBigWater, 0, 9300, 0.6);
  cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
  cairo_set_source_rgba(cr, 0.9, 0.5, 0.2, 0.25);
  cairo_fill(cr);
  // Heron silhouette.
  cairo_move_to(cr, cx - 4, cy + 50);
  cairo_line_to(cr, cx - 2, cy + 10);
  cairo_move_to(cr, cx + 6, cy + 50);
  cairo_line_to(cr, cx + 4, cy + 10);
  // This one colour serves the whole bird, since stroking and filling leave the source as it is.
  // The legs come first so that the body covers their upper ends.
  SetRgb(cr, Hex(0x101418));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx + 2, cy + 2);
  cairo_rotate(cr, -0.25);
  // Turns the circle of radius 18 into an ellipse reaching 30.6 by 13.5 from its centre. The path
  // keeps that shape after the restore, so the fill can follow it.
  cairo_scale(cr, 1.7, 0.75);
  cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_move_to(cr, cx + 24, cy - 6);
  // An S-curve for the neck, ending at (cx + 28, cy - 62), just inside the head's circle so that
  // the two join. The bill's tip lies about 86 from the centre, still within the ring's 92.
  cairo_curve_to(cr, cx + 44, cy - 30, cx + 14, cy - 40, cx + 28, cy - 62);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_arc(cr, cx + 30, cy - 64, 6, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_move_to(cr, cx + 34, cy - 66);
  cairo_line_to(cr, cx + 62, cy - 60);
  cairo_line_to(cr, cx + 34, cy - 61);
  cairo_close_path(cr);
  cairo_fill(cr);
  Reeds(cr, cx - r, cx + r, cy + r, 80, 30, 0, 9301, true);
  cairo_restore(cr);
  // Stroked after the clip is lifted: the line is 5 wide and centred on the clip's edge, so its
  // outer half would otherwise be lost. It also covers the edge of the scene.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xC8A860));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r + 7, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x6A5420));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Text(cr, "BRACKWATER", Font{"URW Bookman", 46, true, false}, 320, 300, Align::kCenter,
       {Hex(0xE8D8A8), Hex(0x0A0C0C), 3, 3});
  Text(cr, "S  O  F  T  W  A  R  E", Font{"DejaVu Sans", 16, true, false}, 320, 356, Align::kCenter,
       {Hex(0x9AB8B8), pal::kInk, 0, 0});
  Text(cr, "presents", Font{"URW Bookman", 16, false, true}, 320, 410, Align::kCenter,
       {Hex(0x8A9A9A), pal::kInk, 0, 0});
  cv.Grain(0.02, 9310, 0.0);
}

// The lettering is painted after the birds and the reeds, so neither can cross the title.
void TitleLogo(Canvas& cv) {
  cairo_t* cr = cv.cr();
  PaintScene(cr, 0, 0, 640, 480, Scene::kPothole, 0, 9400, 0.62);
  // Dawn: warm light from the upper left.
  cairo_pattern_t* g = cairo_pattern_create_radial(120, 260, 10, 120, 260, 520);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.8, 0.45, 0.55);
  // The outer stop keeps an opacity of 0.1, and cairo extends it past the radius of 520, so even
  // the far right corners take on the dusky tint.
  cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.2, 0.3, 0.1);
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  DistantFlock(cr, 330, 70, 220, 11, 14, Hex(0x1E1A18), 9401);
  Reeds(cr, 0, 640, 482, 170, 160, 0, 9402, true);
  Text(cr, "Reedwing", Font{"URW Bookman", 92, true, true}, 320, 150, Align::kCenter,
       {Hex(0xF6E6B8), Hex(0x2A1608), 5, 5});
  Text(cr, "Duck & Goose Hunting", Font{"URW Bookman", 24, true, false}, 320, 268, Align::kCenter,
       {Hex(0xF0E2C0), Hex(0x2A1608), 3, 2});
  cv.Grain(0.03, 9410);
}

}  // namespace

// Adds seven jobs: a citation and a barbecue for each cover, with the cover's digit ending the
// file name (art/if90.bmp to art/if92.bmp), and one season's end. The painters use fixed
// coordinates, so another size here would crop or leave blank space rather than scale the picture.
void AddOutcomePictures(std::vector<PictureJob>& jobs) {
  for (int c = 0; c < 3; ++c) {
    // The cover is captured by value because the job outlives this pass of the loop; a reference
    // to c would be left dangling.
    jobs.push_back(
        {"art/if9" + std::to_string(c) + ".bmp", 640, 480, [c](Canvas& cv) { Citation(cv, c); }});
    jobs.push_back(
        {"art/ifbbq" + std::to_string(c) + ".bmp", 640, 480, [c](Canvas& cv) { Barbecue(cv, c); }});
  }
  jobs.push_back({"art/ifno.bmp", 640, 480, SeasonOver});
}

// The logos do not depend on the cover, so the painters go in directly, without a lambda.
void AddLogoPictures(std::vector<PictureJob>& jobs) {
  jobs.push_back({"art/logo1.bmp", 640, 480, StudioLogo});
  jobs.push_back({"art/logo2.bmp", 640, 480, TitleLogo});
}

}  // namespace screens
