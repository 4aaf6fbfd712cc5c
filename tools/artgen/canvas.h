// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures as the game stores them (0x00RRGGBB, row 0 on top), cairo canvases
// to paint them, and the sprite rule: a figure is pure black outside its
// shape on the picture, and its mask is black on the shape, white elsewhere.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "paint.h"

namespace rw::art {

struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;

  Image() = default;
  Image(int width, int height, uint32_t fill = 0)
      : w(width), h(height), px(size_t(width) * height, fill) {}
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
  void FillRect(int x, int y, int rw, int rh, uint32_t c);
  // Copies all of src with its top-left corner at (x, y), clipped.
  void Paste(const Image& src, int x, int y);
};

// A cairo ARGB canvas, transparent at first.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() { return cr_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // The canvas painted over an opaque background colour.
  Image Flatten(uint32_t background) const;
  // The figure on the canvas (every pixel at least half covered) as a sprite:
  // its colours onto pic at (px, py) with black elsewhere, and its mask onto
  // mask at (mx, my).
  void ToSprite(Image& pic, int px, int py, Image& mask, int mx, int my) const;
  // Coverage 0..255 of the pixel.
  int Alpha(int x, int y) const;

 private:
  int w_, h_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// An opaque image as a cairo surface (for painting pictures into pictures).
cairo_surface_t* ImageSurface(const Image& img);
// Back from an opaque cairo surface.
Image FromSurface(cairo_surface_t* s);

// Text in one of the game's faces (DejaVu), with a dark outline so it reads
// on any background. (x, y) is the centre of the text.
void DrawCaption(cairo_t* cr, const std::string& text, const char* font, double px, double x,
                 double y, uint32_t fill, uint32_t outline, double outlineWidth);

// Writes the picture as a 24-bit BMP, only if its bytes changed.
void WriteBmp(const std::string& path, const Image& img);
// Reads a 24-bit BMP written by WriteBmp; empty image when unreadable.
Image ReadBmp(const std::string& path);

}  // namespace rw::art
