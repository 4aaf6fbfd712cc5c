// SPDX-License-Identifier: GPL-3.0-or-later
#include "props.h"

#include <cmath>

#include "scenery.h"

namespace screens {

namespace {
// Shared by the stock and all three forends, so a change here recolours the wood of every gun.
const Rgb kWalnut = Hex(0x6E3C1C);
const Rgb kBlued = Hex(0x2A3038);

// Fills whatever path the caller has just built. The seed lets the stock and the forend of one gun
// have different grain.
void Walnut(cairo_t* cr, uint32_t seed) {
  FillTextured(cr, kWalnut, 0.25, 18, 2.5, seed, Hex(0x3A1C0C));
}

// A vertical gradient makes a flat rectangle look round: brightest a quarter of the way down,
// darkest at the bottom edge. yc is the axis, so the tube covers yc - r to yc + r.
void SteelTube(cairo_t* cr, double x0, double x1, double yc, double r, Rgb base) {
  cairo_rectangle(cr, x0, yc - r, x1 - x0, 2 * r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, yc - r, 0, yc + r);
  const Rgb hi = Shade(base, 1.55), lo = Shade(base, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 0.25, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this drops just the one from the create
  // call. Without it every tube would leak a pattern.
  cairo_pattern_destroy(g);
}
}  // namespace

// Lengthwise measures are fractions of len and crosswise ones multiples of scale, so the two can
// be set independently: a larger scale makes the gun thicker, not longer. A type other than 1 to 3
// gets the plain receiver, a single barrel and the automatic's forend.
void DrawShotgun(cairo_t* cr, int type, double x, double y, double len, double scale) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  const double L = len, s = scale;
  // Soft shadow on what the gun lies on.
  cairo_save(cr);
  // The offset has a save of its own; without the matching restore the gun itself would be moved
  // along with its shadow.
  cairo_translate(cr, 3 * s, 4 * s);
  cairo_move_to(cr, 0, -9 * s);
  cairo_line_to(cr, L * 0.33, -3 * s);
  cairo_line_to(cr, L, -3 * s);
  cairo_line_to(cr, L, 2 * s);
  cairo_line_to(cr, L * 0.33, 6 * s);
  cairo_line_to(cr, 0, 11 * s);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);

