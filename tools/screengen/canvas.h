// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing kit shared by every screen of the front end: a 640 x 480 cairo
// picture, colours, painted noise textures, bevelled plates and outlined
// text, so that all screens share one hand and one light (upper left).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace screens {

struct Rgb {
  double r, g, b;
};

constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb a, double f);  // f < 1 darker, f > 1 lighter (towards white)

// The autumn marsh family.
namespace pal {
constexpr Rgb kStraw = Hex(0xC8A860);
constexpr Rgb kCattail = Hex(0x6B4A2B);
constexpr Rgb kReed = Hex(0x6E7B3A);
constexpr Rgb kWater = Hex(0x4A6A7A);
constexpr Rgb kSkyTop = Hex(0x9CB8D0);
constexpr Rgb kSkyLow = Hex(0xE8E0C8);
constexpr Rgb kInk = Hex(0x1E1710);
constexpr Rgb kCream = Hex(0xF2E8CC);
constexpr Rgb kBrass = Hex(0xC09A48);
constexpr Rgb kWood = Hex(0x8A5A32);
constexpr Rgb kDarkWood = Hex(0x4A2E18);
constexpr Rgb kGreenPlate = Hex(0x3E5A32);
constexpr Rgb kRedPlate = Hex(0x8A2E20);
constexpr Rgb kPanelDark = Hex(0x15201C);
}  // namespace pal

// A picture being drawn. Pixels come out as 0x00RRGGBB, row 0 on top.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int w() const { return w_; }
  int h() const { return h_; }
  std::vector<uint32_t> Pixels();

  // Adds a fine painterly grain (and a faint darkening towards the lower
  // right, the far side from the light) to the finished picture.
  void Grain(double amount, uint32_t seed, double vignette = 0.10);

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Value noise in [0, 1], smooth, deterministic.
double Noise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed, int octaves = 4);
// Uniform hash in [0, 1).
double Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);

void SetRgb(cairo_t* cr, Rgb c, double a = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the current path (and clears it) with base colour modulated by fBm
// noise: sx, sy are the feature sizes in pixels; amount the +- brightness.
void FillTextured(cairo_t* cr, Rgb base, double amount, double sx, double sy, uint32_t seed,
                  Rgb dark = {-1, 0, 0});
// Vertical gradient fill of the current path (preserving nothing).
void FillVGrad(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

// Soft drop shadow of a rounded rectangle, to the lower right.
void DropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double off = 4,
                double alpha = 0.45);
// Light upper-left edge and dark lower-right edge of a rectangle.
void Bevel(cairo_t* cr, double x, double y, double w, double h, double width, bool raised,
           double strength = 0.55);

enum class Align { kLeft, kCenter, kRight };

struct Font {
  const char* family = "URW Bookman";
  double px = 16;
  bool bold = true;
  bool italic = false;
};
constexpr Font kTitleFont{"URW Bookman", 26, true, false};
constexpr Font kLabelFont{"URW Bookman", 15, true, false};
constexpr Font kSansBold{"DejaVu Sans", 12, true, false};
constexpr Font kSans{"DejaVu Sans", 11, false, false};
constexpr Font kScript{"Z003", 30, false, false};

struct TextStyle {
  Rgb fill = pal::kCream;
  Rgb outline = pal::kInk;
  double outlineWidth = 3;  // 0 for none
  double shadow = 0;        // offset of a soft dark shadow, 0 for none
};

// Measures a (possibly multi-line, '\n') text.
void TextExtent(const std::string& text, Font f, double* w, double* h);
// Draws text whose box is anchored at x (by align) and whose top is y. With
// maxW > 0 the size shrinks until the text fits that width.
void Text(cairo_t* cr, const std::string& text, Font f, double x, double y, Align align,
          TextStyle st, double maxW = 0);
// Centres text in a box (shrinking to fit).
void TextInBox(cairo_t* cr, const std::string& text, Font f, double x, double y, double w, double h,
               TextStyle st);

// A clickable plate filling exactly the given rectangle: shadow, gradient
// face, bevel, rim, and a centred label.
enum class PlateKind { kWood, kBrass, kGreen, kRed, kSteel, kCream };
void Plate(cairo_t* cr, double x, double y, double w, double h, PlateKind kind,
           const std::string& label, Font f = kLabelFont, double radius = 6);

// A recessed dark well (for numbers and bars the game draws in white).
void Well(cairo_t* cr, double x, double y, double w, double h, Rgb fill = Hex(0x0C0F0C),
          double radius = 3);

// A screw head.
void Screw(cairo_t* cr, double x, double y, double r, double angle);

}  // namespace screens
