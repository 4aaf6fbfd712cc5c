// The raster operations of every frame. These loops are the hot path of the
// game (a hunting frame is a landscape copy, some thirty masked sprites, a
// stretched sprite sheet when the flock changes size and hundreds of rain
// streaks), so they are our own, compiled -O3 for a vector ISA level, with an
// AVX2 clone of the wide kernels picked at load time.
//
// Semantics are those of the old bit-block calls, exactly: a block is
// clipped against the destination and against the source, and only the
// overlap is touched; a source rectangle partly off its sheet (the first
// frame of the ejected shell starts at x -70) is never read out of bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/surface.h"
#include "platform/vector_pixels.h"

namespace rw {

void Surface::Resize(int width, int height) {
  if (width <= 0 || height <= 0) width = height = 0;
  width_ = width;
  height_ = height;
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (n == pixels_.size()) {
    std::fill(pixels_.begin(), pixels_.end(), kBlack);
    return;
  }
  // Fresh zeroed memory is black already (and untouched until drawn on).
  static_assert(kBlack == 0);
  decltype(pixels_) fresh(n);
  pixels_.swap(fresh);
}

void Surface::Clear(Pixel colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
}

namespace {

// A block after clipping: w x h pixels from (sx, sy) of the source to (x, y)
// of the destination, all of it inside both surfaces.
struct Block {
  int x, y, w, h, sx, sy;
};

// Clips one axis: d and s move together, n shrinks to the part inside
// [0, dlim) on the destination and [0, slim) on the source.
inline bool ClipAxis(int64_t& d, int64_t& s, int64_t& n, int64_t dlim, int64_t slim) {
  if (n <= 0) return false;
  if (d < 0) {
    s -= d;
    n += d;
    d = 0;
  }
  if (s < 0) {
    d -= s;
    n += s;
    s = 0;
  }
  n = std::min(n, dlim - d);
  n = std::min(n, slim - s);
  return n > 0;
}

inline bool ClipBlock(const Surface& dst, const Surface& src, int x, int y, int w, int h, int sx,
                      int sy, Block& out) {
  int64_t dx = x, dy = y, ssx = sx, ssy = sy, nw = w, nh = h;
  if (!ClipAxis(dx, ssx, nw, dst.Width(), src.Width())) return false;
  if (!ClipAxis(dy, ssy, nh, dst.Height(), src.Height())) return false;
  out = Block{int(dx), int(dy), int(nw), int(nh), int(ssx), int(ssy)};
  return true;
}

// ---- kernels ---------------------------------------------------------------
// Each takes a whole block so the ISA dispatch happens once per sprite, not
// once per row. Strides are in pixels.

// A row whose width is not a multiple of eight ends with one more vector
// placed flush with its end, overlapping the one before: every operation
// here gives the same pixel when done twice (d & m, d | s, (d & m) | s), so
// the overlap costs nothing and no row needs a scalar tail. Widths below
// eight take the tiny loops instead.
RW_HOT void AndBlock(Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict s, ptrdiff_t ss,
                     int w, int h) {
  const int last = w - 8;
  for (int j = 0; j < h; ++j, d += ds, s += ss) {
    int i = 0;
    for (; i < last; i += 8) Store(d + i, Load(d + i) & Load(s + i));
    Store(d + last, Load(d + last) & Load(s + last));
  }
}

RW_HOT void OrBlock(Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict s, ptrdiff_t ss,
                    int w, int h) {
  const int last = w - 8;
  for (int j = 0; j < h; ++j, d += ds, s += ss) {
    int i = 0;
    for (; i < last; i += 8) Store(d + i, Load(d + i) | Load(s + i));
    Store(d + last, Load(d + last) | Load(s + last));
  }
}

RW_HOT void MaskPaintBlock(Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict m,
                           const Pixel* __restrict s, ptrdiff_t ss, int w, int h) {
  const int last = w - 8;
  for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
    int i = 0;
    for (; i < last; i += 8) Store(d + i, (Load(d + i) & Load(m + i)) | Load(s + i));
    Store(d + last, (Load(d + last) & Load(m + last)) | Load(s + last));
  }
}

// Below this width a sprite row is a handful of pixels (rain streaks, snow
// flakes, feathers, splash particles): plain loops beat any call.
constexpr int kTinyWidth = 7;

void ApplyRop(Pixel* d, ptrdiff_t ds, const Pixel* s, ptrdiff_t ss, int w, int h, Rop rop) {
  if (w == 1) {  // rain streaks
    switch (rop) {
      case Rop::Copy:
        for (int j = 0; j < h; ++j, d += ds, s += ss) *d = *s;
        break;
      case Rop::And:
        for (int j = 0; j < h; ++j, d += ds, s += ss) *d &= *s;
        break;
      case Rop::Paint:
        for (int j = 0; j < h; ++j, d += ds, s += ss) *d |= *s;
        break;
    }
    return;
  }
  if (w <= kTinyWidth) {
    switch (rop) {
      case Rop::Copy:
        for (int j = 0; j < h; ++j, d += ds, s += ss)
          for (int i = 0; i < w; ++i) d[i] = s[i];
        break;
      case Rop::And:
        for (int j = 0; j < h; ++j, d += ds, s += ss)
          for (int i = 0; i < w; ++i) d[i] &= s[i];
        break;
      case Rop::Paint:
        for (int j = 0; j < h; ++j, d += ds, s += ss)
          for (int i = 0; i < w; ++i) d[i] |= s[i];
        break;
    }
    return;
  }
  switch (rop) {
    case Rop::Copy: {
      const size_t bytes = static_cast<size_t>(w) * sizeof(Pixel);
      if (ds == w && ss == w) {
        std::memcpy(d, s, bytes * static_cast<size_t>(h));
      } else {
        for (int j = 0; j < h; ++j, d += ds, s += ss) std::memcpy(d, s, bytes);
      }
      break;
    }
    case Rop::And:
      AndBlock(d, ds, s, ss, w, h);
      break;
    case Rop::Paint:
      OrBlock(d, ds, s, ss, w, h);
      break;
  }
}

// A copy of a surface onto itself reads the whole source block before any
// of it is written, as the old call does; the block is taken out first.
thread_local std::vector<Pixel> g_scratch;

const Pixel* DetachBlock(const Surface& src, const Block& b) {
  g_scratch.resize(static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
  for (int j = 0; j < b.h; ++j)
    std::memcpy(g_scratch.data() + static_cast<size_t>(j) * b.w, src.Row(b.sy + j) + b.sx,
                static_cast<size_t>(b.w) * sizeof(Pixel));
  return g_scratch.data();
}

}  // namespace

void Blt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  Block b{};
  if (!ClipBlock(dst, src, x, y, w, h, sx, sy, b)) return;
  Pixel* d = dst.Row(b.y) + b.x;
  if (&dst == &src) {
    ApplyRop(d, dst.Width(), DetachBlock(src, b), b.w, b.w, b.h, rop);
    return;
  }
  ApplyRop(d, dst.Width(), src.Row(b.sy) + b.sx, src.Width(), b.w, b.h, rop);
}

