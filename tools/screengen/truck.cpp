// The truck: seen from outside (home), its cab, and its open tailgate.
#include <cmath>
#include <string>

#include "props.h"
#include "scenery.h"
#include "screens.h"

namespace screens {

namespace {

const Rgb kBody = Hex(0x2F4A34);  // deep field green
const Rgb kBand = Hex(0xB89A66);  // tan lower band
const Rgb kGlass = Hex(0x5E7482);
const Rgb kChrome = Hex(0xB8BCBC);
const Rgb kTyre = Hex(0x1A1A1A);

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

void GlassFill(cairo_t* cr, double y0, double y1, int cover) {
  const CoverColours c = ColoursOf(cover);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  const Rgb top = Mix(kGlass, c.skyTop, 0.5), low = Shade(kGlass, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  // A diagonal sky glint.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_move_to(cr, 0, y1);
  for (int k = 0; k < 12; ++k) {
    const double x = 60.0 * k;
    cairo_move_to(cr, x, y1);
    cairo_line_to(cr, x + 40, y0);
    cairo_line_to(cr, x + 58, y0);
    cairo_line_to(cr, x + 18, y1);
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Wheel(cairo_t* cr, double cx, double cy, double r, int cover) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.78, 1);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  SetRgb(cr, kTyre);
  cairo_fill(cr);
  cairo_arc(cr, -r * 0.08, 0, r * 0.62, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(-r * 0.3, -r * 0.3, 1, 0, 0, r * 0.62);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.9, 0.88);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.44, 0.45);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, -r * 0.08, 0, r * 0.2, 0, 2 * M_PI);
  SetRgb(cr, Hex(0x303234));
  cairo_fill(cr);
  if (cover != 0) {
    // Mud or slush on the tyre's lower half.
    cairo_arc(cr, 0, 0, r, 0.15 * M_PI, 0.85 * M_PI);
    SetRgb(cr, cover == 2 ? Hex(0xD8DEE6) : Hex(0x4A3A22), 0.7);
    cairo_set_line_width(cr, r * 0.25);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The truck from outside, its side receding to the left, the open rear facing us.
void Home(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  PaintScene(cr, 0, 0, 640, 480, Scene::kMarsh, cover, 100 + cover, 0.5);
  // A two-track gravel lane under the truck.
  cairo_move_to(cr, 0, 330);
  cairo_curve_to(cr, 200, 315, 450, 318, 640, 325);
  cairo_line_to(cr, 640, 480);
  cairo_line_to(cr, 0, 480);
  cairo_close_path(cr);
  FillTextured(cr,
               cover == 2   ? Hex(0xE4E8EE)
               : cover == 1 ? Hex(0x6E5E44)
                            : Hex(0xA89070),
               0.25, 6, 2, 3,
               cover == 2   ? Hex(0xA8B4C4)
               : cover == 1 ? Hex(0x3E3220)
                            : Hex(0x6E5A40));
  Reeds(cr, 0, 640, 480, 70, 90, cover, 5, true);

  // Ground shadow of the truck.
  cairo_save(cr);
  cairo_translate(cr, 340, 335);
  cairo_scale(cr, 1, 0.12);
  cairo_arc(cr, 0, 0, 320, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);

  // Side body.
  Poly(cr, {{392, 84}, {150, 98}, {100, 168}, {26, 182}, {16, 250}, {24, 300}, {392, 318}});
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 90, 0, 318);
  const Rgb hi = Shade(kBody, 1.35), lo = Shade(kBody, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.45, kBody.r, kBody.g, kBody.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Tan band along the lower body.
  Poly(cr, {{18, 252}, {392, 262}, {392, 292}, {22, 282}});
  FillTextured(cr, kBand, 0.12, 40, 3, 9);
  Poly(cr, {{18, 250}, {392, 260}, {392, 263}, {18, 254}});
  SetRgb(cr, kChrome);
  cairo_fill(cr);
  // Hood highlight.
  Poly(cr, {{100, 168}, {26, 182}, {28, 190}, {104, 176}});
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill(cr);
  // Roof seen from a little above, and the dark trim the windows sit in.
  Poly(cr, {{392, 84}, {150, 98}, {164, 89}, {402, 76}});
  SetRgb(cr, Shade(kBody, 1.55));
  cairo_fill(cr);
  Poly(cr, {{152, 96}, {106, 164}, {106, 171}, {390, 171}, {390, 86}});
  SetRgb(cr, Hex(0x101612));
  cairo_fill(cr);
  // Grille and headlight at the front.
  RoundRect(cr, 14, 190, 16, 56, 3);
  SetRgb(cr, Hex(0x141614));
  cairo_fill(cr);
  for (int k = 0; k < 6; ++k) {
    cairo_rectangle(cr, 15, 194 + k * 9, 14, 2);
    SetRgb(cr, kChrome);
    cairo_fill(cr);
  }
  RoundRect(cr, 26, 188, 12, 18, 3);
  FillVGrad(cr, 188, Hex(0xFFF8E0), 206, Hex(0xB8B098));
  // Side glass: windshield edge, front door, rear door, quarter.
  Poly(cr, {{150, 100}, {112, 160}, {112, 166}, {188, 166}, {188, 102}});
  GlassFill(cr, 100, 166, cover);
  Poly(cr, {{196, 101}, {196, 166}, {288, 166}, {288, 97}});
  GlassFill(cr, 97, 166, cover);
  Poly(cr, {{296, 96}, {296, 166}, {382, 166}, {382, 91}});
  GlassFill(cr, 91, 166, cover);
  // Door gaps: the driver door fills its hotspot, 112..191 x 108..297.
  cairo_set_line_width(cr, 2);
  SetRgb(cr, Hex(0x0E1810));
  Poly(cr, {{112, 108}, {191, 104}, {191, 297}, {114, 297}});
  cairo_stroke(cr);
  cairo_move_to(cr, 292, 97);
  cairo_line_to(cr, 292, 306);
  cairo_stroke(cr);
  // Door highlight (light from the upper left catches the door's front edge).
  cairo_move_to(cr, 114, 168);
  cairo_line_to(cr, 114, 296);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // Door handles.
  for (double hx : {166.0, 268.0}) {
    RoundRect(cr, hx, 182, 18, 6, 3);
    SetRgb(cr, kChrome);
    cairo_fill(cr);
    RoundRect(cr, hx + 1, 186, 16, 2, 1);
    SetRgb(cr, Hex(0x404444));
    cairo_fill(cr);
  }
  // Side mirror on the driver door.
  Poly(cr, {{116, 150}, {96, 148}, {92, 168}, {112, 170}});
  SetRgb(cr, Shade(kBody, 0.8));
  cairo_fill(cr);
  // Roof rack rails.
  cairo_move_to(cr, 160, 94);
  cairo_line_to(cr, 386, 80);
  SetRgb(cr, Hex(0x1A1A1A));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Wheel arches and wheels.
  for (auto [wx, wy, wr] : {std::tuple{66.0, 298.0, 34.0}, std::tuple{334.0, 314.0, 36.0}}) {
    cairo_save(cr);
    cairo_translate(cr, wx, wy);
    cairo_scale(cr, 0.9, 1);
    cairo_arc(cr, 0, 0, wr + 9, M_PI, 2 * M_PI);
    cairo_restore(cr);
    SetRgb(cr, Hex(0x0C100C));
    cairo_fill(cr);
    Wheel(cr, wx, wy, wr, cover);
  }
  // Front bumper and headlight edge.
  Poly(cr, {{14, 250}, {30, 252}, {32, 292}, {18, 290}});
  SetRgb(cr, kChrome);
  cairo_fill(cr);

  // Rear face, turned towards us.
  Poly(cr, {{392, 84}, {628, 78}, {632, 318}, {392, 318}});
  g = cairo_pattern_create_linear(392, 0, 632, 0);
  const Rgb r0 = Shade(kBody, 0.85), r1 = Shade(kBody, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 0, r0.r, r0.g, r0.b);
  cairo_pattern_add_color_stop_rgb(g, 1, r1.r, r1.g, r1.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The raised lift glass above the roof.
  Poly(cr, {{398, 84}, {622, 78}, {612, 40}, {408, 46}});
  GlassFill(cr, 40, 84, cover);
  Poly(cr, {{398, 84}, {622, 78}, {612, 40}, {408, 46}});
  SetRgb(cr, Hex(0x141A14));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The open cargo bay, filling the tailgate hotspot 392..627 x 94..279.
  Poly(cr, {{400, 96}, {620, 92}, {622, 279}, {400, 279}});
  g = cairo_pattern_create_linear(0, 92, 0, 279);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.09, 0.08);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.26, 0.22, 0.18);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Rear seat back in the bay, and the gun case lying open on the floor.
  Poly(cr, {{412, 106}, {608, 103}, {606, 150}, {414, 152}});
  FillTextured(cr, Hex(0x5A4A3A), 0.08, 2, 2, 11);
  RoundRect(cr, 404, 150, 214, 112, 4);
  FillTextured(cr, Hex(0x4E6E48), 0.07, 2, 2, 12);
  RoundRect(cr, 404, 150, 214, 112, 4);
  SetRgb(cr, Hex(0x3A2410));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  DrawShotgun(cr, 1, 414, 172, 196, 0.85);
  DrawShotgun(cr, 2, 414, 204, 196, 0.85);
  DrawShotgun(cr, 3, 414, 236, 196, 0.85);
  // Lowered tailgate shelf.
  Poly(cr, {{396, 279}, {626, 279}, {634, 300}, {390, 300}});
  FillTextured(cr, Shade(kBody, 1.1), 0.1, 30, 3, 13);
  Poly(cr, {{390, 300}, {634, 300}, {634, 306}, {390, 306}});
  SetRgb(cr, Shade(kBody, 0.4));
  cairo_fill(cr);
  // Tail lights.
  for (double tx : {392.0, 620.0}) {
    RoundRect(cr, tx, 112, 10, 120, 2);
    FillVGrad(cr, 112, Hex(0xE04030), 232, Hex(0x801810));
  }
  // Bumper.
  Poly(cr, {{386, 306}, {636, 306}, {636, 326}, {386, 326}});
  FillVGrad(cr, 306, Hex(0xD0D4D4), 326, Hex(0x5A5E60));
  // Bay rim.
  Poly(cr, {{400, 96}, {620, 92}, {622, 279}, {400, 279}});
  SetRgb(cr, Hex(0x141A14));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Snow on the roof and hood, or rain sheen.
  if (cover == 2) {
    Poly(cr, {{392, 80}, {150, 94}, {146, 100}, {392, 86}});
    SetRgb(cr, Hex(0xF4F6FA));
    cairo_fill(cr);
    Poly(cr, {{100, 164}, {26, 178}, {28, 184}, {102, 170}});
    cairo_fill(cr);
  }

  // Status card pinned to a board: the game writes gun, hunter and place on it.
  RoundRect(cr, 58, 380, 230, 98, 4);
  FillTextured(cr, Hex(0x6A4424), 0.25, 40, 3, 21, Hex(0x3A2210));
  DropShadow(cr, 66, 387, 214, 86, 2, 3, 0.5);
  cairo_rectangle(cr, 66, 387, 214, 86);
  FillTextured(cr, Hex(0xF0E6CA), 0.05, 20, 20, 22);
  cairo_set_line_width(cr, 1);
  for (double ry : {409.0, 438.0, 469.0}) {
    cairo_move_to(cr, 72, ry + 0.5);
    cairo_line_to(cr, 274, ry + 0.5);
  }
  SetRgb(cr, Hex(0xB8A07A));
  cairo_stroke(cr);
  Screw(cr, 72, 392, 2.5, 0.3);
  Screw(cr, 274, 392, 2.5, 1.1);

  // Signs: exit at the left edge, and the two ways to go hunting.
  SignBoard(cr, 2, 266, 51, 33, "EXIT", -1, Hex(0xA83A24), 350);
  SignBoard(cr, 388, 418, 90, 52, "Arcade\nHunting", 0, Hex(0x4E6A8A), 480);
  SignBoard(cr, 498, 418, 137, 55, "Start\nHunting", 1, Hex(0x4E7438), 480);
  Weather(cr, 0, 0, 640, 380, cover, 31, cover == 2 ? 0.6 : 0.5);
  cv.Grain(0.035, 900 + cover);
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
    jobs.push_back({"art/if0" + d + ".bmp", 640, 480, [c](Canvas& cv) { Home(cv, c); }});
    jobs.push_back({"art/if1" + d + ".bmp", 640, 480, [c](Canvas& cv) { Cab(cv, c); }});
    jobs.push_back({"art/if2" + d + ".bmp", 640, 480, [c](Canvas& cv) { Tailgate(cv, c); }});
  }
}

}  // namespace screens
