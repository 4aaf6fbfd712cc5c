// The barbecue sheet art/dm.bmp: six pieces of grilled game that pile up
// on the grill, with their masks, and the two column titles.
#include <cairo.h>

#include <cmath>

#include "jobs.h"
#include "noise.h"
#include "sheet_layout.h"

namespace rw::art {

using namespace layout;

namespace {

constexpr double kPi = 3.14159265358979323846;

void Ink(cairo_t* cr, double w = 2.0) {
  SetColour(cr, 0x140A04);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
}

// Roast glaze: golden in the light, dark where it caught the fire.
void Glaze(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t hi, uint32_t lo) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, ((hi >> 16) & 255) / 255.0, ((hi >> 8) & 255) / 255.0,
                                   (hi & 255) / 255.0);
  cairo_pattern_add_color_stop_rgb(p, 1, ((lo >> 16) & 255) / 255.0, ((lo >> 8) & 255) / 255.0,
                                   (lo & 255) / 255.0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void GrillMarks(cairo_t* cr, double x0, double y0, double x1, double y1) {
  SetColour(cr, 0x2A1206, 0.75);
  cairo_set_line_width(cr, 2.2);
  for (double x = x0; x < x1; x += 9) {
    cairo_move_to(cr, x, y0);
    cairo_line_to(cr, x + (y1 - y0) * 0.5, y1);
  }
  cairo_stroke(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void DrawPiece(cairo_t* cr, int f) {
  switch (f) {
    case 0: {  // a whole roast duck
      Ellipse(cr, 50, 52, 38, 24);
      Ink(cr);
      Glaze(cr, 20, 30, 80, 80, 0xE0A050, 0x7A3A12);
      Ellipse(cr, 18, 66, 10, 6, 0.5);  // drumsticks
      Ellipse(cr, 82, 66, 10, 6, -0.5);
      Ink(cr);
      Glaze(cr, 10, 60, 90, 72, 0xD08A40, 0x6A2E0E);
      Ellipse(cr, 40, 42, 14, 6, -0.3);
      SetColour(cr, 0xF8D890, 0.5);
      cairo_fill(cr);
      break;
    }
    case 1: {  // two breast fillets
      for (int i = 0; i < 2; ++i) {
        Ellipse(cr, 32 + i * 36, 46 + i * 6, 22, 14, 0.3 - i * 0.5);
        Ink(cr);
        Glaze(cr, 10, 30, 90, 70, 0xC86A48, 0x6A2A18);
        GrillMarks(cr, 16 + i * 36, 36 + i * 6, 44 + i * 36, 58 + i * 6);
      }
      break;
    }
    case 2: {  // a skewer of duck and peppers
      SetColour(cr, 0x8A7A5A);
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, 6, 70);
      cairo_line_to(cr, 94, 20);
      Ink(cr, 4.5);
      cairo_stroke(cr);
      uint32_t cols[5] = {0x8A3A1A, 0x3A8A2A, 0x8A3A1A, 0xC82A1A, 0x8A3A1A};
      for (int i = 0; i < 5; ++i) {
        double t = 0.16 + i * 0.17;
        double cx = 6 + 88 * t, cy = 70 - 50 * t;
        cairo_rectangle(cr, cx - 8, cy - 8, 16, 16);
        Ink(cr);
        Glaze(cr, cx - 8, cy - 8, cx + 8, cy + 8, ScaleColour(cols[i], 1.4), cols[i]);
      }
      break;
    }
    case 3: {  // sausages
      for (int i = 0; i < 2; ++i) {
        double y = 36 + i * 20;
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 86, y - 6);
        SetColour(cr, 0x140A04);
        cairo_set_line_width(cr, 17);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 86, y - 6);
        SetColour(cr, 0x9A4A2A);
        cairo_set_line_width(cr, 13);
        cairo_stroke(cr);
        cairo_move_to(cr, 18, y - 3);
        cairo_line_to(cr, 80, y - 8);
        SetColour(cr, 0xD88A60, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
    }
    case 4: {  // a goose leg
      Ellipse(cr, 40, 50, 30, 20, 0.2);
      Ink(cr);
      Glaze(cr, 10, 30, 70, 70, 0xD8944A, 0x6A2E0E);
      cairo_move_to(cr, 66, 56);
      cairo_line_to(cr, 90, 66);
      SetColour(cr, 0x140A04);
      cairo_set_line_width(cr, 10);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      cairo_move_to(cr, 66, 56);
      cairo_line_to(cr, 90, 66);
      SetColour(cr, 0xF0E8D0);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      GrillMarks(cr, 20, 36, 56, 62);
      break;
    }
    default: {  // a cob of corn
      Ellipse(cr, 50, 46, 40, 15, -0.15);
      Ink(cr);
      Glaze(cr, 20, 30, 80, 60, 0xF8D040, 0xA87A10);
      Rng rng(55u);
      for (int i = 0; i < 40; ++i) {
        double x = 16 + rng.Range(0, 68), y = 40 + rng.Range(-8, 10) - (x - 50) * 0.15;
        cairo_arc(cr, x, y, 1.2, 0, 2 * kPi);
        SetColour(cr, rng.Uniform() < 0.3 ? 0x5A3A10 : 0xFFE880);
        cairo_fill(cr);
      }
      // Husk leaves.
      cairo_move_to(cr, 88, 38);
      cairo_curve_to(cr, 96, 30, 98, 50, 92, 62);
      cairo_curve_to(cr, 86, 54, 84, 46, 88, 38);
      Ink(cr);
      SetColour(cr, 0x8AA04A);
      cairo_fill(cr);
      break;
    }
  }
}

void DrawTitle(Image& sheet, int x, const char* words) {
  Canvas c(kBbqTitleW, kBbqTitleH);
  cairo_t* cr = c.cr();
  SetColour(cr, 0x1A1410);
  cairo_paint(cr);
  cairo_rectangle(cr, 1, 1, kBbqTitleW - 2, kBbqTitleH - 2);
  SetColour(cr, 0x8A6A3A);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  DrawCaption(cr, words, "DejaVu Serif Bold", 19, kBbqTitleW / 2.0, kBbqTitleH / 2.0, 0xF4D890,
              0x000000, 3);
  sheet.Paste(c.Flatten(0), x, kBbqTitleY);
}

}  // namespace

Image BbqSheet() {
  Image sheet(kBbqW, kBbqH, 0);
  sheet.FillRect(0, kBbqCellH, kBbqW, kBbqCellH, 0xFFFFFF);
  for (int f = 0; f < kBbqPictures; ++f) {
    Canvas c(kBbqCellW, kBbqCellH);
    DrawPiece(c.cr(), f);
    c.ToSprite(sheet, f * kBbqCellW, 0, sheet, f * kBbqCellW, kBbqCellH);
  }
  DrawTitle(sheet, 0, "Hens");
  DrawTitle(sheet, kBbqTitleW, "Drakes");
  return sheet;
}

void AddBbqSheetJobs(std::vector<Job>& jobs, const Paths& paths) {
  jobs.push_back({"dm.bmp", [paths] { WriteBmp(paths.Art("dm.bmp"), BbqSheet()); }});
}

}  // namespace rw::art
