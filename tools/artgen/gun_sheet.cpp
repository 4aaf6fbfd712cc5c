// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting sheets art/g1.bmp .. g3.bmp, one per shotgun: the gun seen
// over the hunter's shoulder, the tumbling shells, the retriever, the
// banners, the decoys and stubble tufts painted into the landscape, and the
// small colour sources of rain, snow, splashes and feathers.
#include <cairo.h>

#include <cmath>

#include "bird_render.h"
#include "gun_render.h"
#include "jobs.h"
#include "noise.h"
#include "paint.h"
#include "tables/guns.h"
#include "tables/sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A shotgun shell turning end over end: red hull, brass head.
void DrawShell(cairo_t* cr, int frame) {
  cairo_translate(cr, 35, 31);
  cairo_rotate(cr, frame * kPi / 3.5 + 0.3);
  const double len = 34, r = 7.5;
  // Hull.
  cairo_rectangle(cr, -len / 2, -r, len * 0.7, 2 * r);
  Linear(cr, 0, -r, 0, r, 0xE04A3A, 0x7A1A12);
  Outline(cr, 1.4);
  cairo_fill(cr);
  // Brass head.
  cairo_rectangle(cr, -len / 2 + len * 0.7, -r - 0.5, len * 0.3, 2 * r + 1);
  Linear(cr, 0, -r, 0, r, 0xF4D878, 0x8A6A20);
  Outline(cr, 1.4);
  cairo_fill(cr);
  // Crimp at the mouth.
  SetColour(cr, 0x5A120C);
  cairo_set_line_width(cr, 1);
  for (int i = -2; i <= 2; ++i) {
    cairo_move_to(cr, -len / 2 + 1, i * 2.6);
    cairo_line_to(cr, -len / 2 + 4, i * 2.6);
  }
  cairo_stroke(cr);
}

// The black retriever beside the blind, its head and shoulders over the
// bottom of the view. Pose 0..4 waiting, 5 back with a bird.
void DrawDog(cairo_t* cr, int pose) {
  const uint32_t coat = 0x1C1A1C, sheen = 0x4A4E5A;
  double tilt = 0, headDx = 0, headDy = 0;
  bool tongue = false, earUp = false, lookBack = false;
  switch (pose) {
    case 0:
      break;
    case 1:
      headDx = 6;
      headDy = -4;
      earUp = true;
      break;  // sent out: eager
    case 2:
      tongue = true;
      break;
    case 3:
      headDy = 5;
      tilt = 0.12;
      break;
    case 4:
      lookBack = true;
      break;
    default:
      headDy = -2;
      break;
  }
  // Body: sitting, seen from the side, facing left.
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, tilt);
  cairo_translate(cr, -50, -50);
  auto shape = [&](auto&& path, uint32_t c) {
    path();
    cairo_pattern_t* p = cairo_pattern_create_linear(20, 20, 80, 100);
    cairo_pattern_add_color_stop_rgb(p, 0, ((sheen >> 16) & 255) / 255.0,
                                     ((sheen >> 8) & 255) / 255.0, (sheen & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 0.45, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                     (c & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.03, 0.04);
    SetColour(cr, 0x050505);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  };
  // Chest and back down to the bottom edge.
  shape(
      [&] {
        cairo_move_to(cr, 30, 100);
        cairo_curve_to(cr, 26, 80, 30, 56, 44, 46);
        cairo_curve_to(cr, 60, 40, 82, 56, 90, 100);
        cairo_close_path(cr);
      },
      coat);
  // The glossy coat catching the light along the back and shoulder.
  cairo_move_to(cr, 50, 50);
  cairo_curve_to(cr, 62, 48, 76, 60, 82, 84);
  SetColour(cr, 0x5A6272, 0.55);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The front leg's edge.
  cairo_move_to(cr, 46, 80);
  cairo_curve_to(cr, 47, 88, 46, 94, 46, 100);
  SetColour(cr, 0x000000, 0.8);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // Head with the muzzle and the ear.
  double hx = 40 + headDx, hy = 36 + headDy;
  shape(
      [&] {
        cairo_move_to(cr, hx + 14, hy - 12);
        cairo_curve_to(cr, hx + 4, hy - 16, hx - 8, hy - 12, hx - 10, hy - 4);
        cairo_line_to(cr, hx - 24, hy - 1);
        cairo_curve_to(cr, hx - 28, hy + 2, hx - 27, hy + 9, hx - 22, hy + 10);
        cairo_line_to(cr, hx - 6, hy + 12);
        cairo_curve_to(cr, hx + 6, hy + 20, hx + 18, hy + 10, hx + 20, hy);
        cairo_curve_to(cr, hx + 21, hy - 6, hx + 18, hy - 10, hx + 14, hy - 12);
        cairo_close_path(cr);
      },
      coat);
  if (lookBack) {
    // Glancing back towards the hunter: the eye on the far side shows.
    cairo_arc(cr, hx + 2, hy - 4, 1.8, 0, 2 * kPi);
  } else {
    cairo_arc(cr, hx - 6, hy - 5, 1.8, 0, 2 * kPi);
  }
  SetColour(cr, 0x6A4A1A);
  cairo_fill(cr);
  // Nose.
  cairo_arc(cr, hx - 25, hy + 1, 2.4, 0, 2 * kPi);
  SetColour(cr, 0x080808);
  cairo_fill(cr);
  // Ear.
  shape(
      [&] {
        double ey = earUp ? -4 : 0;
        cairo_move_to(cr, hx + 6, hy - 10 + ey);
        cairo_curve_to(cr, hx + 16, hy - 10 + ey, hx + 16, hy + 6, hx + 10, hy + 10);
        cairo_curve_to(cr, hx + 6, hy + 6, hx + 4, hy - 2, hx + 6, hy - 10 + ey);
        cairo_close_path(cr);
      },
      0x121012);
  if (tongue) {
    cairo_move_to(cr, hx - 16, hy + 10);
    cairo_curve_to(cr, hx - 16, hy + 18, hx - 10, hy + 18, hx - 10, hy + 11);
    SetColour(cr, 0xD0506A);
    cairo_fill(cr);
  }
  // Collar.
  cairo_set_line_width(cr, 3);
  SetColour(cr, 0xC83A1E);
  cairo_move_to(cr, hx + 4, hy + 14);
  cairo_curve_to(cr, hx + 12, hy + 18, hx + 20, hy + 16, hx + 24, hy + 10);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (pose == 5) {
    // A drake mallard carried in the mouth.
    DrawBird(cr, 1, kDrake, 10, 0, hx - 40, hy - 16, 52);
  }
}

// A wooden decoy afloat. The bird rides with a third of the cell under the
// waterline; the landscape paints its reflection there.
void DrawDecoy(cairo_t* cr, int kind, int frame) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 64, 44);
  cairo_clip(cr);
  // Frame 1 faces the hunter; the others swing on their anchor lines.
  static const double kOffsetX[4] = {-2, 0, 2, -1};
  if (frame == 1) {
    cairo_translate(cr, 32, 30);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -32, -30);
  }
  DrawStandingBird(cr, 1, kind == 0 ? kDrake : kHen, kOffsetX[frame] - 2, -4 + (frame % 2), 68);
  cairo_restore(cr);
}

