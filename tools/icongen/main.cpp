// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop icon: a drake mallard rising over the reeds at dusk, drawn
// at each size the desktop asks for, and once more as a scalable picture.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "media_file.h"

namespace {

// Cairo hands over its output in pieces, possibly over many calls, so each one is appended. The
// closure must point to a byte vector that outlives the writing.
cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Leaves a closed path for the caller to fill, clip or stroke. Cairo joins the four corner arcs
// with straight edges. For s = 100 the radius is 18 and the margin 3, so the sides lie at 3 and
// 97.
void RoundedSquare(cairo_t* cr, double s) {
  const double r = s * 0.18, m = s * 0.03;
  cairo_new_path(cr);
  cairo_arc(cr, s - m - r, m + r, r, -M_PI / 2, 0);
  cairo_arc(cr, s - m - r, s - m - r, r, 0, M_PI / 2);
  cairo_arc(cr, m + r, s - m - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, m + r, m + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Paints from back to front, with every measure a share of s, so one drawing serves all the sizes.
// The context is left with its clip and transform as they were.
void Draw(cairo_t* cr, double s) {
  RoundedSquare(cr, s);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.45, 0.58, 0.74);
  cairo_pattern_add_color_stop_rgb(sky, 0.65, 0.91, 0.80, 0.62);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.78, 0.62, 0.36);
  cairo_set_source(cr, sky);
  // The path is kept because the clip below reuses it to hold the scene inside the rounded
  // corners.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  cairo_save(cr);
  cairo_clip(cr);

  // Water and the far shore.
  cairo_set_source_rgb(cr, 0.29, 0.42, 0.48);
  cairo_rectangle(cr, 0, s * 0.74, s, s * 0.26);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.27, 0.30, 0.18);
  // The shore reaches down to 0.75, just past the water's top edge at 0.74, so no sky shows
  // between them.
  cairo_rectangle(cr, 0, s * 0.70, s, s * 0.05);
  cairo_fill(cr);

  // Reeds and cattails in the foreground.
  for (int i = 0; i < 9; ++i) {
    // The sines make the spacing and heights look irregular yet repeat exactly on each run, so the
    // output bytes stay the same.
    const double x = s * (0.06 + 0.11 * i + 0.02 * std::sin(i * 2.3));
    const double top = s * (0.52 + 0.08 * std::sin(i * 1.7));
    cairo_set_source_rgb(cr, 0.42, 0.48, 0.23);
    // At 32 pixels the share would be only 0.58 of a pixel, so the width is held at one.
    cairo_set_line_width(cr, std::max(1.0, s * 0.018));
    cairo_move_to(cr, x, s);
    cairo_curve_to(cr, x, s * 0.85, x + s * 0.03, top + s * 0.1, x + s * 0.04, top);
    cairo_stroke(cr);
    if (i % 2 == 0) {
      cairo_set_source_rgb(cr, 0.42, 0.29, 0.17);
      cairo_save(cr);
      cairo_translate(cr, x + s * 0.035, top + s * 0.07);
      cairo_scale(cr, s * 0.022, s * 0.06);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // The path keeps the stretched shape after the restore, so the unit circle fills as an
      // upright ellipse: 2.2 wide and 6 high in radii at s = 100.
      cairo_restore(cr);
      cairo_fill(cr);
    }
  }

  // The drake: grey body, chestnut breast, green head, wings up.
  cairo_save(cr);
  cairo_translate(cr, s * 0.47, s * 0.42);
  // From here the bird is drawn in its own units, 118 to the icon's width, around an origin near
  // the middle. Line widths scale with it.
  cairo_scale(cr, s / 118.0, s / 118.0);
  cairo_set_line_width(cr, 2.2);
  cairo_set_source_rgb(cr, 0.16, 0.12, 0.10);
  // Wings.
  cairo_move_to(cr, -4, -2);
  cairo_curve_to(cr, -14, -22, -30, -30, -42, -28);
  cairo_curve_to(cr, -30, -16, -20, -4, -8, 4);
  cairo_close_path(cr);
  // The second wing joins the same path, so one fill and one stroke below paint both.
  cairo_move_to(cr, 6, -2);
  cairo_curve_to(cr, 16, -24, 32, -32, 44, -30);
  cairo_curve_to(cr, 32, -16, 20, -4, 8, 4);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.52, 0.50, 0.46);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.16, 0.12, 0.10);
  cairo_stroke(cr);
  // Body.
  cairo_save(cr);
  cairo_scale(cr, 1.0, 0.45);
  cairo_arc(cr, 0, 8, 20, 0, 2 * M_PI);
  // Undoing the squash before the stroke keeps the outline equally thick all round. The body
  // itself stays 20 by 9 in radii, centred at y = 3.6.
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0.66, 0.65, 0.62);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.16, 0.12, 0.10);
  cairo_stroke(cr);
  // Breast.
  cairo_arc(cr, 14, 4, 7, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.50, 0.24, 0.12);
  cairo_fill(cr);
  // Head, ring and bill.
  cairo_arc(cr, 24, -3, 6.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 0.08, 0.40, 0.22);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.16, 0.12, 0.10);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.92);
  cairo_set_line_width(cr, 1.6);
  // Angles grow clockwise on screen, so 0.3 to 2.2 radians draws only the lower part of the
  // circle, as a collar under the head.
  cairo_arc(cr, 20.5, 1.5, 4, 0.3, 2.2);
  cairo_stroke(cr);
  cairo_move_to(cr, 29.5, -4);
  cairo_line_to(cr, 37, -2);
  cairo_line_to(cr, 29.5, 0);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.93, 0.78, 0.20);
  cairo_fill(cr);
  cairo_restore(cr);

  cairo_restore(cr);
  // The clip must be gone by now, or it would cut off the outer half of the frame's stroke. The
  // fill used up the first path, so it is built again.
  RoundedSquare(cr, s);
  cairo_set_source_rgb(cr, 0.25, 0.18, 0.10);
  cairo_set_line_width(cr, std::max(1.0, s * 0.025));
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: reedwing-icongen OUT-FOLDER\n");
    return 2;
  }
  const std::string out = argv[1];
  for (int size : {32, 48, 64, 128, 256}) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, size);
    cairo_destroy(cr);
    std::vector<uint8_t> png;
    cairo_surface_write_to_png_stream(surface, Collect, &png);
    cairo_surface_destroy(surface);
    media::WriteIfChanged(out + "/reedwing-" + std::to_string(size) + ".png", png);
  }
  // The same drawing at 256 units, kept as vector paths; the document names
  // no date or file, so a build writes the same bytes each time.
  std::vector<uint8_t> svg;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(Collect, &svg, 256, 256);
  cairo_svg_surface_restrict_to_version(surface, CAIRO_SVG_VERSION_1_1);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  Draw(cr, 256);
  cairo_destroy(cr);
  // Finishing makes cairo write out the rest of the document; until then svg may be incomplete.
  // The status is read afterwards so that it also covers errors from this last step.
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok) {
    std::fprintf(stderr, "reedwing-icongen: the scalable icon could not be drawn\n");
    return 1;
  }
  // Reached only when the drawing succeeded, so a failure leaves an earlier reedwing.svg
  // untouched, though the PNG files have already been handled by then.
  media::WriteIfChanged(out + "/reedwing.svg", svg);
  return 0;
}
