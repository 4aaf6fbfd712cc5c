#include <cairo.h>

#include "canvas.h"
#include "jobs.h"
namespace rw::art {
void WriteOverviews(const Paths& paths, const std::string& outDir) {
  std::string cmd = "mkdir -p " + outDir;
  (void)!system(cmd.c_str());
  for (int part = 0; part < 2; ++part) {
    Image all(1680, 80 * 7, 0x9CB8D0);
    for (int s = 1 + part * 7; s <= std::min(13, 7 + part * 7); ++s) {
      Image b = BirdSheet(s);
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 1680; ++x)
          if (b.at(x, y + 80) == 0) all.at(x, (s - 1 - part * 7) * 80 + y) = b.at(x, y);
    }
    cairo_surface_t* src = ImageSurface(all);
    for (int half = 0; half < 2; ++half) {
      cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 840 * 2, 80 * 7 * 2);
      cairo_t* cr = cairo_create(dst);
      cairo_scale(cr, 2, 2);
      cairo_set_source_surface(cr, src, -840 * half, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
      cairo_paint(cr);
      cairo_surface_write_to_png(
          dst, (outDir + "/birds" + std::to_string(part) + std::to_string(half) + ".png").c_str());
      cairo_destroy(cr);
      cairo_surface_destroy(dst);
    }
    cairo_surface_destroy(src);
  }
}
}  // namespace rw::art
