// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen's check box pictures (off and on) and the two mouse
// pointers. Pointer pixels of pure magenta (255, 0, 255) are transparent, so
// pointers are drawn without antialiasing: no edge may blend into magenta.
#include <cmath>

#include "screens.h"

namespace screens {

namespace {

void CheckBox(Canvas& cv, bool on) {
  cairo_t* cr = cv.cr();
  cairo_rectangle(cr, 0, 0, 28, 28);
  SetRgb(cr, Hex(0x2A241A));
  cairo_fill(cr);
  cairo_rectangle(cr, 2, 2, 24, 24);
  FillVGrad(cr, 2, Hex(0xE8E0C8), 26, Hex(0xFFFAEE));
  Bevel(cr, 2, 2, 24, 24, 2, false, 0.5);
  if (on) {
    cairo_move_to(cr, 6, 14);
    cairo_line_to(cr, 11.5, 20);
    cairo_line_to(cr, 22, 6.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetRgb(cr, Hex(0x14301A));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Hex(0x3E8A46));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

void Magenta(cairo_t* cr) {
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
}

// A crosshair centred on pixel (16, 16): a ring and four ticks with a gap,
// black with a white rim so it reads on sky and on marsh alike.
void HuntCursor(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Magenta(cr);
  auto shape = [cr](double width, Rgb c) {
    cairo_arc(cr, 16.5, 16.5, 9, 0, 2 * M_PI);
    cairo_move_to(cr, 16.5, 1);
    cairo_line_to(cr, 16.5, 11);
    cairo_move_to(cr, 16.5, 22);
    cairo_line_to(cr, 16.5, 32);
    cairo_move_to(cr, 1, 16.5);
    cairo_line_to(cr, 11, 16.5);
    cairo_move_to(cr, 22, 16.5);
    cairo_line_to(cr, 32, 16.5);
    SetRgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  };
  shape(3, Hex(0xFFFFFF));
  shape(1, Hex(0x000000));
  cairo_rectangle(cr, 16, 16, 1, 1);
  SetRgb(cr, Hex(0xE02010));
  cairo_fill(cr);
}

// A pointing hand whose fingertip is pixel (6, 1).
void HandCursor(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Magenta(cr);
  const double pts[][2] = {{5, 1},   {8, 1},   {9, 2},   {9, 11},  {11, 10}, {13, 10},
                           {14, 11}, {16, 11}, {17, 12}, {19, 12}, {20, 13}, {21, 14},
                           {21, 22}, {19, 26}, {18, 29}, {8, 29},  {7, 26},  {3, 21},
                           {1, 18},  {1, 16},  {2, 15},  {4, 15},  {5, 17},  {5, 2}};
  cairo_move_to(cr, pts[0][0] + 0.5, pts[0][1] + 0.5);
  for (const auto& p : pts) cairo_line_to(cr, p[0] + 0.5, p[1] + 0.5);
  cairo_close_path(cr);
  SetRgb(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  SetRgb(cr, Hex(0x000000));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // Knuckle lines.
  for (double x : {9.5, 13.5, 17.5}) {
    cairo_move_to(cr, x, 12);
    cairo_line_to(cr, x, 17);
  }
  cairo_stroke(cr);
  // Cuff.
  cairo_rectangle(cr, 8.5, 26.5, 10, 3);
  SetRgb(cr, Hex(0x6B4A2B));
  cairo_fill_preserve(cr);
  SetRgb(cr, Hex(0x000000));
  cairo_stroke(cr);
}

}  // namespace

void AddSmallPictures(std::vector<PictureJob>& jobs) {
  jobs.push_back({"art/chk0.bmp", 28, 28, [](Canvas& cv) { CheckBox(cv, false); }});
  jobs.push_back({"art/chk1.bmp", 28, 28, [](Canvas& cv) { CheckBox(cv, true); }});
  jobs.push_back({"art/cur_hunt.bmp", 32, 32, HuntCursor});
  jobs.push_back({"art/cur_hand.bmp", 32, 32, HandCursor});
}

}  // namespace screens