void BltMasked(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int mx, int my,
               int sx, int sy) {
  Block bm{}, bp{};
  const bool hasMask = ClipBlock(dst, sheet, x, y, w, h, mx, my, bm);
  const bool hasPicture = ClipBlock(dst, sheet, x, y, w, h, sx, sy, bp);
  if (!hasMask && !hasPicture) return;
  // One pass needs both copies to cover the same destination pixels and the
  // sheet to stay unchanged between them; otherwise the two passes are the
  // definition.
  if (&dst == &sheet || !hasMask || !hasPicture || bm.x != bp.x || bm.y != bp.y || bm.w != bp.w ||
      bm.h != bp.h) {
    Blt(dst, x, y, w, h, sheet, mx, my, Rop::And);
    Blt(dst, x, y, w, h, sheet, sx, sy, Rop::Paint);
    return;
  }
  Pixel* d = dst.Row(bm.y) + bm.x;
  const Pixel* m = sheet.Row(bm.sy) + bm.sx;
  const Pixel* s = sheet.Row(bp.sy) + bp.sx;
  const ptrdiff_t ds = dst.Width(), ss = sheet.Width();
  if (bm.w <= kTinyWidth) {
    for (int j = 0; j < bm.h; ++j, d += ds, m += ss, s += ss)
      for (int i = 0; i < bm.w; ++i) d[i] = (d[i] & m[i]) | s[i];
    return;
  }
  MaskPaintBlock(d, ds, m, s, ss, bm.w, bm.h);
}

Pixel GetPixel(const Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return kInvalidPixel;
  return s.Row(y)[x];
}

void FillRect(Surface& s, int x, int y, int w, int h, Pixel colour) {
  int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  int64_t x1 = std::min<int64_t>(int64_t(x) + w, s.Width());
  int64_t y1 = std::min<int64_t>(int64_t(y) + h, s.Height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int64_t j = y0; j < y1; ++j) std::fill_n(s.Row(static_cast<int>(j)) + x0, x1 - x0, colour);
}

