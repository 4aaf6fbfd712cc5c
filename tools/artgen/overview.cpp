// SPDX-License-Identifier: GPL-3.0-or-later
// Review sheets: every sprite sheet and every landscape as written, scaled
// down and labelled, in one PNG per group (sprites.png, landscapes.png), and
// the birds at the sizes a flock in shooting range shows them
// (birds_at_range.png).
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bird_render.h"
#include "canvas.h"
#include "jobs.h"

namespace rw::art {

namespace {

struct Entry {
  std::string label, path;
};

// Lays the pictures out in rows, each scaled to the tile width, the label on
// a dark strip above it.
void WriteSheet(const std::vector<Entry>& entries, int columns, int tileW, const std::string& out) {
  std::vector<Image> pics;
  for (const Entry& e : entries) pics.push_back(ReadBmp(e.path));
  const int labelH = 18, gap = 8;
  std::vector<int> rowH;
  for (size_t i = 0; i < pics.size(); i += columns) {
    int h = 0;
    for (size_t j = i; j < std::min(pics.size(), i + columns); ++j)
      if (pics[j].w) h = std::max(h, int(pics[j].h * double(tileW) / pics[j].w));
    rowH.push_back(std::max(h, 20) + labelH + gap);
  }
  int totalH = gap;
  for (int h : rowH) totalH += h;
  int totalW = columns * (tileW + gap) + gap;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, totalW, totalH);
  cairo_t* cr = cairo_create(s);
  SetColour(cr, 0x303438);
  cairo_paint(cr);
  int y = gap;
  for (size_t i = 0; i < pics.size(); ++i) {
    int col = int(i % columns);
    int x = gap + col * (tileW + gap);
    const Image& p = pics[i];
    SetColour(cr, 0x101214);
    cairo_rectangle(cr, x, y, tileW, labelH);
    cairo_fill(cr);
    std::string label =
        entries[i].label +
        (p.w ? "  " + std::to_string(p.w) + " x " + std::to_string(p.h) : "  MISSING");
    DrawCaption(cr, label, "DejaVu Sans", 12, x + tileW / 2.0, y + labelH / 2.0,
                p.w ? 0xF0F0F0 : 0xFF4040, 0, 0);
    if (p.w) {
      cairo_surface_t* ps = ImageSurface(p);
      cairo_save(cr);
      cairo_translate(cr, x, y + labelH);
      double k = double(tileW) / p.w;
      cairo_scale(cr, k, k);
      cairo_set_source_surface(cr, ps, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr),
                               k >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(ps);
    }
    if (col == columns - 1 || i + 1 == pics.size()) y += rowH[i / columns];
  }
  cairo_surface_write_to_png(s, out.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(s);
}

// The birds as the hunt shows them at shooting range: every species, drake
// and hen, stretched from its sheet to 16, 20, 24 and 28 pixels the way the
// game scales a flock (each picture pixel from source column floor(i x 40 /
// size), masked onto a grey sky), then enlarged three times to look at.
void WriteBirdRanges(const Paths& paths, const std::string& out) {
  const int sizes[4] = {16, 20, 24, 28};
  // Pose, wing frame: the beat crossing left, then coming in, going away,
  // three-quarter, crossing right, tumbling and lying.
  const int cells[10][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {2, 0},
                            {2, 2}, {6, 2}, {1, 1}, {4, 1}, {8, 0}};
  const int zoom = 3, gap = 2, labelW = 96;
  int blockW = 0;
  for (int s : sizes) blockW += 10 * (s + gap) + 6;
  const int rowH = 2 * (28 + gap) + 4;
  const int W = (labelW + blockW) * zoom, H = (13 * rowH + 16) * zoom;
  Image img(W / zoom, H / zoom, 0x9CB0C4);
  for (int sp = 1; sp <= 13; ++sp) {
    Image sheet = ReadBmp(paths.Art("da" + std::to_string(sp) + ".bmp"));
    if (!sheet.w) continue;
    int y0 = 16 + (sp - 1) * rowH;
    int x = labelW;
    for (int s : sizes) {
      for (int sex = 0; sex < 2; ++sex)
        for (int c = 0; c < 10; ++c) {
          int sx0 = cells[c][0] * 160 + cells[c][1] * 40, sy0 = sex * 40;
          int dx = x + c * (s + gap), dy = y0 + sex * (28 + gap) + (28 - s) / 2;
          for (int j = 0; j < s; ++j)
            for (int i = 0; i < s; ++i) {
              int px = sx0 + i * 40 / s, py = sy0 + j * 40 / s;
              if (sheet.at(px, py + 80) != 0xFFFFFF) img.at(dx + i, dy + j) = sheet.at(px, py);
            }
        }
      x += 10 * (s + gap) + 6;
    }
  }
  cairo_surface_t* small = ImageSurface(img);
  cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
  cairo_t* cr = cairo_create(big);
  cairo_scale(cr, zoom, zoom);
  cairo_set_source_surface(cr, small, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_identity_matrix(cr);
  int x = labelW;
  for (int s : sizes) {
    DrawCaption(cr, "size " + std::to_string(s), "DejaVu Sans Bold", 22,
                (x + (10 * (s + gap)) / 2.0) * zoom, 8.0 * zoom, 0x101214, 0xFFFFFF, 3);
    x += 10 * (s + gap) + 6;
  }
  for (int sp = 1; sp <= 13; ++sp)
    DrawCaption(cr, SpeciesName(sp), "DejaVu Sans Bold", 20, labelW / 2.0 * zoom,
                (16 + (sp - 1) * rowH + rowH / 2.0) * zoom, 0x101214, 0xFFFFFF, 3);
  cairo_surface_write_to_png(big, out.c_str());
  cairo_destroy(cr);
  cairo_surface_destroy(big);
  cairo_surface_destroy(small);
}

}  // namespace

void WriteOverviews(const Paths& paths, const std::string& outDir) {
  std::filesystem::create_directories(outDir);
  std::vector<Entry> sprites;
  for (int s = 1; s <= 13; ++s) {
    std::string n = "da" + std::to_string(s) + ".bmp";
    sprites.push_back({n, paths.Art(n)});
  }
  for (int g = 1; g <= 3; ++g) {
    std::string n = "g" + std::to_string(g) + ".bmp";
    sprites.push_back({n, paths.Art(n)});
  }
  for (int loc = 2; loc <= 4; ++loc)
    for (int c = 0; c <= 2; ++c) {
      std::string n = "d" + std::to_string(loc) + std::to_string(c) + ".bmp";
      sprites.push_back({n, paths.Art(n)});
    }
  sprites.push_back({"dm.bmp", paths.Art("dm.bmp")});
  sprites.push_back({"alpha.bmp (embedded)", paths.alphaFile});
  WriteSheet(sprites, 2, 840, outDir + "/sprites.png");

  std::vector<Entry> lands;
  for (int loc = 1; loc <= 4; ++loc)
    for (int b = 1; b <= 4; ++b)
      for (int c = 0; c <= 2; ++c) {
        std::string n = "l" + std::to_string(loc) + std::to_string(b) + std::to_string(c) + ".bmp";
        lands.push_back({n, paths.Terrain(n)});
      }
  lands.push_back({"a1.bmp", paths.Terrain("a1.bmp")});
  lands.push_back({"a2.bmp", paths.Terrain("a2.bmp")});
  WriteSheet(lands, 6, 400, outDir + "/landscapes.png");
  WriteBirdRanges(paths, outDir + "/birds_at_range.png");
}

}  // namespace rw::art
