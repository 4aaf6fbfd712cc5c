// The truck: seen from outside (home), its cab, and its open tailgate.
#include "truck.h"

#include <cmath>
#include <string>

#include "props.h"
#include "scenery.h"
#include "screens.h"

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

// Inside the cab: windscreen, dash with radio, passenger door, seat with the
// laptop and the destination booklet.
void Cab(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  // Outside, through the glass.
  PaintScene(cr, 0, 0, 640, 260, Scene::kMarsh, cover, 200 + cover, 0.62);
  Weather(cr, 0, 0, 640, 260, cover, 41, 1.3);
  if (cover == 1) {
    // Drops on the windscreen.
    for (int i = 0; i < 160; ++i) {
      const double x = 130 + Hash01(i, 1, 5) * 300, y = 10 + Hash01(i, 2, 5) * 170,
                   r = 1 + Hash01(i, 3, 5) * 2.2;
      cairo_arc(cr, x, y, r, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.85, 0.9, 0.95, 0.35);
      cairo_fill(cr);
      cairo_arc(cr, x + r * 0.3, y + r * 0.3, r * 0.5, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.1, 0.15, 0.2, 0.3);
      cairo_fill(cr);
    }
  }
  // Headliner and pillars.
  Poly(cr, {{0, 0}, {640, 0}, {640, 12}, {0, 22}});
  FillTextured(cr, Hex(0x8C7E66), 0.1, 4, 4, 1);
  Poly(cr, {{0, 0}, {118, 0}, {140, 200}, {0, 210}});
  FillTextured(cr, Hex(0x3E3A34), 0.15, 4, 8, 2);
  Poly(cr, {{408, 0}, {438, 0}, {438, 220}, {418, 220}});
  FillTextured(cr, Hex(0x3E3A34), 0.15, 4, 8, 3);
  // Passenger door on the right, with its window and the inside handle.
  Poly(cr, {{438, 0}, {640, 0}, {640, 120}, {438, 128}});
  cairo_set_source_rgba(cr, 0.3, 0.4, 0.45, 0.2);
  cairo_fill(cr);
  Poly(cr, {{438, 126}, {640, 118}, {640, 330}, {438, 300}});
  FillTextured(cr, Hex(0x6A5A46), 0.08, 3, 3, 4);
  Poly(cr, {{438, 126}, {640, 118}, {640, 128}, {438, 134}});
  SetRgb(cr, Hex(0x2A241E));
  cairo_fill(cr);
  // The handle recess and lever, filling 432..573 x 136..197.
  RoundRect(cr, 432, 136, 141, 61, 10);
  FillVGrad(cr, 136, Hex(0x2A241E), 197, Hex(0x4A3E32));
  Bevel(cr, 432, 136, 141, 61, 3, false, 0.5);
  RoundRect(cr, 446, 150, 96, 16, 7);
  FillVGrad(cr, 150, Hex(0xE8ECEC), 166, Hex(0x6A6E70));
  RoundRect(cr, 446, 150, 96, 16, 7);
  SetRgb(cr, Hex(0x202020));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  Plate(cr, 472, 172, 62, 20, PlateKind::kBrass, "EXIT", Font{"URW Bookman", 13, true, false}, 3);
  // A lock knob on the sill.
  RoundRect(cr, 600, 106, 8, 18, 3);
  SetRgb(cr, Hex(0xC8C0A0));
  cairo_fill(cr);

  // Dashboard.
  cairo_move_to(cr, 0, 196);
  cairo_curve_to(cr, 140, 176, 320, 178, 438, 190);
  cairo_line_to(cr, 438, 262);
  cairo_line_to(cr, 0, 270);
  cairo_close_path(cr);
  FillTextured(cr, Hex(0x5A4C3C), 0.08, 8, 3, 5);
  cairo_move_to(cr, 0, 196);
  cairo_curve_to(cr, 140, 176, 320, 178, 438, 190);
  cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Gauge cluster.
  RoundRect(cr, 160, 196, 170, 50, 14);
  SetRgb(cr, Hex(0x1C1A16));
  cairo_fill(cr);
  for (int k = 0; k < 3; ++k) {
    const double gx = 190 + k * 55, gy = 221;
    cairo_arc(cr, gx, gy, 19, 0, 2 * M_PI);
    SetRgb(cr, Hex(0x0E0E0C));
    cairo_fill(cr);
    cairo_arc(cr, gx, gy, 17, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xE8DFC2));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int t = 0; t < 9; ++t) {
      const double a = M_PI * (0.8 + t * 0.175);
      cairo_move_to(cr, gx + 13 * std::cos(a), gy + 13 * std::sin(a));
      cairo_line_to(cr, gx + 16 * std::cos(a), gy + 16 * std::sin(a));
    }
    cairo_stroke(cr);
    const double a = M_PI * (1.0 + 0.3 * k);
    cairo_move_to(cr, gx, gy);
    cairo_line_to(cr, gx + 14 * std::cos(a), gy + 14 * std::sin(a));
    SetRgb(cr, Hex(0xE06030));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // Steering wheel rim at the lower left.
  cairo_arc(cr, 230, 330, 120, M_PI * 1.08, M_PI * 1.92);
  SetRgb(cr, Hex(0x1A1612));
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  cairo_arc(cr, 230, 330, 120, M_PI * 1.15, M_PI * 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);

  // The CB radio on its bracket under the pillar; the tuning knob fills 76..114 x 120..158.
  RoundRect(cr, 16, 110, 108, 58, 5);
  DropShadow(cr, 16, 110, 108, 58, 5, 4, 0.6);
  RoundRect(cr, 16, 110, 108, 58, 5);
  FillVGrad(cr, 110, Hex(0x4A4A46), 168, Hex(0x1E1E1C));
  Bevel(cr, 16, 110, 108, 58, 2, true, 0.4);
  for (int k = 0; k < 5; ++k) {
    cairo_rectangle(cr, 24, 120 + k * 8, 40, 3);
    SetRgb(cr, Hex(0x101010));
    cairo_fill(cr);
  }
  RoundRect(cr, 24, 160 - 6, 44, 9, 2);
  SetRgb(cr, Hex(0x40E070), 0.9);
  cairo_fill(cr);
  Text(cr, "CH 19", Font{"DejaVu Sans Mono", 8, true, false}, 46, 154, Align::kCenter,
       {Hex(0x0A2010), Hex(0), 0, 0});
  cairo_pattern_t* kg = cairo_pattern_create_radial(88, 130, 2, 95, 139, 19);
  cairo_pattern_add_color_stop_rgb(kg, 0, 0.95, 0.95, 0.9);
  cairo_pattern_add_color_stop_rgb(kg, 0.6, 0.55, 0.55, 0.52);
  cairo_pattern_add_color_stop_rgb(kg, 1, 0.2, 0.2, 0.2);
  cairo_arc(cr, 95, 139, 18, 0, 2 * M_PI);
  cairo_set_source(cr, kg);
  cairo_fill(cr);
  cairo_pattern_destroy(kg);
  for (int t = 0; t < 16; ++t) {
    const double a = t * M_PI / 8;
    cairo_move_to(cr, 95 + 15 * std::cos(a), 139 + 15 * std::sin(a));
    cairo_line_to(cr, 95 + 18 * std::cos(a), 139 + 18 * std::sin(a));
  }
  SetRgb(cr, Hex(0x303030));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 95, 139);
  cairo_line_to(cr, 95 - 10, 139 - 10);
  SetRgb(cr, Hex(0xD03020));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  Text(cr, "TUNE", Font{"DejaVu Sans", 8, true, false}, 95, 158, Align::kCenter,
       {pal::kCream, pal::kInk, 2, 0});
  // Microphone cord curling down.
  cairo_move_to(cr, 30, 168);
  for (int k = 0; k < 12; ++k)
    cairo_curve_to(cr, 22 + (k % 2) * 14, 172 + k * 5, 30, 174 + k * 5, 26, 176 + k * 5);
  SetRgb(cr, Hex(0x101010));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  // Bench seat.
  cairo_move_to(cr, 0, 262);
  cairo_curve_to(cr, 200, 250, 450, 250, 640, 262);
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  FillTextured(cr, Hex(0x7A5A3A), 0.08, 2, 2, 6);
  // Rolled pleats, each lit from the left.
  for (int k = 0; k < 11; ++k) {
    const double px = -20 + k * 64;
    cairo_pattern_t* pg = cairo_pattern_create_linear(px, 0, px + 64, 0);
    cairo_pattern_add_color_stop_rgba(pg, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(pg, 0.3, 1, 0.9, 0.75, 0.14);
    cairo_pattern_add_color_stop_rgba(pg, 0.7, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(pg, 1, 0, 0, 0, 0.3);
    cairo_move_to(cr, px, 262);
    cairo_line_to(cr, px + 64, 258);
    cairo_line_to(cr, px + 64, 480);
    cairo_line_to(cr, px, 480);
    cairo_close_path(cr);
    cairo_set_source(cr, pg);
    cairo_fill(cr);
    cairo_pattern_destroy(pg);
  }
  // The seat's front edge in shadow.
  cairo_rectangle(cr, 0, 262, 640, 10);
  cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.12);
  cairo_fill(cr);

  // The laptop, open on the seat: lid 420..575 x 262..318, base 410..585 x 318..351.
  DropShadow(cr, 410, 300, 175, 51, 4, 5, 0.6);
  Poly(cr, {{410, 318}, {585, 318}, {590, 351}, {405, 351}});
  FillVGrad(cr, 318, Hex(0x5A5E62), 351, Hex(0x2E3236));
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 12; ++k) {
      const double kx = 418 + k * 13.2 + r * 2, ky = 322 + r * 8;
      cairo_rectangle(cr, kx, ky, 10.5, 6);
      SetRgb(cr, Hex(0x1A1C1E));
      cairo_fill(cr);
    }
  RoundRect(cr, 480, 346, 36, 4, 1);
  SetRgb(cr, Hex(0x44484C));
  cairo_fill(cr);
  RoundRect(cr, 420, 262, 155, 58, 4);
  FillVGrad(cr, 262, Hex(0x4E5256), 320, Hex(0x2A2E32));
  cairo_rectangle(cr, 428, 268, 139, 46);
  FillVGrad(cr, 268, Hex(0x20484E), 314, Hex(0x0E2226));
  Text(cr, "Hunting Season", Font{"URW Bookman", 12, true, false}, 497, 272, Align::kCenter,
       {pal::kCream, pal::kInk, 0, 0});
  Text(cr, "Options  -  Help  -  Guide", Font{"DejaVu Sans", 7.5, false, false}, 497, 292,
       Align::kCenter, {Hex(0xB8D8D0), pal::kInk, 0, 0});
  cairo_rectangle(cr, 428, 268, 139, 46);
  cairo_pattern_t* sheen = cairo_pattern_create_linear(428, 268, 520, 314);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);

  // The destination booklet on the seat: 246..458 x 332..421.
  DropShadow(cr, 246, 332, 212, 89, 3, 5, 0.6);
  RoundRect(cr, 246, 332, 212, 89, 3);
  FillTextured(cr, Hex(0x2E5A52), 0.12, 6, 6, 7);
  cairo_rectangle(cr, 256, 340, 96, 73);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  PaintScene(cr, 256, 340, 96, 73, Scene::kPothole, cover, 70, 0.45);
  cairo_restore(cr);
  cairo_rectangle(cr, 256, 340, 96, 73);
  SetRgb(cr, Hex(0xE8DCB8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Text(cr, "Waterfowl\nDestinations", Font{"URW Bookman", 15, true, false}, 405, 350,
       Align::kCenter, {Hex(0xF0E2B8), Hex(0x10201C), 2, 0});
  Text(cr, "Pass - Field - Pothole\nBig Water", Font{"DejaVu Sans", 8, false, false}, 405, 390,
       Align::kCenter, {Hex(0xD8E0D0), Hex(0), 0, 0});
  // Spiral binding.
  for (int k = 0; k < 10; ++k) {
    cairo_arc(cr, 250, 338 + k * 8.5, 3, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xC0C4C4));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  cv.Grain(0.035, 910 + cover);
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
  // Three guns on their rows, muzzles to the right, with brass name plates.
  struct Row {
    int type;
    double x, y, w, h;
    const char* name;
  };
  const Row rows[] = {{1, 182, 142, 390, 33, "Over & Under"},
                      {2, 170, 176, 402, 29, "Pump Action"},
                      {3, 162, 204, 390, 30, "Automatic"}};
  for (const Row& r : rows) {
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
    jobs.push_back({"art/if1" + d + ".bmp", 640, 480, [c](Canvas& cv) { Cab(cv, c); }});
    jobs.push_back({"art/if2" + d + ".bmp", 640, 480, [c](Canvas& cv) { Tailgate(cv, c); }});
  }
}

}  // namespace screens
