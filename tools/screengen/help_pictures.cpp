// SPDX-License-Identifier: GPL-3.0-or-later
// The ten help pages' pictures: a title and an illustration of the page's
// topic above the text box the game lays at 98,212 (426 x 128).
#include <cmath>
#include <string>

#include "laptop.h"
#include "props.h"
#include "scenery.h"
#include "screens.h"

#ifdef REEDWING_SHARED_BIRDS
#include "bird_render.h"
#include "gun_render.h"
#endif

namespace screens {

namespace {

// Builds one 640 x 480 drawing job per help page and paints the page in layers when that job is
// called. AddHelpPictures queues the jobs, and each calls HelpPage, which draws the laptop frame,
// the title from this table, the clipped illustration, the text panel, the buttons and last the
// grain. Illustrate chooses the scene by page number and builds it from the small helpers above
// it. The zero-based page number ties it all together: it selects the title, the case, several
// noise seeds and the file name, so a page that moves must move in all of them.
const char* const kTitles[10] = {"Getting Started",
                                 "Guns and Reloading",
                                 "Shooting at the Muzzle",
                                 "The Range Gauge",
                                 "Duck Calls",
                                 "Decoys and the Attraction",
                                 "Retriever and Game Sling",
                                 "Bag Limits and the Warden",
                                 "Weather and Ground Cover",
                                 "Arcade Hunting and Keys"};

// Illustration area on the display.
constexpr double kIx = 98, kIy = 70, kIw = 426, kIh = 134;

void Framed(cairo_t* cr, double x, double y, double w, double h, Scene s, int cover, uint32_t seed,
            double hz) {
  // The scene covers the whole rectangle, so the rim has to be stroked after it. The half-pixel
  // inset puts the centre of the line in the middle of the outermost pixels.
  PaintScene(cr, x, y, w, h, s, cover, seed, hz);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  SetRgb(cr, Hex(0xE8DCB8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& label) {
  DropShadow(cr, x, y, w, 30, 4, 3, 0.5);
  RoundRect(cr, x, y, w, 30, 4);
  FillVGrad(cr, y, Hex(0xF0ECE0), y + 30, Hex(0xB8B2A2));
  Bevel(cr, x, y, w, 30, 3, true, 0.5);
  // The label is centred in a box 27 high while the key is 30 high, so it sits 1.5 pixels above
  // the middle of the key.
  TextInBox(cr, label, Font{"DejaVu Sans", 13, true, false}, x, y, w, 27,
            {Hex(0x2A2418), Hex(0), 0, 0});
}

// A bird as the hunt draws it, flying (pose 0 crossing, 2 coming in).
void FlyingBird(cairo_t* cr, int species, int sex, int pose, int wing, double x, double y,
                double size) {
#ifdef REEDWING_SHARED_BIRDS
  rw::art::DrawBird(cr, species, sex, pose, wing, x, y, size);
#else
  // Without the shared bird renderer a plain disc marks the bird. It is centred in the size x size
  // square whose corner is (x, y) and is half as wide as that square; species, sex, pose and wing
  // have no effect here.
  cairo_arc(cr, x + size / 2, y + size / 2, size / 4, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x2A2A22));
  cairo_fill(cr);
#endif
}

// The range gauge as the hunting view draws it under the view, its frame
// 162 pixels wide with the tick of shooting range at 88, scaled by k.
void RangeGauge(cairo_t* cr, double x, double y, double k, int length) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, k, k);
  // Cairo applies the latest transform to points first, so a point is moved by -346, then scaled
  // by k, then moved to (x, y). The lines below can therefore keep the view's own coordinates:
  // with k = 0.8 the tick at 434 lands (434 - 346) * 0.8 = 70.4 pixels right of x.
  cairo_translate(cr, -346, -346);
  auto line = [cr](double x0, double y0, double x1, double y1, Rgb c) {
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
    SetRgb(cr, c);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  };
  const Rgb black = Hex(0x000000), white = Hex(0xFFFFFF);
  // The black lines go first because they lie one pixel right of or below the white frame and act
  // as its shadow. The white lines that follow must win wherever the two overlap, as on the tick,
  // where both use column 434.
  line(346, 357, 508, 357, black);
  line(347, 346, 347, 356, black);
  line(507, 346, 507, 357, black);
  line(434, 347, 434, 357, black);
  line(346, 356, 507, 356, white);
  line(346, 346, 346, 356, white);
  line(506, 346, 506, 356, white);
  line(434, 346, 434, 356, white);
  // The bar starts at 347 and the tick stands at 434, so a length of 87 just reaches the tick and
  // is still yellow, while 88 is the first green value. Up to 48 the bar is red.
  const Rgb bar = length <= 48 ? Hex(0xFF0000) : length <= 87 ? Hex(0xFFFF00) : Hex(0x00FF00);
  cairo_rectangle(cr, 347, 350, length, 2);
  SetRgb(cr, bar);
  cairo_fill(cr);
  cairo_rectangle(cr, 347, 352, length, 1);
  SetRgb(cr, black);
  cairo_fill(cr);
  cairo_restore(cr);
}

// An arrow from (x0, y0) bending to (x1, y1), with its head at the end.
void BentArrow(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
  cairo_move_to(cr, x0, y0);
  // The second control point lies straight above the end point, so the curve arrives heading
  // downwards whatever its start, which suits the fixed downward head. It stops 8 pixels short of
  // the tip, 2 pixels inside the head, so the head covers the end of the shaft.
  cairo_curve_to(cr, x0 + 30, y0, x1, y1 - 30, x1, y1 - 8);
  SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 5);
  // The path is kept so it can be stroked twice: 5 pixels of ink, then 2.5 pixels of colour on
  // top, which leaves a dark edge of 1.25 pixels on either side.
  cairo_stroke_preserve(cr);
  SetRgb(cr, c);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - 6, y1 - 10);
  cairo_line_to(cr, x1 + 6, y1 - 10);
  cairo_close_path(cr);
  SetRgb(cr, c);
  cairo_fill_preserve(cr);
  SetRgb(cr, pal::kInk);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