namespace {

// floor(a / b) and ceil(a / b) for b > 0.
inline __int128 FloorDiv(__int128 a, __int128 b) {
  __int128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
inline __int128 CeilDiv(__int128 a, __int128 b) {
  return -FloorDiv(-a, b);
}

}  // namespace

// Bresenham from (x1, y1) towards (x2, y2), the end point left out as the
// old LineTo leaves it, so lines that meet at a corner do not draw it twice.
// Step t of the n = max(|dx|, |dy|) steps moves one pixel along the major
// axis and floor((2 t minor + major) / (2 major)) along the minor one (the
// nearest pixel, halves towards the end point). Clipping picks the steps
// whose pixel is inside, so a line reaching far outside costs no more than
// its visible part.
void Line(Surface& s, int x1, int y1, int x2, int y2, Pixel colour) {
  const int W = s.Width(), H = s.Height();
  if (W == 0 || H == 0) return;
  if (y1 == y2) {  // Horizontal: the leader lines and the gauge.
    if (y1 < 0 || y1 >= H || x1 == x2) return;
    int64_t a = x1, b = x2;  // pixels [a, b) or (b, a]
    int64_t lo = a < b ? a : b + 1, hi = a < b ? b : a + 1;
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, W);
    if (lo < hi) std::fill_n(s.Row(y1) + lo, hi - lo, colour);
    return;
  }
  if (x1 == x2) {  // Vertical.
    if (x1 < 0 || x1 >= W) return;
    int64_t a = y1, b = y2;
    int64_t lo = a < b ? a : b + 1, hi = a < b ? b : a + 1;
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, H);
    Pixel* p = s.Data() + lo * W + x1;
    for (int64_t j = lo; j < hi; ++j, p += W) *p = colour;
    return;
  }

  // General case in terms of the major axis u and the minor axis v.
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const int64_t u0 = xMajor ? x1 : y1, v0 = xMajor ? y1 : x1;
  const int64_t du = xMajor ? dx : dy, dv = xMajor ? dy : dx;
  const int64_t su = du < 0 ? -1 : 1, sv = dv < 0 ? -1 : 1;
  const int64_t major = du < 0 ? -du : du, minor = dv < 0 ? -dv : dv;
  const int64_t ulim = xMajor ? W : H, vlim = xMajor ? H : W;

  // Steps with the major coordinate inside: u0 + su t in [0, ulim).
  __int128 tLo = 0, tHi = major;  // [tLo, tHi)
  if (su > 0) {
    tLo = std::max<__int128>(tLo, -u0);
    tHi = std::min<__int128>(tHi, ulim - u0);
  } else {
    tLo = std::max<__int128>(tLo, u0 - ulim + 1);
    tHi = std::min<__int128>(tHi, u0 + 1);
  }
  // Steps with the minor offset k(t) in [kLo, kHi] so v0 + sv k is inside.
  const int64_t kLo = sv > 0 ? -v0 : v0 - vlim + 1;
  const int64_t kHi = sv > 0 ? vlim - 1 - v0 : v0;
  // k(t) >= kLo  <=>  2 t minor + major >= 2 major kLo
  // k(t) <= kHi  <=>  2 t minor + major <  2 major (kHi + 1)
  const __int128 M = major, m = minor;
  tLo = std::max<__int128>(tLo, CeilDiv(2 * M * kLo - M, 2 * m));
  tHi = std::min<__int128>(tHi, CeilDiv(2 * M * (kHi + 1) - M, 2 * m));
  if (tLo >= tHi) return;

  int64_t t = static_cast<int64_t>(tLo);
  const int64_t tEnd = static_cast<int64_t>(tHi);
  const __int128 num = 2 * m * t + M;
  int64_t k = static_cast<int64_t>(num / (2 * M));
  int64_t e = static_cast<int64_t>(num % (2 * M));  // in [0, 2 major)
  int64_t u = u0 + su * t;
  const int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
  for (; t < tEnd; ++t, u += su) {
    const int64_t v = v0 + sv * k;
    const int64_t px = xMajor ? u : v, py = xMajor ? v : u;
    if (px >= 0 && px < W && py >= 0 && py < H) s.Row(int(py))[px] = colour;
    e += twoMinor;
    if (e >= twoMajor) {
      e -= twoMajor;
      ++k;
    }
  }
}

}  // namespace rw
