// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace screens {

// Supplies the drawing tools for painted screens on top of cairo and Pango: colour mixing,
// repeatable noise, textured and graded fills, shadows, bevels, lettering, and the plates, wells
// and screws built from them. A Canvas owns an image surface and its context; drawing goes through
// the context, Grain then reworks the finished pixels, and Pixels copies them out. The fills
// consume cairo's current path, so it must be rebuilt before another fill or stroke. No random
// state is kept: noise follows from coordinates and a seed, so equal input gives an equal picture.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Shade(Rgb a, double f) {
  if (f <= 1) return {a.r * f, a.g * f, a.b * f};
  return Mix(a, {1, 1, 1}, std::min(1.0, f - 1));
}

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cr_ = cairo_create(surface_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  cairo_paint(cr_);
}

// The context goes before the surface it draws on; the Canvas owns both.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Returns a packed copy, row after row with no padding, as 0x00RRGGBB. The flush makes pending
// cairo drawing visible in memory before it is read.
std::vector<uint32_t> Canvas::Pixels() {
  cairo_surface_flush(surface_);
  std::vector<uint32_t> out(static_cast<size_t>(w_) * h_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    // Rows are found by stride, since cairo may pad them beyond the width. The mask below clears
    // the top byte, which RGB24 leaves undefined.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w_; ++x) out[static_cast<size_t>(y) * w_ + x] = row[x] & 0x00FFFFFF;
  }
  return out;
}

// Works on pixels already drawn, so it belongs after the drawing: shapes added later would lie on
// top without grain or vignette.
void Canvas::Grain(double amount, uint32_t seed, double vignette) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w_; ++x) {
      // One offset serves all three channels, so the grain is grey. Per-pixel hash gives up to
      // half of amount either way, and smooth noise about three pixels wide adds up to 0.4 of it:
      // an amount of 0.03 shifts a channel by at most about 7 levels.
      const double n = (Hash01(x, y, seed) - 0.5) * amount +
                       (Noise(x / 3.0, y / 3.0, seed + 7) - 0.5) * amount * 0.8;
      // The vignette is centred up and to the left, at 35% of the width and 30% of the height,
      // matching light from the upper left. The lower right corner reaches the cap and is darkened
      // by the full vignette share.
      const double dx = (x - w_ * 0.35) / w_, dy = (y - h_ * 0.3) / h_;
      const double v = 1.0 - vignette * std::min(1.0, (dx * dx + dy * dy) * 1.6);
      const uint32_t p = row[x];
      int c[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                  static_cast<int>(p & 255)};
      for (int& k : c) k = std::clamp(static_cast<int>(std::lround(k * v + n * 255)), 0, 255);
      row[x] = (static_cast<uint32_t>(c[0]) << 16) | (static_cast<uint32_t>(c[1]) << 8) |
               static_cast<uint32_t>(c[2]);
    }
  }
  // Tells cairo the memory was changed behind its back, so later drawing does not use stale
  // contents.
  cairo_surface_mark_dirty(surface_);
}

// Mixes three integers into a repeatable value from 0 up to but not including 1: the low 24 bits
// are divided by 2 to the 24th. Changing a constant or shift changes all textures and grain.
double Hash01(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = a * 0x8DA6B343u ^ b * 0xD8163841u ^ c * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return (h & 0xFFFFFF) / 16777216.0;
}

// Value noise: hashes the four lattice corners around the point and blends them, so the result
// stays within 0 to 1. At whole coordinates it equals the corner's own hash.
double Noise(double x, double y, uint32_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const double tx = x - fx, ty = y - fy;
  // Smoothstep weights flatten the blend at cell borders, which hides the lattice lines; 0.25
  // becomes about 0.156.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int a, int b) {
    return Hash01(static_cast<uint32_t>(a), static_cast<uint32_t>(b), seed);
  };
  const double a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sums noise at rising frequency and halving strength, then divides by the total strength to stay
// within 0 to 1. Four octaves weigh 0.5, 0.25, 0.125 and 0.0625, a total of 0.9375. At least one
// octave is needed, or the division is 0 by 0.
double Fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(x, y, seed + i * 101);
    norm += amp;
    amp *= 0.5;
    // A step slightly off 2 keeps the lattice points of successive octaves from coinciding.
    x *= 2.03;
    y *= 2.03;
  }
  return sum / norm;
}