  // The stock, receiver, guard and barrels all meet at these two positions, so they must come from
  // here. With len 200 the receiver runs from 60 to 82, or from 58 to 90 for the automatic.
  const double recv0 = L * (type == 3 ? 0.29 : 0.30), recv1 = L * (type == 3 ? 0.45 : 0.41);
  // Stock: butt pad on the left, comb sloping to the wrist.
  cairo_move_to(cr, 0, -9 * s);
  cairo_curve_to(cr, L * 0.1, -7.5 * s, L * 0.2, -5 * s, recv0, -3.5 * s);
  cairo_line_to(cr, recv0, 4.5 * s);
  cairo_curve_to(cr, L * 0.24, 5 * s, L * 0.2, 6 * s, L * 0.15, 7 * s);
  cairo_curve_to(cr, L * 0.09, 8.5 * s, L * 0.04, 10 * s, 0, 11.5 * s);
  cairo_close_path(cr);
  // The seed comes from type and length, so the same gun gets the same grain wherever it is drawn
  // at that length. Type 2 at length 200 gives 226.
  Walnut(cr, static_cast<uint32_t>(type * 13 + L));
  // Highlight along the comb (light from above).
  cairo_move_to(cr, 2 * s, -7.5 * s);
  cairo_curve_to(cr, L * 0.1, -6.2 * s, L * 0.2, -4 * s, recv0 - 2, -2.6 * s);
  cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.35);
  cairo_set_line_width(cr, 1.4 * s);
  cairo_stroke(cr);
  // Butt pad.
  RoundRect(cr, -2 * s, -9.5 * s, 3.5 * s, 21.5 * s, 1.2 * s);
  SetRgb(cr, Hex(0x1A1410));
  cairo_fill(cr);

  // Receiver.
  if (type == 3) {
    // The automatic's humpbacked receiver.
    cairo_move_to(cr, recv0, -3.5 * s);
    // The top rises from -3.5 to -6.5 within 3% of the length and drops again at the front, which
    // forms the hump.
    cairo_line_to(cr, recv0 + L * 0.03, -6.5 * s);
    cairo_line_to(cr, recv1 - L * 0.01, -6.5 * s);
    cairo_line_to(cr, recv1, -3.0 * s);
    cairo_line_to(cr, recv1, 4 * s);
    cairo_line_to(cr, recv0, 4.5 * s);
  } else {
    cairo_move_to(cr, recv0, -3.5 * s);
    cairo_line_to(cr, recv1, -3.5 * s);
    cairo_line_to(cr, recv1, 4.0 * s);
    cairo_line_to(cr, recv0, 4.5 * s);
  }
  // Both branches leave an open path that starts and ends on the stock's end face, from -3.5 to
  // 4.5, so wood and metal meet without a gap. The closing line and the fill are shared.
  cairo_close_path(cr);
  if (type == 1) {
    // Bright, engraved action of the over-and-under.
    FillTextured(cr, Hex(0xA8ACAE), 0.25, 3, 3, 77, Hex(0x6A6E72));
  } else {
    // The gradient covers the hump's full height, -6.5 to 4.5. A flat receiver starts at -3.5,
    // about 27% of the way down, and so shows just the darker part.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -6.5 * s, 0, 4.5 * s);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.35, 0.38, 0.44);
    cairo_pattern_add_color_stop_rgb(g, 0.3, 0.22, 0.24, 0.28);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.08, 0.09, 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Trigger guard and trigger.
  cairo_move_to(cr, recv0 + L * 0.005, 4.5 * s);
  cairo_curve_to(cr, recv0 + L * 0.01, 9 * s, recv0 + L * 0.07, 9 * s, recv0 + L * 0.075, 4.2 * s);
  SetRgb(cr, Hex(0x15181C));
  cairo_set_line_width(cr, 1.3 * s);
  cairo_stroke(cr);
  // The trigger uses the colour and line width set for the guard.
  cairo_move_to(cr, recv0 + L * 0.035, 4.5 * s);
  cairo_line_to(cr, recv0 + L * 0.03, 7.5 * s);
  cairo_stroke(cr);

  // Barrels, forend.
  if (type == 1) {
    // The tubes cover -3.5 to 0.3 and 0.2 to 4.0 in units of scale. The small overlap keeps the
    // background from showing between the barrels.
    SteelTube(cr, recv1, L, -1.6 * s, 1.9 * s, kBlued);
    SteelTube(cr, recv1, L, 2.1 * s, 1.9 * s, kBlued);
    // Vent rib.
    cairo_rectangle(cr, recv1, -4.2 * s, L - recv1, 0.9 * s);
    SetRgb(cr, Hex(0x3A4048));
    cairo_fill(cr);
    // Wooden forend under the barrels.
    cairo_move_to(cr, recv1, 0.5 * s);
    // This must follow the tubes: the wood hides the lower barrel as far as about 60% of the
    // length.
    cairo_line_to(cr, L * 0.6, 1.2 * s);
    cairo_curve_to(cr, L * 0.62, 3 * s, L * 0.62, 5 * s, L * 0.6, 5.5 * s);
    cairo_line_to(cr, recv1, 5.5 * s);
    cairo_close_path(cr);
    Walnut(cr, 91);
  } else {
    // The barrel ends at 0.7 and the magazine tube begins at 0.9, in units of scale, which leaves
    // a thin gap between them. The magazine also stops at 80% of the length, so the muzzle stands
    // clear.
    SteelTube(cr, recv1, L, -1.3 * s, 2.0 * s, kBlued);
    // Magazine tube under the barrel.
    SteelTube(cr, recv1, L * 0.8, 2.4 * s, 1.5 * s, Shade(kBlued, 0.9));
    cairo_rectangle(cr, recv1, -3.8 * s, L - recv1, 0.8 * s);
    SetRgb(cr, Hex(0x3A4048));
    cairo_fill(cr);
    if (type == 2) {
      // Ribbed slide of the pump.
      const double f0 = L * 0.5, f1 = L * 0.66;
      RoundRect(cr, f0, -0.2 * s, f1 - f0, 6 * s, 2 * s);
      Walnut(cr, 93);
      cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.6);
      cairo_set_line_width(cr, 0.8 * s);
      // Grooves are 3 * scale apart and stop short of the slide's rounded ends. With length 210
      // and scale 1 the slide runs from 105 to 138.6 and the grooves from 108 to 135, ten in all.
      // Scale must be positive, since it is also the step of this loop.
      for (double gx = f0 + 3 * s; gx < f1 - 2 * s; gx += 3 * s) {
        cairo_move_to(cr, gx, 0.5 * s);
        cairo_line_to(cr, gx, 5.2 * s);
      }
      cairo_stroke(cr);
    } else {
      // The forend starts at the receiver and is a fifth of the gun's length; unlike the pump's
      // slide it leaves no bare tube behind it.
      RoundRect(cr, recv1, -0.2 * s, L * 0.2, 5.5 * s, 1.5 * s);
      Walnut(cr, 95);
    }
  }
  // Bead at the muzzle.
  cairo_arc(cr, L - 1.5 * s, -4.6 * s, 0.9 * s, 0, 2 * M_PI);
  SetRgb(cr, Hex(0xE8E0C0));
  cairo_fill(cr);
  cairo_restore(cr);
}

