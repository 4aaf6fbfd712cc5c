// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "media_file.h"

namespace rw::art {

// Moves pixels between plain 0x00RRGGBB images, cairo surfaces and BMP files. Painters draw
// through a Canvas's context; Flatten or ToSprite then turns its premultiplied pixels into image
// colours. ImageSurface and FromSurface make the round trip for painting into an existing picture.
// Code that reads a surface's bytes flushes it first and steps rows by cairo's stride, which need
// not equal width x 4. FillRect and Paste clip to the image, because at() does no bounds check.
void Image::FillRect(int x, int y, int rw, int rh, uint32_t c) {
  for (int j = std::max(0, y); j < std::min(h, y + rh); ++j)
    for (int i = std::max(0, x); i < std::min(w, x + rw); ++i) at(i, j) = c;
}

void Image::Paste(const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j) {
    int ty = y + j;
    if (ty < 0 || ty >= h) continue;
    for (int i = 0; i < src.w; ++i) {
      int tx = x + i;
      if (tx >= 0 && tx < w) at(tx, ty) = src.at(i, j);
    }
  }
}

Canvas::Canvas(int w, int h) : w_(w), h_(h) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cr_ = cairo_create(surface_);
}

// Both handles are released here, which is why copying is deleted: a copy would release them
// twice.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// The pixel is a native-endian 32-bit word with alpha in its top byte. Nothing is clipped, so (x,
// y) must lie on the canvas.
int Canvas::Alpha(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* d = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  uint32_t v = *reinterpret_cast<const uint32_t*>(d + size_t(y) * stride + size_t(x) * 4);
  return int(v >> 24);
}

Image Canvas::Flatten(uint32_t background) const {
  cairo_surface_flush(surface_);
  const unsigned char* d = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  Image out(w_, h_);
  int br = (background >> 16) & 255, bg = (background >> 8) & 255, bb = background & 255;
  for (int y = 0; y < h_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < w_; ++x) {
      uint32_t v = row[x];
      int a = int(v >> 24);
      // Premultiplied: colour + background x (1 - alpha).
      int r = int((v >> 16) & 255) + (br * (255 - a) + 127) / 255;
      // Adding 127 rounds the division to nearest. Pure red at alpha 128 over white gives green 0
      // + (255 * 127 + 127) / 255 = 127, and red 128 + 127 = 255.
      int g = int((v >> 8) & 255) + (bg * (255 - a) + 127) / 255;
      int b = int(v & 255) + (bb * (255 - a) + 127) / 255;
      out.at(x, y) = (uint32_t(std::min(r, 255)) << 16) | (uint32_t(std::min(g, 255)) << 8) |
                     uint32_t(std::min(b, 255));
    }
  }
  return out;
}

void Canvas::ToSprite(Image& pic, int px, int py, Image& mask, int mx, int my) const {
  cairo_surface_flush(surface_);
  const unsigned char* d = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < h_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < w_; ++x) {
      uint32_t v = row[x];
      int a = int(v >> 24);
      // A hard cut, since the mask has no half tones. It also keeps the divisions by a below away
      // from zero.
      bool figure = a >= 128;
      uint32_t colour = 0;
      if (figure) {
        // Undoes the premultiplication so edge pixels keep their full colour instead of darkening:
        // a stored 100 at alpha 200 becomes (25500 + 100) / 200 = 128.
        int r = std::min(255, int(((v >> 16) & 255) * 255 + a / 2) / a);
        int g = std::min(255, int(((v >> 8) & 255) * 255 + a / 2) / a);
        int b = std::min(255, int((v & 255) * 255 + a / 2) / a);
        colour = (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
      }
      // Picture and mask are clipped separately and may be the same Image, as on the bird sheets,
      // provided their rectangles don't overlap. The whole cell is written, so pixels outside the
      // figure overwrite what was there.
      if (px + x >= 0 && px + x < pic.w && py + y >= 0 && py + y < pic.h)
        pic.at(px + x, py + y) = colour;
      if (mx + x >= 0 && mx + x < mask.w && my + y >= 0 && my + y < mask.h)
        mask.at(mx + x, my + y) = figure ? 0x000000 : 0xFFFFFF;
    }
  }
}

// Copies the pixels, so painting on the surface leaves img unchanged; FromSurface fetches the
// result. The caller must destroy the surface.
cairo_surface_t* ImageSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.w, img.h);
  cairo_surface_flush(s);
  unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < img.w; ++x) row[x] = img.at(x, y) | 0xFF000000u;
  }
  // Tells cairo the pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

// Drops the top byte without blending, so the surface must be an opaque 32-bit image surface. It
// stays the caller's to destroy.
Image FromSurface(cairo_surface_t* s) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  Image out(w, h);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < w; ++x) out.at(x, y) = row[x] & 0xFFFFFFu;
  }
  return out;
}

void DrawCaption(cairo_t* cr, const std::string& text, const char* font, double px, double x,
                 double y, uint32_t fill, uint32_t outline, double outlineWidth) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(font);
  // px sets the size, whatever size the font string names.
  pango_font_description_set_absolute_size(desc, px * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text.c_str(), -1);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  cairo_save(cr);
  // Centres the logical box, not the ink, so the height doesn't shift with the letters used. A 60
  // x 16 box centred on (100, 24) starts at (70, 16).
  cairo_move_to(cr, x - logical.width / 2.0, y - logical.height / 2.0);
  pango_cairo_layout_path(cr, layout);
  // The outline goes first and keeps the path; the fill then covers its inner half, so a width of
  // 2.5 shows about 1.25 around the letters.
  if (outlineWidth > 0) {
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  SetColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
  pango_font_description_free(desc);
  g_object_unref(layout);
}

void WriteBmp(const std::string& path, const Image& img) {
  media::WriteIfChanged(path, media::EncodeBmp24(img.w, img.h, img.px.data()));
}

Image ReadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&b](size_t o) {
    return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 |
           uint32_t(b[o + 3]) << 24;
  };
  // A file that can't be opened leaves b empty and ends here. The size test must precede the
  // header reads, which index b unchecked.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return {};
  int w = int(u32(18)), h = int(u32(22));
  uint32_t off = u32(10);
  // BMP rows are padded to four bytes: 5 pixels take 15 bytes, stored as 16.
  size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
  if (w <= 0 || h <= 0 || b.size() < off + stride * h) return {};
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are stored bottom up, so y 0 reads the last one; each pixel's bytes run blue, green,
    // red.
    const uint8_t* row = b.data() + off + stride * (h - 1 - y);
    for (int x = 0; x < w; ++x)
      img.at(x, y) = uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
  }
  return img;
}

}  // namespace rw::art
