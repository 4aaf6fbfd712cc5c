// SPDX-License-Identifier: GPL-3.0-or-later
// Software picture surfaces and the raster operations the game draws with.
// Every picture of the game lives in one of these; backends only present the
// finished window picture.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/pixel_memory.h"

namespace rw {

// 0x00RRGGBB. Colour values written the Windows way (&H00BBGGRR) must be
// converted with FromColorRef before they reach a surface.
//
// The top byte of every pixel on a surface is zero, and every writer keeps it
// so (pictures are loaded masked, Clear, FillRect and Line mask the colour
// they are given, the raster operations only combine such pixels). A masked
// sprite relies on it: a pixel whose mask is white (0x00FFFFFF) and picture
// black is left untouched instead of being rewritten as d & 0x00FFFFFF.
using Pixel = uint32_t;
constexpr Pixel kPixelBits = 0x00FFFFFF;

constexpr Pixel Rgb(int r, int g, int b) {
  return (Pixel(r & 255) << 16) | (Pixel(g & 255) << 8) | Pixel(b & 255);
}
constexpr Pixel FromColorRef(uint32_t bgr) {
  return Rgb(int(bgr & 255), int((bgr >> 8) & 255), int((bgr >> 16) & 255));
}
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;
// What GetPixel answers for a point outside the surface.
constexpr Pixel kInvalidPixel = 0xFFFFFFFF;

// Every surface has an identity of its own (never reused, not copied with
// its pixels) and a generation that moves on at every access that can change
// a pixel: the non-const Row and Data, Resize, Clear, assignment. What is
// worked out once from a sheet's pixels (the spans of a sprite cell) is kept
// under both and is never used once either differs. A pointer from Row or
// Data must not be written through after the surface has been drawn from.
class Surface {
 public:
  Surface() : id_(NewId()) {}
  Surface(int width, int height) : id_(NewId()) { Resize(width, height); }
  Surface(const Surface& o)
      : width_(o.width_), height_(o.height_), pixels_(o.pixels_), id_(NewId()) {
    AllRowsWritten();
  }
  Surface(Surface&& o) noexcept
      : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)), id_(NewId()) {
    o.width_ = o.height_ = 0;
    o.pixels_.clear();
    ++o.generation_;
    o.AllRowsWritten();
    AllRowsWritten();
  }
  Surface& operator=(const Surface& o) {
    if (this != &o) {
      width_ = o.width_;
      height_ = o.height_;
      pixels_ = o.pixels_;
    }
    ++generation_;
    AllRowsWritten();
    return *this;
  }
  Surface& operator=(Surface&& o) noexcept {
    if (this != &o) {
      width_ = o.width_;
      height_ = o.height_;
      pixels_ = std::move(o.pixels_);
      o.width_ = o.height_ = 0;
      o.pixels_.clear();
      ++o.generation_;
      o.AllRowsWritten();
    }
    ++generation_;
    AllRowsWritten();
    return *this;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // New size; the contents become black.
  void Resize(int width, int height);
  void Clear(Pixel colour = kBlack);

  // A pointer to row y may be stepped on to the rows below it: they all
  // count as written.
  Pixel* Row(int y) {
    ++generation_;
    RowsFromWritten(y);
    return pixels_.data() + static_cast<size_t>(y) * width_;
  }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  Pixel* Data() {
    ++generation_;
    RowsFromWritten(0);
    return pixels_.data();
  }
  // Row y0 for writing rows y0 .. y1 - 1 and no others: only those count as
  // written (the raster operations, which know their rows).
  Pixel* RowsForWrite(int y0, int y1) {
    ++generation_;
    const int a = std::max(y0, 0), b = std::min(y1, height_);
    if (a < b) {
      const uint64_t stamp = NewStamp();
      for (int g = a >> kStampShift; g <= (b - 1) >> kStampShift; ++g)
        stamps_[static_cast<size_t>(g)] = stamp;
    }
    return pixels_.data() + static_cast<size_t>(y0) * width_;
  }
  // Rows are stamped in groups of this many: a row counts as written when
  // any row of its group was (a raster operation then stamps a handful).
  static constexpr int kStampRows = 8;
  // A value that changes whenever row y may have been written, and is never
  // the same for two surfaces: the window's picture leaves out comparing a
  // row whose stamp it has shown already.
  uint64_t RowStamp(int y) const {
    if (lowWater_ < height_ && (y >> kStampShift) >= (lowWater_ >> kStampShift)) {
      const uint64_t stamp = NewStamp();
      for (size_t g = static_cast<size_t>(lowWater_ >> kStampShift); g < stamps_.size(); ++g)
        stamps_[g] = stamp;
      lowWater_ = height_;
    }
    return y >= 0 && y < height_ ? stamps_[static_cast<size_t>(y >> kStampShift)] : 0;
  }
  const Pixel* Data() const { return pixels_.data(); }

  uint64_t Id() const { return id_; }
  uint64_t Generation() const { return generation_; }

 private:
  static uint64_t NewId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
  static constexpr int kStampShift = 3;
  static_assert(1 << kStampShift == kStampRows);
  // Each thread takes its stamps from a block of its own: no two are alike
  // and a raster operation pays no atomic for one.
  static uint64_t NewStamp() {
    constexpr uint64_t kBlock = uint64_t{1} << 20;
    thread_local uint64_t next = 0, end = 0;
    if (next == end) {
      static std::atomic<uint64_t> blocks{1};
      next = blocks.fetch_add(kBlock, std::memory_order_relaxed);
      end = next + kBlock;
    }
    return next++;
  }
  void RowsFromWritten(int y) { lowWater_ = std::min(lowWater_, std::max(y, 0)); }
  void AllRowsWritten() {
    stamps_.assign(static_cast<size_t>((height_ + kStampRows - 1) >> kStampShift), 0);
    lowWater_ = 0;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel, ZeroedAllocator<Pixel>> pixels_;
  uint64_t id_;
  uint64_t generation_ = 0;
  // Stamps of the groups of rows; rows from lowWater_ down were written
  // since they were last stamped and take a new stamp when next asked for.
  mutable std::vector<uint64_t> stamps_;
  mutable int lowWater_ = 0;
};

// The three raster operations of the old bit-block copy.
enum class Rop {
  Copy,   // SRCCOPY: d = s
  And,    // SRCAND: d = d & s (the mask pass)
  Paint,  // SRCPAINT: d = d | s (the picture pass)
};

// Bit-block copy of a w x h block from (sx, sy) of src to (x, y) of dst,
// clipped against both surfaces: only the part inside both is touched, so a
// source rectangle partly off its sheet copies just the overlap.
void Blt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop);

// A transparent sprite in one pass: the mask at (mx, my) with And, then the
// picture at (sx, sy) with Paint, both from the same sheet. Exactly the same
// pixels as the two Blt calls, clipped the same way.
void BltMasked(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int mx, int my,
               int sx, int sy);

// Stretch copy in COLORONCOLOR mode: nearest neighbour, whole rows and
// columns dropped or repeated. Copies (sx, sy, sw, sh) of src onto
// (x, y, w, h) of dst, clipped against dst (and src).
void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh);

// The pixel at (x, y), or kInvalidPixel outside the surface.
Pixel GetPixel(const Surface& s, int x, int y);

// One-pixel line from (x1, y1) towards (x2, y2); the end point itself is not
// drawn. Clipped to the surface.
void Line(Surface& s, int x1, int y1, int x2, int y2, Pixel colour);

// Solid rectangle, clipped. Line and FillRect keep only the colour's
// 0x00RRGGBB bits.
void FillRect(Surface& s, int x, int y, int w, int h, Pixel colour);

}  // namespace rw