// postsTo is the y coordinate where the posts end, not their length, and is meant to lie below the
// plank. Posts, shadow, plank, nails and lettering are painted in that order, each over the last.
void SignBoard(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
               int arrow, Rgb paint, double postsTo) {
  // Posts first, behind the plank.
  const double pw = std::max(5.0, w * 0.06);
  // Signs wider than 70 get two posts, narrower ones a single post in the middle. For w = 100 the
  // posts are 6 wide and start at 22 and 72, so 22 pixels remain outside on both sides.
  for (int k = 0; k < (w > 70 ? 2 : 1); ++k) {
    const double px = w > 70 ? x + w * (k == 0 ? 0.22 : 0.72) : x + w / 2 - pw / 2;
    // Posts start 4 pixels above the plank's lower edge, so the plank covers their tops and no gap
    // can show.
    cairo_rectangle(cr, px, y + h - 4, pw, postsTo - (y + h - 4));
    FillTextured(cr, Hex(0x5A3A1E), 0.25, 3, 20, static_cast<uint32_t>(px));
    cairo_rectangle(cr, px + pw * 0.65, y + h - 4, pw * 0.35, postsTo - (y + h - 4));
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
  }
  // Plank, with a pointed end for an arrow.
  const double tip = arrow != 0 ? std::min(h * 0.45, w * 0.2) : 0;
  // Builds the outline without painting it, so shadow, undercoat, clip and border all share one
  // shape. The point lies inside the rectangle: w = 120 and h = 30 give a tip of min(13.5, 24) =
  // 13.5.
  auto plank = [&](double ox, double oy) {
    if (arrow > 0) {
      cairo_move_to(cr, x + ox, y + oy);
      cairo_line_to(cr, x + w - tip + ox, y + oy);
      cairo_line_to(cr, x + w + ox, y + h / 2 + oy);
      cairo_line_to(cr, x + w - tip + ox, y + h + oy);
      cairo_line_to(cr, x + ox, y + h + oy);
    } else if (arrow < 0) {
      cairo_move_to(cr, x + tip + ox, y + oy);
      cairo_line_to(cr, x + w + ox, y + oy);
      cairo_line_to(cr, x + w + ox, y + h + oy);
      cairo_line_to(cr, x + tip + ox, y + h + oy);
      cairo_line_to(cr, x + ox, y + h / 2 + oy);
    } else {
      cairo_rectangle(cr, x + ox, y + oy, w, h);
    }
    cairo_close_path(cr);
  };
  plank(3, 3);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  plank(0, 0);
  // A dark undercoat goes on before the clip is set and the texture is laid over it.
  SetRgb(cr, Shade(paint, 0.45));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 0, 0);
  plank(0, 0);
  // Texture and shading are painted as plain rectangles, and this clip cuts them to the pointed
  // outline.
  cairo_clip(cr);
  cairo_rectangle(cr, x, y, w, h);
  // The seed comes from the position, so signs at different places generally differ in grain while
  // a redrawn sign looks the same. x = 10 and y = 20 give 90.
  FillTextured(cr, paint, 0.22, 45, 2.5, static_cast<uint32_t>(x * 7 + y));
  // Board seam and light from the upper left.
  if (h > 36) {
    // Taller signs look like two boards; at 36 pixels or less the seam is left out.
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w * 0.5, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.28);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  plank(0, 0);
  SetRgb(cr, Shade(paint, 0.35));
  // The clip is still active, so only the inner half of this 3 pixel line shows. That keeps the
  // border inside the sign's rectangle; stroking after the restore would let it spill over by 1.5
  // pixels.
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Nails.
  Screw(cr, x + (arrow < 0 ? tip + 4 : 5), y + 5, 1.6, 0.4);
  // On a pointed end the nail moves in past the tip, where the plank has its full height.
  Screw(cr, x + w - (arrow > 0 ? tip + 4 : 5), y + h - 5, 1.6, 1.2);
  // The label avoids 80% of the tip plus small margins. With w = 120 and a tip of 13.5 it is 103.2
  // wide, starting at x + 3 for a right arrow and at x + 13.5 * 0.8 = x + 10.8 for a left one.
  const double lx = x + (arrow < 0 ? tip * 0.8 : 3), lw = w - tip * 0.8 - 6;
  TextInBox(cr, label, Font{"URW Bookman", h * 0.42, true, false}, lx, y + 1, lw, h - 2,
            {pal::kCream, Hex(0x1A1008), 2.6, 1.5});
}