// Stubble tufts set over a decoy in the field so it sits among the stalks.
void DrawStubble(cairo_t* cr, int variant) {
  Rng rng(900u + variant);
  int stalks = 5 + variant % 3;
  for (int i = 0; i < stalks; ++i) {
    double x = 6 + rng.Range(0, 23);
    double top = rng.Range(8, 30);
    double lean = rng.Range(-5, 5);
    uint32_t c = MixColour(0xD8B868, 0x9A7A3A, rng.Uniform());
    cairo_move_to(cr, x, 54);
    cairo_curve_to(cr, x + lean * 0.3, 40, x + lean * 0.8, top + 8, x + lean, top);
    SetColour(cr, 0x2A1E0E);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  // A broken leaf or two.
  for (int i = 0; i < 2; ++i) {
    double x = rng.Range(8, 26), y = rng.Range(28, 44);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 6, y - 4, x + 10, y - 2, x + 13, y + 3);
    SetColour(cr, 0x2A1E0E);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    SetColour(cr, 0xC8A858);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void DrawBanner(Image& sheet, int y, const char* words) {
  Canvas c(kBannerW, kBannerH);
  cairo_t* cr = c.cr();
  Linear(cr, 0, 0, 0, kBannerH, 0x6A5030, 0x2A1C10);
  cairo_paint(cr);
  // Bevel: light upper-left edge, dark lower-right.
  cairo_set_line_width(cr, 2);
  SetColour(cr, 0xC8A870);
  cairo_move_to(cr, 1, kBannerH - 1);
  cairo_line_to(cr, 1, 1);
  cairo_line_to(cr, kBannerW - 1, 1);
  cairo_stroke(cr);
  SetColour(cr, 0x140C06);
  cairo_move_to(cr, kBannerW - 1, 1);
  cairo_line_to(cr, kBannerW - 1, kBannerH - 1);
  cairo_line_to(cr, 1, kBannerH - 1);
  cairo_stroke(cr);
  DrawCaption(cr, words, "DejaVu Serif Bold", 20, kBannerW / 2.0, kBannerH / 2.0, 0xF4E4B0,
              0x1A1008, 3);
  sheet.Paste(c.Flatten(0x000000), kBannerX, y);
}

void DrawParticleSources(Image& sheet) {
  // Rain: a pale streak, fainter at its top.
  for (int i = 0; i < kRainLen; ++i)
    sheet.at(kRainX, kRainY + i) = MixColour(0x8A98A8, 0xD8E2EA, std::min(1.0, i / 40.0));
  // Snow: a soft white flake of any size up to 8 x 8.
  for (int y = 0; y < kSnowSize; ++y)
    for (int x = 0; x < kSnowSize; ++x)
      sheet.at(kSnowX + x, kSnowY + y) = (x + y) % 5 == 4 ? 0xE0E8F0 : 0xF8FAFC;
  // Splash: from white foam to the grey-green of falling water.
  for (int r = 0; r < kSplashRows; ++r) {
    double t = std::clamp((r - 2) / 100.0, 0.0, 1.0);
    uint32_t c = MixColour(0xF8FCFF, 0x7A9AA8, t * t * 0.7 + t * 0.3);
    for (int x = 0; x < kSplashW; ++x) sheet.at(kSplashX + x, kSplashY + r) = c;
  }
}

// Every few pixels of the second drake decoy's breast hold feather browns,
// so the puff of a hit bird flickers in its colours.
void PaintFeathers(Image& pic, Image& mask) {
  for (int y = 0; y < kFeatherSpan; ++y)
    for (int x = 0; x < kFeatherSpan; ++x) {
      float n = Hash2(x, y, 4242u);
      uint32_t c = n < 0.33f ? 0x6A4A2A : (n < 0.66f ? 0x8A6A44 : 0xB89A6A);
      pic.at(kFeatherX + x, kFeatherY + y) = c;
      mask.at(kFeatherX + x, kFeatherY + y + kDrakeDecoyMaskY - kDrakeDecoyY) = 0x000000;
    }
}

template <typename F>
void Sprite(Image& sheet, int w, int h, int px, int py, int mx, int my, F&& draw) {
  Canvas c(w, h);
  draw(c.cr());
  c.ToSprite(sheet, px, py, sheet, mx, my);
}

}  // namespace

Image GunSheet(int gun) {
  Image sheet(kGunSheetW, kGunSheetH, 0);
  // Masks start white (nothing drawn there); every sprite writes its own.
  sheet.FillRect(0, kShellMaskY, kShellW * kShellFrames, kShellH, 0xFFFFFF);
  for (int f = 0; f < kShellFrames; ++f)
    Sprite(sheet, kShellW, kShellH, f * kShellW, 0, f * kShellW, kShellMaskY,
           [f](cairo_t* cr) { DrawShell(cr, f); });
  Sprite(sheet, kGunW, kGunH, kGunX, kGunY, kGunMaskX, kGunY,
         [gun](cairo_t* cr) { DrawRaisedGun(cr, gun); });
  for (int kind : {0, 32})
    for (int f = 0; f < 4; ++f)
      Sprite(sheet, kDecoyCell, kDecoyCell, f * kDecoyCell, kDrakeDecoyY + 4 * kind, f * kDecoyCell,
             kDrakeDecoyMaskY + 4 * kind, [kind, f](cairo_t* cr) { DrawDecoy(cr, kind, f); });
  PaintFeathers(sheet, sheet);
  DrawBanner(sheet, kRetrieveBannerY, "Retrieving");
  DrawBanner(sheet, kReloadBannerY, "Reloading");
  for (int p = 0; p < kDogPoses; ++p)
    Sprite(sheet, kDogCell, kDogCell, p * kDogCell, kDogY, p * kDogCell, kDogMaskY,
           [p](cairo_t* cr) { DrawDog(cr, p); });
  for (int r = 0; r < kFieldPictures; ++r)
    Sprite(sheet, kFieldW, kFieldH, r * kFieldW, kFieldY, r * kFieldW, kFieldMaskY,
           [r](cairo_t* cr) { DrawStubble(cr, r); });
  Sprite(sheet, kGunW, kGunH, kPumpX, kPumpY, kPumpMaskX, kPumpY,
         [](cairo_t* cr) { DrawPumpSlideBack(cr); });
  DrawParticleSources(sheet);
  return sheet;
}

void AddGunSheetJobs(std::vector<Job>& jobs, const Paths& paths) {
  for (int g = 1; g <= guns::kCount; ++g) {
    std::string name = "g" + std::to_string(g) + ".bmp";
    jobs.push_back({name, [paths, g, name] { WriteBmp(paths.Art(name), GunSheet(g)); }});
  }
}

}  // namespace rw::art