void SetRgb(cairo_t* cr, Rgb c, double a) {
  if (a >= 1)
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
  else
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius beyond half the shorter side would make the corner arcs overlap, so it is capped
  // there.
  r = std::min({r, w / 2, h / 2});
  // Starts a fresh subpath so that no line is drawn from the previous current point to the first
  // arc. Earlier subpaths stay in the path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Fills the current path with noise painted into a temporary image. sx and sy are the grain's size
// in pixels, so 40 by 3 gives long horizontal streaks. A dark colour with a negative red channel
// selects shading of base alone.
void FillTextured(cairo_t* cr, Rgb base, double amount, double sx, double sy, uint32_t seed,
                  Rgb dark) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  // Work in device space so the texture does not depend on transforms.
  cairo_user_to_device(cr, &x0, &y0);
  // Two opposite corners bound the shape under shifts and scaling; the swaps below handle mirrored
  // axes.
  cairo_user_to_device(cr, &x1, &y1);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
  // At least one pixel each way, so an empty path still gets a valid image.
  const int w = std::max(1, static_cast<int>(std::ceil(x1)) - ix);
  const int h = std::max(1, static_cast<int>(std::ceil(y1)) - iy);
  cairo_surface_t* tex = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(tex);
  const int stride = cairo_image_surface_get_stride(tex);
  const bool two = dark.r >= 0;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const double gx = (ix + x) / sx, gy = (iy + y) / sy;
      const double n = Fbm(gx, gy, seed, 4);
      Rgb c;
      // With two colours, noise of 0.5 gives 60% base; above about 0.81 it is pure base and below
      // about 0.04 pure dark. With one colour, an amount of 0.05 varies the shade factor between
      // 0.95 and 1.05.
      if (two)
        c = Mix(dark, base, std::clamp((n - 0.5) * 1.3 + 0.6, 0.0, 1.0));
      else
        c = Shade(base, 1.0 + (n - 0.5) * 2 * amount);
      auto q = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
      row[x] = (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
  }
  cairo_surface_mark_dirty(tex);
  // The texture lives in device space; map user space onto it.
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(tex);
  cairo_matrix_t m, pm;
  cairo_get_matrix(cr, &m);
  // A pattern matrix maps user space to image space: first the current transform to device space,
  // then a shift by the image's origin. The multiply applies its left operand first, so swapping
  // them would misplace the texture under scaling.
  cairo_matrix_init_translate(&pm, -ix, -iy);
  cairo_matrix_multiply(&pm, &m, &pm);
  cairo_pattern_set_matrix(pat, &pm);
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  cairo_surface_destroy(tex);
}

// The two heights are user coordinates, not offsets into the shape; beyond them the end colours
// continue.
void FillVGrad(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void DropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double off,
                double alpha) {
  // Four rectangles, each a pixel smaller per side than the last, are stacked to fake a blur.
  // Where all overlap, an alpha of 0.6 builds up to about 0.48, not 0.6. A path left pending by
  // the caller would be filled along with the first layer.
  for (int i = 4; i >= 1; --i) {
    RoundRect(cr, x + off - i + 1, y + off - i + 1, w + 2 * i - 2, h + 2 * i - 2, r + i);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / 4);
    cairo_fill(cr);
  }
}

void Bevel(cairo_t* cr, double x, double y, double w, double h, double width, bool raised,
           double strength) {
  // A sunken bevel is drawn softer than a raised one. At strength 0.45 its dark edge has alpha
  // 0.36 and its light edge, cut again by 0.7, about 0.25.
  const double hl = raised ? strength : strength * 0.8;
  const double sh = raised ? strength : strength * 0.8;
  // Upper and left edges.
  cairo_move_to(cr, x, y + h);
  // Both edges are L-shaped polygons with slanted ends, so light and dark meet in a mitre at the
  // upper right and lower left corners.
  cairo_line_to(cr, x, y);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, x + w - width, y + width);
  cairo_line_to(cr, x + width, y + width);
  cairo_line_to(cr, x + width, y + h - width);
  cairo_close_path(cr);
  if (raised)
    cairo_set_source_rgba(cr, 1, 1, 0.92, hl);
  else
    cairo_set_source_rgba(cr, 0, 0, 0, sh);
  cairo_fill(cr);
  // Lower and right edges.
  cairo_move_to(cr, x + w, y);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x + width, y + h - width);
  cairo_line_to(cr, x + w - width, y + h - width);
  cairo_line_to(cr, x + w - width, y + width);
  cairo_close_path(cr);
  if (raised)
    cairo_set_source_rgba(cr, 0, 0, 0, sh);
  else
    cairo_set_source_rgba(cr, 1, 1, 0.92, hl * 0.7);
  cairo_fill(cr);
}