// The caller sets the clip and restores the drawing state afterwards, so a case may leave its
// colour or line width behind. The current path is not part of the state cairo saves, so each case
// has to fill or stroke what it builds, or it would leak into the next shape.
void Illustrate(cairo_t* cr, int page) {
  const TextStyle cap{pal::kCream, pal::kInk, 2.5, 0};
  switch (page) {
    case 0: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kMarsh, 0, 8000, 0.55);
      DistantFlock(cr, kIx + 150, kIy + 30, 160, 9, 7, Hex(0x2A2A22), 8001);
      Text(cr, "Laptop  >  Truck  >  Booklet  >  Tailgate  >  Blind",
           Font{"URW Bookman", 13, true, false}, kIx + kIw / 2, kIy + kIh - 24, Align::kCenter,
           cap);
      break;
    }
    case 1: {
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      FillTextured(cr, Hex(0x5A7E52), 0.07, 2, 2, 8020);
      for (int t = 1; t <= 3; ++t)
        DrawShotgun(cr, t, kIx + 120, kIy + 22 + (t - 1) * 42, 290, 1.25);
      // Guns are numbered from 1 but names from 0, so names[t] belongs to gun t + 1. Both use the
      // same 42 pixel step: the first gun is placed at 22 and its name at 12, the next at 64 and
      // 54.
      const char* names[3] = {"Over & Under", "Pump Action", "Automatic"};
      for (int t = 0; t < 3; ++t)
        Text(cr, names[t], Font{"URW Bookman", 13, true, false}, kIx + 8, kIy + 12 + t * 42,
             Align::kLeft, cap);
      break;
    }
    case 2: {
      // The raised gun with its bead on the view's middle row, the highest it
      // comes; a bird above it is out of reach until the view swings up.
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kPothole, 0, 8030, 0.62);
      const double mid = kIy + 58, bx = kIx + 150;
      const double dash[2] = {6, 4};
      cairo_set_dash(cr, dash, 2, 0);
      cairo_move_to(cr, kIx, mid);
      cairo_line_to(cr, kIx + kIw, mid);
      SetRgb(cr, Hex(0xF8F0D8), 0.9);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      // A count of zero turns dashing off again. Without it the arrow and the other strokes later
      // in this case would come out dashed.
      cairo_set_dash(cr, nullptr, 0, 0);
      Text(cr, "the middle of the view: the gun comes no higher",
           Font{"DejaVu Sans", 9.5, true, false}, kIx + kIw - 6, mid + 3, Align::kRight, cap);
      cairo_save(cr);
      // Places the gun so that its local point (70, 4) falls exactly on (bx, mid) after scaling by
      // 0.62. If the scale changes, the same factor must change in both offsets, or the bead
      // leaves the dashed line.
      cairo_translate(cr, bx - 70 * 0.62, mid - 4 * 0.62);
      cairo_scale(cr, 0.62, 0.62);
