// SPDX-License-Identifier: GPL-3.0-or-later
// The destination booklet, open on the dashboard: a painted picture of each
// kind of hunting on its hotspot, with its name, and a tab to close it.
#include <cmath>
#include <string>

#include "props.h"
#include "scenery.h"
#include "screens.h"

namespace screens {

namespace {

void Booklet(Canvas& cv, int cover) {
  cairo_t* cr = cv.cr();
  // The cab's dash and seat, out of focus behind the booklet.
  cairo_rectangle(cr, 0, 0, 640, 480);
  FillTextured(cr, Hex(0x5A4C3C), 0.12, 30, 10, 3000 + cover, Hex(0x3A2E22));
  cairo_rectangle(cr, 0, 0, 640, 480);
  cairo_pattern_t* g = cairo_pattern_create_radial(330, 220, 100, 330, 240, 460);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.55);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Open pages: left 112..342, right 346..594, y 16..424.
  DropShadow(cr, 108, 14, 492, 414, 6, 7, 0.7);
  RoundRect(cr, 108, 14, 492, 414, 6);
  SetRgb(cr, Hex(0x1E3E38));
  cairo_fill(cr);
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 114 : 346, w = side == 0 ? 230 : 248;
    cairo_rectangle(cr, x, 20, w, 402);
    FillTextured(cr, Hex(0xF2EAD2), 0.05, 40, 40, 3010 + side);
    // The page curves into the spine.
    cairo_rectangle(cr, x, 20, w, 402);
    g = side == 0 ? cairo_pattern_create_linear(x + w - 30, 0, x + w, 0)
                  : cairo_pattern_create_linear(x + 30, 0, x, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.3);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // Spiral binding down the spine.
  for (int k = 0; k < 24; ++k) {
    cairo_arc(cr, 344, 30 + k * 16.5, 4, 0, 2 * M_PI);
    SetRgb(cr, Hex(0xB8BCBC));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  struct Pic {
    Scene scene;
    double x, y, w, h;
    const char* name;
    double hz;
  };
  const Pic pics[4] = {{Scene::kPass, 134, 36, 191, 171, "Pass Shooting", 0.45},
                       {Scene::kField, 130, 224, 185, 169, "Field Hunting", 0.42},
                       {Scene::kPothole, 388, 44, 187, 165, "Pothole Hunting", 0.4},
                       {Scene::kBigWater, 382, 234, 189, 171, "Big Water Hunting", 0.45}};
  for (int i = 0; i < 4; ++i) {
    const Pic& p = pics[i];
    // A photo print with a white border, filling the hotspot.
    DropShadow(cr, p.x, p.y, p.w, p.h, 1, 3, 0.45);
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    SetRgb(cr, Hex(0xFBF8F0));
    cairo_fill(cr);
    const double ix = p.x + 6, iy = p.y + 6, iw = p.w - 12, ih = p.h - 34;
    PaintScene(cr, ix, iy, iw, ih, p.scene, cover, 3100 + i * 7 + cover, p.hz);
    Weather(cr, ix, iy, iw, ih, cover, 3200 + i, 0.7);
    cairo_rectangle(cr, ix, iy, iw, ih);
    SetRgb(cr, Hex(0x403828));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextInBox(cr, p.name, Font{"URW Bookman", 15, true, false}, p.x + 2, p.y + p.h - 28, p.w - 4,
              26, {Hex(0x2A2014), Hex(0), 0, 0});
  }
  // The close tab sticking out at the left edge: 2..105 x 226..269.
  DropShadow(cr, 2, 226, 112, 43, 6, 3, 0.5);
  RoundRect(cr, 2, 226, 112, 43, 6);
  FillVGrad(cr, 226, Hex(0xB84A30), 269, Hex(0x7A2614));
  Bevel(cr, 2, 226, 103, 43, 2, true, 0.45);
  TextInBox(cr, "Close", Font{"URW Bookman", 18, true, false}, 4, 227, 99, 41,
            {pal::kCream, pal::kInk, 2.5, 1});
  cv.Grain(0.03, 3300 + cover);
}

}  // namespace

void AddBookletPictures(std::vector<PictureJob>& jobs) {
  for (int c = 0; c < 3; ++c)
    jobs.push_back(
        {"art/if3" + std::to_string(c) + ".bmp", 640, 480, [c](Canvas& cv) { Booklet(cv, c); }});
}

}  // namespace screens