// y is the centre line. The radius is 12% of the length, so one number scales the whole call:
// length 80 gives r = 9.6.
void DrawDuckCall(cairo_t* cr, double x, double y, double len, Rgb wood) {
  const double r = len * 0.12;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Shadow.
  RoundRect(cr, 3, -r + 4, len, 2 * r, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
  cairo_fill(cr);
  // Barrel (the wide end) and insert (the mouthpiece).
  cairo_move_to(cr, 0, -r * 0.55);
  // The outline swells from 0.7 r to r between 35% and 38% of the length, where the mouthpiece
  // meets the barrel.
  cairo_line_to(cr, len * 0.35, -r * 0.7);
  cairo_line_to(cr, len * 0.38, -r);
  cairo_line_to(cr, len, -r * 1.1);
  cairo_line_to(cr, len, r * 1.1);
  cairo_line_to(cr, len * 0.38, r);
  cairo_line_to(cr, len * 0.35, r * 0.7);
  cairo_line_to(cr, 0, r * 0.55);
  cairo_close_path(cr);
  FillTextured(cr, wood, 0.25, 10, 2, static_cast<uint32_t>(len * 3), Shade(wood, 0.55));
  cairo_rectangle(cr, 0, -r * 1.1, len, r * 0.8);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.22);
  cairo_fill(cr);
  // Bands.
  for (double bx : {len * 0.36, len * 0.97}) {
    // The bands are slightly taller than the wood, so they stand out at top and bottom. The first
    // covers 34% to 38% of the length and hides the step in the outline.
    cairo_rectangle(cr, bx - len * 0.02, -r * 1.12, len * 0.04, r * 2.24);
    SetRgb(cr, pal::kBrass);
    cairo_fill(cr);
  }
  // Lanyard ring and the dark bore.
  cairo_arc(cr, len, 0, r * 0.55, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x140C06));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Every measure is a fraction of len around (cx, cy), with negative y upwards. The bill reaches