#ifdef REEDWING_SHARED_BIRDS
      rw::art::DrawRaisedGun(cr, 1);
#endif
      cairo_restore(cr);
      FlyingBird(cr, 1, 0, 0, 0, bx + 56, kIy + 4, 34);
      Text(cr, "too high", Font{"DejaVu Sans", 10, true, false}, bx + 96, kIy + 14, Align::kLeft,
           cap);
      BentArrow(cr, bx + 60, kIy + 24, bx + 4, mid - 10, Hex(0xF8E090));
      Text(cr, "swing it down\nonto the bead", Font{"DejaVu Sans", 10, true, false}, bx - 26,
           kIy + 8, Align::kRight, cap);
      KeyCap(cr, kIx + kIw - 96, kIy + 84, 66, "Shift");
      Text(cr, "holds the view still", Font{"DejaVu Sans", 9.5, true, false}, kIx + kIw - 63,
           kIy + 117, Align::kCenter, cap);
      break;
    }
    case 3: {
      // The same flock far, coming and in range, each over its gauge.
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      FillVGrad(cr, kIy, Hex(0x8AA4BC), kIy + kIh, Hex(0xD8D4C4));
      // One number drives both cues: the bird size is scale * 1.6 and the gauge length is scale *
      // 4. That gives birds of 16, 28.8 and 40 pixels over bars of 40, 72 and 100, which
      // RangeGauge paints red, yellow and green to match the captions.
      const int scales[3] = {10, 18, 25};
      const char* words[3] = {"far: call", "coming: wait", "green: shoot"};
      for (int k = 0; k < 3; ++k) {
        const double cx = kIx + 72 + k * 141;
        const double sz = scales[k] * 1.6;
        for (int b = 0; b < 3; ++b)
          FlyingBird(cr, 1, b == 1 ? 40 : 0, k == 2 ? 1 : 0, (b + k) % 4,
                     cx - sz * 1.1 + b * sz * 0.7, kIy + 44 - sz / 2 + (b % 2) * sz * 0.3, sz);
        cairo_rectangle(cr, cx - 66, kIy + 94, 132, 16);
        SetRgb(cr, Hex(0x4A6A7A));
        cairo_fill(cr);
        RangeGauge(cr, cx - 65, kIy + 97, 0.8, 4 * scales[k]);
        Text(cr, words[k], Font{"DejaVu Sans", 11, true, false}, cx, kIy + 112, Align::kCenter,
             cap);
      }
      break;
    }
    case 4: {
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      FillTextured(cr, Hex(0x6A4A2A), 0.15, 40, 3, 8040, Hex(0x3A2410));
      const char* names[4] = {"Hail", "Feed Chuckle", "Greeting", "Comeback"};
      const Rgb woods[4] = {Hex(0x8A5A2A), Hex(0x5A3A20), Hex(0xA87A40), Hex(0x3A2A1A)};
      // Each call is 86 wide on a 104 pixel step, and its name is centred at 63 = 20 + 86 / 2. The
      // last one ends at 20 + 3 * 104 + 86 = 418, just inside the 426 pixel area.
      for (int k = 0; k < 4; ++k) {
        DrawDuckCall(cr, kIx + 20 + k * 104, kIy + 52, 86, woods[k]);
        Text(cr, names[k], Font{"URW Bookman", 13, true, false}, kIx + 63 + k * 104, kIy + 80,
             Align::kCenter, cap);
      }
      Text(cr, std::string("Call ") + "1        2        3        4",
           Font{"DejaVu Sans", 10, true, false}, kIx + kIw / 2, kIy + 14, Align::kCenter, cap);
      break;
    }
    case 5: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kBigWater, 0, 8050, 0.3);
      for (int k = 0; k < 7; ++k)
        DrawDecoySide(cr, kIx + 70 + k * 50 + (k % 2) * 12, kIy + 90 + (k % 3) * 12, 36,
                      k % 2 == 1);
      // Wind arrow.
      cairo_move_to(cr, kIx + 60, kIy + 30);
      cairo_line_to(cr, kIx + 200, kIy + 30);
      SetRgb(cr, Hex(0xFFFFFF));
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      // The head starts 4 pixels before the end of the shaft so that no gap shows, and it is
      // filled with the white still set from the shaft.
      cairo_move_to(cr, kIx + 212, kIy + 30);
      cairo_line_to(cr, kIx + 196, kIy + 21);
      cairo_line_to(cr, kIx + 196, kIy + 39);
      cairo_close_path(cr);
      cairo_fill(cr);
      Text(cr, "WIND", Font{"DejaVu Sans", 11, true, false}, kIx + 130, kIy + 36, Align::kCenter,
           cap);
      // The attraction point, kept open, and the bar of a full spread.
      cairo_arc(cr, kIx + 330, kIy + 48, 16, 0, 2 * M_PI);
      SetRgb(cr, Hex(0xFFFFFF));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      Text(cr, "keep open", Font{"DejaVu Sans", 9.5, true, false}, kIx + 330, kIy + 66,
           Align::kCenter, cap);
      cairo_rectangle(cr, kIx + 262, kIy + 8, 156, 22);
      SetRgb(cr, Hex(0x101410), 0.8);
      cairo_fill(cr);
      cairo_rectangle(cr, kIx + 312, kIy + 11, 100, 16);
      SetRgb(cr, Hex(0x00FF00));
      cairo_fill(cr);
      Text(cr, "48", Font{"DejaVu Sans", 11, true, false}, kIx + 290, kIy + 11, Align::kCenter,
           cap);
      break;
    }
    case 6: {
      Framed(cr, kIx, kIy, kIw * 0.55, kIh, Scene::kPothole, 1, 8060, 0.45);
      // A black retriever's head and shoulders.
      const double dx = kIx + 120, dy = kIy + 80;
      cairo_save(cr);
      // The scale turns a circle of radius 24 into an ellipse 38.4 pixels to each side, and the
      // angles from pi to 2 pi keep its upper half, since y grows downwards. The path survives the
      // restore with its shape intact, so it can be filled in plain coordinates afterwards.
      cairo_translate(cr, dx, dy + 20);
      cairo_scale(cr, 1.6, 1);
      cairo_arc(cr, 0, 0, 24, M_PI, 2 * M_PI);
      cairo_restore(cr);
      SetRgb(cr, Hex(0x141210));
      cairo_fill(cr);
      cairo_arc(cr, dx + 24, dy - 14, 17, 0, 2 * M_PI);
      cairo_fill(cr);
      RoundRect(cr, dx + 30, dy - 16, 26, 14, 6);
      cairo_fill(cr);
      cairo_arc(cr, dx + 54, dy - 12, 3, 0, 2 * M_PI);
      SetRgb(cr, Hex(0x3A3430));
      cairo_fill(cr);
      cairo_arc(cr, dx + 30, dy - 20, 2, 0, 2 * M_PI);
      SetRgb(cr, Hex(0x8A5A20));
      cairo_fill(cr);
      // The game sling: a strap with birds hanging.
      const double sx = kIx + kIw * 0.6, sy = kIy + 14;
      cairo_rectangle(cr, sx, sy, kIw * 0.4, kIh - 14);
      FillTextured(cr, Hex(0x6E5A3A), 0.15, 8, 8, 8061);
      cairo_rectangle(cr, sx, sy + 6, kIw * 0.4, 8);
      SetRgb(cr, Hex(0x3A2A18));
      cairo_fill(cr);
      // Each pair holds the species and sex arguments of a hanging bird. Four birds of 40 pixels
      // from offset 4 end at 164, within the strap's 170.4; a fifth would run past it.
      const int hung[4][2] = {{1, 0}, {1, 40}, {11, 0}, {6, 0}};
      for (int k = 0; k < 4; ++k) {
#ifdef REEDWING_SHARED_BIRDS
        rw::art::DrawHangingBird(cr, hung[k][0], hung[k][1], sx + 4 + k * 40, sy + 12, 40, 80);
#endif
      }
      Text(cr, "Game Sling", Font{"URW Bookman", 12, true, false}, sx + kIw * 0.2, sy + kIh - 36,
           Align::kCenter, cap);
      break;
    }
    case 7: {
      cairo_rectangle(cr, kIx, kIy, kIw, kIh);
      SetRgb(cr, Hex(0xEEE4C8));
      cairo_fill(cr);
      // The warden's badge.
      const double bx = kIx + 62, by = kIy + 66;
      cairo_move_to(cr, bx, by - 48);
      // Fourteen steps of pi / 7 make one full turn from the top, with odd steps on radius 30 and
      // even ones on 48, which gives a star of seven points. Step 14 returns to the starting
      // point.
      for (int k = 1; k <= 14; ++k) {
        const double a = -M_PI / 2 + k * M_PI / 7;
        const double r = k % 2 ? 30 : 48;
        cairo_line_to(cr, bx + r * std::cos(a), by + r * std::sin(a));
      }
      cairo_close_path(cr);
      FillVGrad(cr, by - 48, Hex(0xF0D080), by + 48, Hex(0x8A6420));
      cairo_arc(cr, bx, by, 22, 0, 2 * M_PI);
      SetRgb(cr, Hex(0x3A5A32));
      cairo_fill(cr);
      Text(cr, "GAME\nWARDEN", Font{"DejaVu Sans", 8, true, false}, bx, by - 11, Align::kCenter,
           {pal::kCream, pal::kInk, 0, 0});
      const TextStyle ink{Hex(0x2A2014), Hex(0), 0, 0};
      Text(cr, "Daily bag limits", Font{"URW Bookman", 14, true, false}, kIx + 130, kIy + 6,
           Align::kLeft, ink);
      // These limits are also spelled out in the text of the same page in help_texts.cpp, so the
      // two must be changed together.
      Text(cr, "6 ducks in all\n5 mallards, 2 of them hens\n2 pintails\n2 redheads\n1 canvasback",
           Font{"DejaVu Sans", 10.5, false, false}, kIx + 130, kIy + 28, Align::kLeft, ink);
      Text(cr, "2 wood ducks\n4 Canada geese\n10 snow geese\nRetrieve every\ndowned bird",
           Font{"DejaVu Sans", 10.5, false, false}, kIx + 290, kIy + 28, Align::kLeft, ink);
      break;
    }
    case 8: {
      // Three panels share the width with two gaps of 4 pixels: (426 - 8) / 3 is about 139.3, so
      // they start at about 0, 143.3 and 286.7. The index c doubles as the ground cover and the
      // weather kind, so the order of names has to follow those values.
      const double w = (kIw - 8) / 3;
      const char* names[3] = {"Dry", "Wet", "Snowy"};
      for (int c = 0; c < 3; ++c) {
        const double x = kIx + c * (w + 4);
        Framed(cr, x, kIy, w, kIh, Scene::kMarsh, c, 8080 + c, 0.5);
        Weather(cr, x, kIy, w, kIh, c, 8090 + c, 1.2);
        Text(cr, names[c], Font{"URW Bookman", 15, true, false}, x + w / 2, kIy + kIh - 26,
             Align::kCenter, cap);
      }
      break;
    }
    case 9:
    default: {
      Framed(cr, kIx, kIy, kIw, kIh, Scene::kPass, 0, 8100, 0.5);
      cairo_rectangle(cr, kIx, kIy + 78, kIw, 56);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
      cairo_fill(cr);
      const char* keys[5] = {"Esc", "Shift", ",", ".", "Y"};
      const double widths[5] = {50, 66, 34, 34, 34};
      // The keys differ in width, so x is advanced by each key's own width plus a gap of 36. The
      // five keys and four gaps take 218 + 144 = 362 pixels, ending at 402 of 426.
      double x = kIx + 40;
      for (int k = 0; k < 5; ++k) {
        KeyCap(cr, x, kIy + 92, widths[k], keys[k]);
        x += widths[k] + 36;
      }
      Text(cr, "ARCADE", Font{"URW Bookman", 26, true, false}, kIx + kIw / 2, kIy + 18,
           Align::kCenter, {Hex(0xF8E090), pal::kInk, 3, 2});
      break;
    }
  }
}