// The caller owns the returned layout and must release it with g_object_unref.
static PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, Font f) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, f.family);
  pango_font_description_set_weight(d, f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size is in device units, so the lettering does not depend on a resolution setting
  // as points would.
  pango_font_description_set_absolute_size(d, f.px * PANGO_SCALE);
  pango_layout_set_font_description(layout, d);
  pango_font_description_free(d);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  // Negative spacing pulls the lines of multi-line text together by 15% of the font size.
  pango_layout_set_spacing(layout, static_cast<int>(-f.px * 0.15 * PANGO_SCALE));
  pango_layout_set_text(layout, text.c_str(), -1);
  // Hinting off so the same text has the same shape everywhere it is drawn.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  cairo_font_options_destroy(fo);
  // The layout must be told that its context's font options changed, or it may keep measurements
  // made with the old ones.
  pango_layout_context_changed(layout);
  return layout;
}

static void LayoutSize(PangoLayout* layout, double* w, double* h) {
  PangoRectangle ink, logical;
  // Logical size counts the full line height, not just the inked shapes, so words with and without
  // descenders are placed alike.
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  *w = logical.width;
  *h = logical.height;
}

// Measures on a throwaway surface, so no canvas is needed and a caller's transform has no
// influence.
void TextExtent(const std::string& text, Font f, double* w, double* h) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* cr = cairo_create(s);
  PangoLayout* layout = MakeLayout(cr, text, f);
  LayoutSize(layout, w, h);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// y is the top of the text block; x is its left edge, right edge or centre, depending on align. A