// 0.56 to the right and the head 0.42 up: for length 50, 28 and 21 pixels. Callers use this to fit
// the decoy into a box.
void DrawDecoySide(cairo_t* cr, double cx, double cy, double len, bool hen) {
  const double L = len;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Reflection/shadow on the water.
  cairo_save(cr);
  // The scale also acts on the centre of the arc: 0.6 L becomes 0.15 L below the middle. For
  // length 40 the shadow lies 6 pixels down and reaches 22 sideways.
  cairo_scale(cr, 1, 0.25);
  cairo_arc(cr, 0, L * 0.6, L * 0.55, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  // Body.
  cairo_move_to(cr, -L * 0.5, -L * 0.02);
  cairo_curve_to(cr, -L * 0.45, -L * 0.22, L * 0.2, -L * 0.24, L * 0.34, -L * 0.12);
  cairo_curve_to(cr, L * 0.45, -L * 0.02, L * 0.4, L * 0.14, L * 0.2, L * 0.14);
  cairo_line_to(cr, -L * 0.38, L * 0.14);
  cairo_curve_to(cr, -L * 0.5, L * 0.12, -L * 0.56, L * 0.06, -L * 0.5, -L * 0.02);
  cairo_close_path(cr);
  // Hen and drake share one outline and differ in paint, plus the drake's neck ring. The fixed
  // seeds give every hen the same markings.
  if (hen) {
    FillTextured(cr, Hex(0x9A7040), 0.35, 3, 2, 5, Hex(0x4A3018));
  } else {
    // The gradient runs from tail to breast: black, then grey, then brown. The close stops at 0.75
    // and 0.8 make a fairly sharp change near 0.2 L, where the neck begins.
    cairo_pattern_t* g = cairo_pattern_create_linear(-L * 0.5, 0, L * 0.4, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.1, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0.2, 0.78, 0.78, 0.76);
    cairo_pattern_add_color_stop_rgb(g, 0.75, 0.74, 0.74, 0.72);
    cairo_pattern_add_color_stop_rgb(g, 0.8, 0.45, 0.22, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.22, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Head and neck.
  cairo_move_to(cr, L * 0.2, -L * 0.12);
  cairo_curve_to(cr, L * 0.18, -L * 0.3, L * 0.22, -L * 0.42, L * 0.32, -L * 0.42);
  cairo_curve_to(cr, L * 0.42, -L * 0.42, L * 0.44, -L * 0.32, L * 0.42, -L * 0.26);
  // The head's outline also runs out along the bill. That part takes the head's colour first and
  // is painted over by the bill below, so the bill must come later.
  cairo_line_to(cr, L * 0.56, -L * 0.24);
  cairo_line_to(cr, L * 0.55, -L * 0.2);
  cairo_line_to(cr, L * 0.4, -L * 0.2);
  cairo_curve_to(cr, L * 0.36, -L * 0.14, L * 0.36, -L * 0.08, L * 0.36, -L * 0.06);
  cairo_close_path(cr);
  if (hen)
    FillTextured(cr, Hex(0x8A6440), 0.3, 2, 2, 6, Hex(0x4A3018));
  else {
    SetRgb(cr, Hex(0x1E5A34));
    cairo_fill(cr);
    // The ring is drawn over the finished green neck, and its width follows the length so that it
    // suits any size.
    cairo_move_to(cr, L * 0.22, -L * 0.13);
    cairo_line_to(cr, L * 0.37, -L * 0.09);
    SetRgb(cr, Hex(0xF4F4F0));
    cairo_set_line_width(cr, L * 0.025);
    cairo_stroke(cr);
  }
  // Bill.
  cairo_move_to(cr, L * 0.42, -L * 0.27);
  cairo_line_to(cr, L * 0.56, -L * 0.245);
  cairo_line_to(cr, L * 0.555, -L * 0.2);
  cairo_line_to(cr, L * 0.41, -L * 0.21);
  cairo_close_path(cr);
  SetRgb(cr, hen ? Hex(0xC87830) : Hex(0xD8C040));
  cairo_fill(cr);
  // Eye and a highlight on the back (light from the upper left).
  cairo_arc(cr, L * 0.34, -L * 0.33, L * 0.018, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x100C08));
  cairo_fill(cr);
  // A half-transparent line follows the back just inside its edge, so it works over both the hen's
  // and the drake's colours.
  cairo_move_to(cr, -L * 0.4, -L * 0.1);
  cairo_curve_to(cr, -L * 0.3, -L * 0.19, L * 0.1, -L * 0.2, L * 0.25, -L * 0.14);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_set_line_width(cr, L * 0.03);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The number is printed on the roof and also seeds the brush and the textures, so a given blind
// has the same shape on every screen that passes the same number.
void DrawBlindTop(cairo_t* cr, double x, double y, double s, int number, int cover) {
  // Shadow to the lower right.
  cairo_arc(cr, x + s / 2 + 3, y + s / 2 + 3, s * 0.5, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  // Brush ring.
  cairo_move_to(cr, x + s, y + s / 2);
  // Forty points, 9 degrees apart, lie between 0.43 and 0.5 of s from the centre for hash values
  // from 0 to 1. The brush therefore stays within the square.
  for (int k = 1; k <= 40; ++k) {
    const double a = k * 2 * M_PI / 40;
    const double r = s * (0.43 + 0.07 * Hash01(number, k, 9));
    cairo_line_to(cr, x + s / 2 + r * std::cos(a), y + s / 2 + r * std::sin(a));
  }
  cairo_close_path(cr);
  // Cover 2 is snow, 1 is wet and anything else is dry, as in ColoursOf.
  const Rgb brush = cover == 2 ? Hex(0x8E8A70) : cover == 1 ? Hex(0x5E5A2A) : Hex(0xA88A48);
  FillTextured(cr, brush, 0.4, 2, 2, 40 + number, Shade(brush, 0.45));
  // Wooden roof planks in the middle.
  RoundRect(cr, x + s * 0.22, y + s * 0.22, s * 0.56, s * 0.56, 3);
  FillTextured(cr, cover == 2 ? Hex(0xE8ECF0) : Hex(0x7A5230), 0.2, 12, 2, 50 + number,
               cover == 2 ? Hex(0xB0BCCC) : Hex(0x4A2E18));
  // The roof's fill used up its path, so the same shape is built again for the outline.
  RoundRect(cr, x + s * 0.22, y + s * 0.22, s * 0.56, s * 0.56, 3);
  SetRgb(cr, Hex(0x20140A));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Red marker ring so the blind stands out on the map.
  cairo_arc(cr, x + s / 2, y + s / 2, s * 0.5 - 1, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.85, 0.15, 0.1, 0.95);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // Room for three characters and the terminator, so numbers up to 999 print in full; snprintf
  // cuts off longer ones and does not write past the end.
  char buf[4];
  std::snprintf(buf, sizeof buf, "%d", number);
  TextInBox(cr, buf, Font{"URW Bookman", s * 0.5, true, false}, x, y, s, s,
            {pal::kCream, pal::kInk, 3, 0});
}

}  // namespace screens