// The paging buttons point the way they turn the book: left to the page
// before, right to the next. At either end of the book the one that has
// nowhere to go is greyed out.
void ArrowButton(cairo_t* cr, double x, double y, double s, bool next, bool active) {
  RoundRect(cr, x, y, s, s, 5);
  SetRgb(cr, Hex(0x0A1410));
  cairo_fill(cr);
  RoundRect(cr, x + 1.5, y + 1.5, s - 3, s - 3, 4);
  if (active)
    FillVGrad(cr, y, Hex(0x6E9A72), y + s, Hex(0x2E4E34));
  else
    FillVGrad(cr, y, Hex(0x4A5A4E), y + s, Hex(0x2A342C));
  Bevel(cr, x + 1.5, y + 1.5, s - 3, s - 3, 2, true, active ? 0.45 : 0.2);
  // The sign d mirrors one triangle for both directions. For s = 30, a is 9: the right arrow has
  // its tip at 24 and its base at 8.7 from the left edge, and the left arrow has them at 6 and
  // 21.3.
  const double cx = x + s / 2, cy = y + s / 2, a = s * 0.3, d = next ? 1 : -1;
  cairo_move_to(cr, cx + d * a, cy);
  cairo_line_to(cr, cx - d * a * 0.7, cy - a);
  cairo_line_to(cr, cx - d * a * 0.7, cy + a);
  cairo_close_path(cr);
  SetRgb(cr, active ? Hex(0xF4F0DC) : Hex(0x7A867C));
  cairo_fill_preserve(cr);
  SetRgb(cr, Hex(0x0E1C12));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void HelpPage(Canvas& cv, int page) {
  cairo_t* cr = cv.cr();
  LaptopFrame(cr, "Gameplay Help", 8000 + page);
  Text(cr, kTitles[page], Font{"URW Bookman", 20, true, false}, 314, 45, Align::kCenter,
       {pal::kCream, pal::kInk, 3, 2}, 420);
  // The clip keeps scenery and birds from spilling over the frame and title. It has to be lifted
  // before the border and the buttons below are drawn, since the buttons lie outside it.
  cairo_save(cr);
  cairo_rectangle(cr, kIx, kIy, kIw, kIh);
  cairo_clip(cr);
  Illustrate(cr, page);
  cairo_restore(cr);
  cairo_rectangle(cr, kIx + 0.5, kIy + 0.5, kIw - 1, kIh - 1);
  SetRgb(cr, Hex(0x0A1410));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The plain area under the text box.
  DisplayPanel(cr, 96, 210, 430, 132, false);
  LaptopButton(cr, 96, 348, 147, 31, "Back to Laptop");
  Text(cr, "Page " + std::to_string(page + 1) + " of 10", Font{"DejaVu Sans", 10, true, false}, 350,
       356, Align::kCenter, {Hex(0xD8E8DC), pal::kInk, 0, 0});
  // "Page Down" (456) goes back a page, "Page Up" (494) on to the next.
  ArrowButton(cr, 456, 348, 30, false, page > 0);
  // The pages run from 0 to 9, so the last page greys this button and page 0 greys the other. The
  // flag changes only the colours and bevel here.
  ArrowButton(cr, 494, 348, 30, true, page < 9);
  CloseLaptopKey(cr, 142, 428, 61, 33);
  cv.Grain(0.025, 8200 + page, 0.06);
}

}  // namespace

// The lambda captures p by value because the job keeps it after the loop variable is gone. The ten
// names run from art/if80.bmp to art/if89.bmp, and the count must not exceed the entries in
// kTitles.
void AddHelpPictures(std::vector<PictureJob>& jobs) {
  for (int p = 0; p < 10; ++p)
    jobs.push_back(
        {"art/if8" + std::to_string(p) + ".bmp", 640, 480, [p](Canvas& cv) { HelpPage(cv, p); }});
}

}  // namespace screens
