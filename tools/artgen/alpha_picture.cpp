// SPDX-License-Identifier: GPL-3.0-or-later
// The picture the program carries inside itself: the 14 x 14 bitmap font
// with its outline masks, the game sling's canvas tile and the bagged birds
// that hang on the sling.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "bird_render.h"
#include "jobs.h"
#include "noise.h"
#include "tables/sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

// One character as a 14 x 14 cell of 0/1, kept inside rows and columns
// 1..12 so that its one-pixel outline stays in the cell. The letters are
// broad, even-stroked board capitals and lower case, stretched across the
// whole cell so a line reads as words, not as spaced-out letters.
std::array<std::array<uint8_t, 14>, 14> Glyph(char ch) {
  Canvas c(kGlyph * 4, kGlyph * 4);
  cairo_t* cr = c.cr();
  cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Drawn four times larger, then sampled down, so the strokes stay even.
  cairo_set_font_size(cr, 13.2 * 4);
  char text[2] = {ch, 0};
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Every letter as wide as the cell allows; the narrow ones (i, l, 1)
  // widen less, so their stems stay strokes and not blocks.
  const double maxW = 12.0 * 4;
  double sx = std::min(1.62, maxW / e.width);
  cairo_translate(cr, 7.0 * 4, 0);
  cairo_scale(cr, sx, 1.0);
  cairo_move_to(cr, -(e.x_bearing + e.width / 2), 10.6 * 4);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_show_text(cr, text);
  std::array<std::array<uint8_t, 14>, 14> g{};
  for (int y = 1; y <= 12; ++y)
    for (int x = 1; x <= 12; ++x) {
      int sum = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) sum += c.Alpha(x * 4 + i, y * 4 + j);
      g[y][x] = sum >= 16 * 255 * 40 / 100 ? 1 : 0;
    }
  // A gap right across the letter (the dot of i and j) is thinner than a
  // cell pixel; keep it open, or every i reads as an l.
  auto inked = [&g](int y) {
    return std::any_of(g[y].begin(), g[y].end(), [](uint8_t v) { return v != 0; });
  };
  for (int y = 2; y <= 11; ++y) {
    bool gap = false;
    for (int j = 0; j < 4 && !gap; ++j) {
      bool empty = true;
      for (int x = 0; x < kGlyph * 4 && empty; ++x)
        if (c.Alpha(x, y * 4 + j) > 32) empty = false;
      gap = empty;
    }
    if (!gap || !inked(y)) continue;
    bool above = false, below = false;
    for (int yy = 1; yy < y; ++yy) above = above || inked(yy);
    for (int yy = y + 1; yy <= 12; ++yy) below = below || inked(yy);
    if (above && below) g[y].fill(0);
  }
  return g;
}

void DrawFont(Image& img) {
  const char* rows[3] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789"};
  img.FillRect(0, 42, 364, 42, 0xFFFFFF);
  for (int r = 0; r < 3; ++r) {
    for (int k = 0; rows[r][k]; ++k) {
      auto g = Glyph(rows[r][k]);
      int x0 = k * kGlyph, gy = r * kGlyph, my = 42 + r * kGlyph;
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
          img.at(x0 + x, gy + y) = g[y][x] ? 0xFFFFFF : 0x000000;
          bool grown = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              int yy = y + dy, xx = x + dx;
              if (yy >= 0 && yy < 14 && xx >= 0 && xx < 14 && g[yy][xx]) grown = true;
            }
          img.at(x0 + x, my + y) = grown ? 0x000000 : 0xFFFFFF;
        }
    }
  }
}

// Noise that repeats every `period` rows, so the tile stacks without seams.
float PeriodicNoise(float x, float y, int period, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  auto h = [&](int a, int b) { return Hash2(a, ((b % period) + period) % period, seed); };
  float tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float top = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * tx;
  float bot = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * tx;
  return top + (bot - top) * ty;
}

// The sling: weathered canvas between two leather edges, seamless from top
// to bottom because the game stacks it five times.
void DrawSlingTile(Image& img) {
  for (int y = 0; y < kSlingH; ++y)
    for (int x = 0; x < kSlingW; ++x) {
      float n = 0, amp = 1, norm = 0;
      for (int o = 0; o < 4; ++o) {
        int period = 6 << o;  // lattice cells per tile height
        float scale = period / float(kSlingH);
        n += PeriodicNoise(x * scale * 0.6f, y * scale, period, 77u + o) * amp;
        norm += amp;
        amp *= 0.55f;
      }
      n /= norm;
      // The weave: fine threads across and along.
      float weave = ((x % 3) == 0 ? -0.05f : 0.0f) + ((y % 3) == 0 ? -0.04f : 0.0f);
      double shade = 0.78 + 0.42 * n + weave;
      uint32_t base = 0x5E5A3A;  // olive canvas
      if (x < 8 || x >= kSlingW - 8) {
        base = 0x5A3A22;  // leather edges
        shade = 0.8 + 0.35 * n - ((x == 2 || x == kSlingW - 3) && (y % 7) < 4 ? 0.3 : 0);
      }
      img.at(kSlingX + x, y) = ScaleColour(base, shade);
    }
}

void DrawBaggedBirds(Image& img) {
  img.FillRect(0, kBagMaskY, 13 * kBagW, 2 * kBagH, 0xFFFFFF);
  for (int s = 1; s <= kSpeciesCount; ++s)
    for (int sex : {kDrake, kHen}) {
      Canvas c(kBagW, kBagH);
      DrawHangingBird(c.cr(), s, sex, 0, 0, kBagW, kBagH);
      int x = (s - 1) * kBagW;
      c.ToSprite(img, x, kBagY + 2 * sex, img, x, kBagMaskY + 2 * sex);
    }
}

}  // namespace

Image AlphaPicture() {
  Image img(kAlphaW, kAlphaH, 0);
  DrawFont(img);
  DrawSlingTile(img);
  DrawBaggedBirds(img);
  return img;
}

void AddAlphaJobs(std::vector<Job>& jobs, const Paths& paths) {
  jobs.push_back({"alpha", [paths] { WriteBmp(paths.alphaFile, AlphaPicture()); }});
}

}  // namespace rw::art