// maxW of zero or less turns shrinking off.
void Text(cairo_t* cr, const std::string& text, Font f, double x, double y, Align align,
          TextStyle st, double maxW) {
  double w, h;
  PangoLayout* layout = MakeLayout(cr, text, f);
  LayoutSize(layout, &w, &h);
  // Shrinks by 6% a step until the text fits or the size is 6 or less, so very long text can still
  // overrun maxW. The old layout is released before it is replaced.
  while (maxW > 0 && w > maxW && f.px > 6) {
    g_object_unref(layout);
    f.px *= 0.94;
    layout = MakeLayout(cr, text, f);
    LayoutSize(layout, &w, &h);
  }
  // Set after the loop because MakeLayout resets it to centred. It moves the lines of a multi-line
  // text within the block; left places the block itself.
  pango_layout_set_alignment(layout, align == Align::kLeft    ? PANGO_ALIGN_LEFT
                                     : align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_CENTER);
  double left = align == Align::kLeft ? x : align == Align::kRight ? x - w : x - w / 2;
  cairo_save(cr);
  if (st.shadow > 0) {
    cairo_move_to(cr, left + st.shadow, y + st.shadow);
    pango_cairo_layout_path(cr, layout);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    if (st.outlineWidth > 0) {
      // Double width makes the shadow reach further out than the outline drawn over it.
      cairo_set_line_width(cr, st.outlineWidth * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  cairo_move_to(cr, left, y);
  pango_cairo_layout_path(cr, layout);
  if (st.outlineWidth > 0) {
    SetRgb(cr, st.outline);
    cairo_set_line_width(cr, st.outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke comes before the fill, which covers its inner half: an outline of 2.5 shows 1.25
    // outside the letters.
    cairo_stroke_preserve(cr);
  }
  SetRgb(cr, st.fill);
  cairo_fill(cr);
  cairo_restore(cr);
  g_object_unref(layout);
}

void TextInBox(cairo_t* cr, const std::string& text, Font f, double x, double y, double w, double h,
               TextStyle st) {
  double tw, th;
  TextExtent(text, f, &tw, &th);
  // Keeps 3 pixels free at each side and 1 above and below: a 99 by 41 box allows text of 93 by
  // 39. Shrinking ends at size 6 or less even if the text still does not fit.
  while ((tw > w - 6 || th > h - 2) && f.px > 6) {
    f.px *= 0.94;
    TextExtent(text, f, &tw, &th);
  }
  Text(cr, text, f, x + w / 2, y + (h - th) / 2, Align::kCenter, st);
}

// The texture field is the noise strength handed to FillTextured for the face.
struct PlateLook {
  Rgb face, rim, text, textOutline;
  double texture;
};

static PlateLook LookOf(PlateKind k) {
  switch (k) {
    case PlateKind::kWood:
      return {Hex(0x9A6A3A), Hex(0x3A2412), pal::kCream, pal::kInk, 0.22};
    case PlateKind::kBrass:
      return {Hex(0xC8A050), Hex(0x5A4218), Hex(0x2A1E0C), Hex(0xF0DCA0), 0.10};
    case PlateKind::kGreen:
      return {Hex(0x46663A), Hex(0x1C2A16), pal::kCream, Hex(0x101A0C), 0.12};
    case PlateKind::kRed:
      return {Hex(0x9A3426), Hex(0x3A120C), pal::kCream, Hex(0x200806), 0.12};
    case PlateKind::kSteel:
      return {Hex(0x8C9296), Hex(0x2E3236), Hex(0x141618), Hex(0xDCE0E0), 0.08};
    case PlateKind::kCream:
    // Unlisted kinds fall back to the cream look, so there is a result for any value.
    default:
      return {Hex(0xE6D8B0), Hex(0x5A4A30), Hex(0x2A2010), Hex(0xFFF6DC), 0.08};
  }
}

void Plate(cairo_t* cr, double x, double y, double w, double h, PlateKind kind,
           const std::string& label, Font f, double radius) {
  const PlateLook look = LookOf(kind);
  DropShadow(cr, x, y, w, h, radius, 3, 0.55);
  RoundRect(cr, x, y, w, h, radius);
  SetRgb(cr, look.rim);
  cairo_fill(cr);
  const double in = 2;
  RoundRect(cr, x + in, y + in, w - 2 * in, h - 2 * in, radius - 1);
  // The clip holds texture, sheen and bevel inside the rounded face, leaving the 2 pixel rim
  // clear. The path is preserved because FillTextured needs it next.
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Derived from position and width, so a plate keeps its grain between runs while plates
  // elsewhere usually differ. The sum must not be negative, as the cast to unsigned would be
  // undefined.
  const uint32_t seed = static_cast<uint32_t>(x * 31 + y * 17 + w);
  if (kind == PlateKind::kWood)
    FillTextured(cr, look.face, look.texture, 40, 3, seed);
  else
    FillTextured(cr, look.face, look.texture, 12, 12, seed);
  // Light from the upper left: a soft sheen falling off towards the lower right.
  cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w * 0.6, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.30);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The bevel scales with the plate: a height of 20 gives 2.5 pixels, and from 24 upwards it stays
  // at 3.
  Bevel(cr, x + in, y + in, w - 2 * in, h - 2 * in, std::min(3.0, h / 8), true, 0.5);
  // Lifts the clip before the label is drawn.
  cairo_restore(cr);
  if (!label.empty()) {
    TextStyle st{look.text, look.textOutline,
                 kind == PlateKind::kWood || kind == PlateKind::kGreen || kind == PlateKind::kRed
                     ? 2.5
                     : 1.2,
                 0};
    TextInBox(cr, label, f, x + 2, y + 1, w - 4, h - 2, st);
  }
}

// x, y, w and h describe the inner area; the dark surround and bevel extend 2 pixels beyond it on
// all sides, so neighbours need that room.
void Well(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double radius) {
  RoundRect(cr, x - 2, y - 2, w + 4, h + 4, radius + 2);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  RoundRect(cr, x, y, w, h, radius);
  SetRgb(cr, fill);
  cairo_fill(cr);
  // Recessed: the shadow falls on the upper left inner edge.
  Bevel(cr, x - 2, y - 2, w + 4, h + 4, 2, false, 0.45);
}

// x and y are the centre, and angle turns the slot in radians, with 0 lying level.
void Screw(cairo_t* cr, double x, double y, double r, double angle) {
  cairo_arc(cr, x + 0.6, y + 0.8, r + 0.6, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_fill(cr);
  // The bright centre sits up and to the left of the middle, which makes the flat disc look domed
  // under the same light as the plates.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, 0, x, y, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.88, 0.65);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.35, 0.18);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_move_to(cr, x - r * 0.7 * std::cos(angle), y - r * 0.7 * std::sin(angle));
  cairo_line_to(cr, x + r * 0.7 * std::cos(angle), y + r * 0.7 * std::sin(angle));
  cairo_set_source_rgba(cr, 0.15, 0.1, 0.05, 0.9);
  // The slot stays at least 0.8 wide so that it remains visible on small screws.
  cairo_set_line_width(cr, std::max(0.8, r * 0.3));
  cairo_stroke(cr);
}

}  // namespace screens
