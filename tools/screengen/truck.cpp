// SPDX-License-Identifier: GPL-3.0-or-later
// The truck: seen from outside (home), its cab, and its open tailgate.
#include "truck.h"

#include <cmath>
#include <string>

#include "props.h"
#include "scenery.h"
#include "screens.h"
#include "tables/guns.h"

namespace screens {

namespace {

using truck::kBody;
using truck::kChrome;

void Poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
  bool first = true;
  for (auto [px, py] : pts) {
    if (first)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
    first = false;
  }
  cairo_close_path(cr);
}

// Looking into the cargo bay: the gun case lies open with its three guns on
// the rows the player clicks, the tailgate's latch handle below.
void Tailgate(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  PaintScene(cr, 0, 0, 640, 480, Scene::kMarsh, cover, 300 + cover, 0.45);
  // The bay: side walls and headliner framing the view.
  Poly(cr, {{0, 0}, {640, 0}, {640, 480}, {0, 480}});
  cairo_set_source_rgba(cr, 0, 0, 0, 0.0);
  cairo_fill(cr);
  Poly(cr, {{0, 0}, {640, 0}, {600, 30}, {40, 30}});
  FillTextured(cr, Hex(0x7E705A), 0.12, 4, 4, 1, Hex(0x4E4434));
  Poly(cr, {{0, 0}, {40, 30}, {40, 380}, {0, 420}});
  FillTextured(cr, Hex(0x4A4036), 0.15, 4, 4, 2);
  Poly(cr, {{640, 0}, {600, 30}, {600, 380}, {640, 420}});
  FillTextured(cr, Hex(0x3A322A), 0.15, 4, 4, 3);
  // Back of the rear seat.
  Poly(cr, {{40, 30}, {600, 30}, {600, 120}, {40, 120}});
  FillTextured(cr, Hex(0x6A5238), 0.08, 2, 2, 4);
  // Carpet floor.
  Poly(cr, {{40, 250}, {600, 250}, {640, 420}, {0, 420}});
  FillTextured(cr, Hex(0x4A443C), 0.12, 1.5, 1.5, 5);

  // The gun case: lid propped up behind, base with green felt in front.
  RoundRect(cr, 10, 36, 620, 96, 8);
  FillTextured(cr, Hex(0x3A2614), 0.2, 30, 4, 6, Hex(0x20140A));
  RoundRect(cr, 22, 46, 596, 78, 5);
  FillTextured(cr, Hex(0x486A42), 0.07, 2, 2, 7);
  Text(cr, "Choose Your Shotgun", Font{"URW Bookman", 30, true, false}, 320, 62, Align::kCenter,
       {Hex(0xE8D8A8), Hex(0x14200E), 3, 2});
  DropShadow(cr, 10, 134, 620, 118, 8, 5, 0.6);
  RoundRect(cr, 10, 134, 620, 118, 8);
  FillTextured(cr, Hex(0x3A2614), 0.2, 30, 4, 8, Hex(0x20140A));
  RoundRect(cr, 18, 140, 604, 100, 5);
  FillTextured(cr, Hex(0x5A7E52), 0.07, 2, 2, 9);
  // Brass corners and latches.
  for (double lx : {120.0, 500.0}) {
    RoundRect(cr, lx, 240, 22, 14, 2);
    FillVGrad(cr, 240, Hex(0xE8C878), 254, Hex(0x8A6A28));
  }
  // The guns on their rows, muzzles to the right, with brass name plates:
  // the rows the game's click areas cover.
  struct Row {
    int type;
    double x, y, w, h;
    const char* name;
  };
  for (int type = 1; type <= rw::guns::kCount; ++type) {
    const rw::guns::Gun& g = rw::guns::kTable[static_cast<size_t>(type)];
    const Row r{type,
                static_cast<double>(g.caseRow.left),
                static_cast<double>(g.caseRow.top),
                static_cast<double>(g.caseRow.width),
                static_cast<double>(g.caseRow.height),
                g.plate};
    // A faint groove cut in the felt for each gun.
    RoundRect(cr, r.x, r.y + 3, r.w, r.h - 6, 6);
    cairo_set_source_rgba(cr, 0, 0.05, 0, 0.22);
    cairo_fill(cr);
    DrawShotgun(cr, r.type, r.x + 4, r.y + r.h / 2, r.w - 8, r.h / 26.0);
    const double pw = 128, px = r.x - pw - 8;
    Plate(cr, px, r.y + 4, pw, r.h - 8, PlateKind::kBrass, r.name,
          Font{"URW Bookman", 15, true, false}, 3);
  }
  // Odds and ends on the carpet: a shell box and a decoy bag.
  DropShadow(cr, 70, 290, 90, 50, 3, 4, 0.5);
  RoundRect(cr, 70, 290, 90, 50, 3);
  FillVGrad(cr, 290, Hex(0xC03A28), 340, Hex(0x7A2016));
  Text(cr, "12 GA\nSHELLS", Font{"URW Bookman", 12, true, false}, 115, 296, Align::kCenter,
       {pal::kCream, pal::kInk, 1.5, 0});
  cairo_save(cr);
  cairo_translate(cr, 500, 320);
  cairo_scale(cr, 1.4, 0.7);
  cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
  cairo_restore(cr);
  FillTextured(cr, Hex(0x5E5A38), 0.3, 4, 4, 10, Hex(0x34321C));
  DrawDecoySide(cr, 360, 330, 70, false);

  // The tailgate edge, with its latch handle: 292..363 x 430..479.
  Poly(cr, {{0, 420}, {640, 420}, {640, 480}, {0, 480}});
  FillVGrad(cr, 420, Shade(kBody, 1.2), 480, Shade(kBody, 0.6));
  Poly(cr, {{0, 420}, {640, 420}, {640, 424}, {0, 424}});
  SetRgb(cr, kChrome);
  cairo_fill(cr);
  if (cover == 2) {
    cairo_move_to(cr, 0, 424);
    for (int x = 0; x <= 640; x += 8) cairo_line_to(cr, x, 428 + 3 * Noise(x / 20.0, 1, 3));
    cairo_line_to(cr, 640, 420);
    cairo_line_to(cr, 0, 420);
    cairo_close_path(cr);
    SetRgb(cr, Hex(0xF4F6FA));
    cairo_fill(cr);
  }
  RoundRect(cr, 292, 430, 71, 49, 8);
  FillVGrad(cr, 430, Hex(0x1A2A1C), 479, Hex(0x324A36));
  Bevel(cr, 292, 430, 71, 49, 3, false, 0.5);
  RoundRect(cr, 300, 438, 55, 14, 6);
  FillVGrad(cr, 438, Hex(0xF0F2F2), 452, Hex(0x60666A));
  Text(cr, "Close", Font{"URW Bookman", 14, true, false}, 327.5, 456, Align::kCenter,
       {pal::kCream, pal::kInk, 2.5, 0});
  Weather(cr, 0, 420, 640, 60, cover, 51, 0.6);
  cv.Grain(0.035, 920 + cover);
}

}  // namespace

void AddTruckPictures(std::vector<PictureJob>& jobs) {
  for (int c = 0; c < 3; ++c) {
    const std::string d = std::to_string(c);
    jobs.push_back({"art/if0" + d + ".bmp", 640, 480, [c](Canvas& cv) { DrawHomeScreen(cv, c); }});
    jobs.push_back({"art/if1" + d + ".bmp", 640, 480, [c](Canvas& cv) { DrawCabScreen(cv, c); }});
    jobs.push_back({"art/if2" + d + ".bmp", 640, 480, [c](Canvas& cv) { Tailgate(cv, c); }});
  }
}

}  // namespace screens
