// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/surface.h"
#include "engine/vector_pixels.h"

namespace rw {

void Surface::Resize(int width, int height) {
  ++generation_;
  if (width <= 0 || height <= 0) width = height = 0;
  width_ = width;
  height_ = height;
  AllRowsWritten();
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
  ++generation_;
  RowsFromWritten(0);
  std::fill(pixels_.begin(), pixels_.end(), colour & kPixelBits);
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

// [p, p + n) within [0, lim), for n > 0: a negative p or n is 2^31 or more
// as unsigned, past any limit.
inline bool Within(int p, int n, int lim) {
  return uint64_t(uint32_t(p)) + uint32_t(n) <= uint64_t(uint32_t(lim));
}

inline bool ClipBlock(const Surface& dst, const Surface& src, int x, int y, int w, int h, int sx,
                      int sy, Block& out) {
  // A sprite is whole inside the view and its sheet but at the view's edges.
  if (w != 0 && h != 0 && Within(x, w, dst.Width()) && Within(sx, w, src.Width()) &&
      Within(y, h, dst.Height()) && Within(sy, h, src.Height())) {
    out = Block{x, y, w, h, sx, sy};
    return true;
  }
  int64_t dx = x, dy = y, ssx = sx, ssy = sy, nw = w, nh = h;
  if (!ClipAxis(dx, ssx, nw, dst.Width(), src.Width())) return false;
  if (!ClipAxis(dy, ssy, nh, dst.Height(), src.Height())) return false;
  out = Block{int(dx), int(dy), int(nw), int(nh), int(ssx), int(ssy)};
  return true;
}

// ---- kernels ---------------------------------------------------------------

// A row whose width is not a multiple of eight ends with one more vector
// placed flush with its end, overlapping the one before: every operation
// here gives the same pixel when done twice (d & m, d | s, (d & m) | s), so
// the overlap costs nothing and no row needs a scalar tail. The flush vector
// is loaded before any store of its row, so no load waits on a store it
// partly overlaps. Widths below eight take the tiny loops instead.
struct AndOp {
  __attribute__((always_inline)) static V8 Do(V8 d, V8 m, V8) { return d & m; }
};
struct OrOp {
  __attribute__((always_inline)) static V8 Do(V8 d, V8, V8 s) { return d | s; }
};
struct MaskPaintOp {
  __attribute__((always_inline)) static V8 Do(V8 d, V8 m, V8 s) { return (d & m) | s; }
};

// Pixels from d to the next 32-byte boundary. A vector store that straddles
// two cache lines costs two; the destination is read and written, the source
// only read, so the destination is the one worth aligning. Row strides that
// keep the alignment from row to row (multiples of eight pixels: the view, the
// window) let a block place its vectors once for all its rows.
inline int ToAlignment(const Pixel* d, ptrdiff_t ds) {
  if ((ds & 7) != 0) return 0;
  return int((0 - (reinterpret_cast<uintptr_t>(d) >> 2)) & 7);
}

// Rows of n = 8 * (N - 1) + 1 .. 8 * N pixels, fully unrolled: a bird's row
// is five vectors, so loop control would cost as much as the work. m and s
// may be the same stream (the two-operand kernels pass it twice). With the
// destination not aligned, a row is one vector at its start, then vectors on
// the destination's 32-byte boundaries, then one flush with its end.
template <int N, class Op>
__attribute__((always_inline)) inline void NarrowRows(Pixel* __restrict d, ptrdiff_t ds,
                                                      const Pixel* m, const Pixel* s, ptrdiff_t ss,
                                                      int w, int h) {
  const int last = w - 8;
  const int a = ToAlignment(d, ds);
  if (N >= 2 && a != 0) {
    int at[N + 1];
    at[0] = 0;
    for (int k = 1; k < N; ++k) at[k] = std::min(a + 8 * (k - 1), last);
    at[N] = last;
    for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
      V8 v[N + 1];
      for (int k = 0; k <= N; ++k) v[k] = Op::Do(Load(d + at[k]), Load(m + at[k]), Load(s + at[k]));
      for (int k = 0; k <= N; ++k) Store(d + at[k], v[k]);
    }
    return;
  }
  for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
    V8 v[N];
    for (int k = 0; k < N - 1; ++k)
      v[k] = Op::Do(Load(d + 8 * k), Load(m + 8 * k), Load(s + 8 * k));
    v[N - 1] = Op::Do(Load(d + last), Load(m + last), Load(s + last));
    for (int k = 0; k < N - 1; ++k) Store(d + 8 * k, v[k]);
    Store(d + last, v[N - 1]);
  }
}

// Wider rows: the vectors at the row's start and end are worked out first
// and stored last, the ones between go on the destination's boundaries.
template <class Op>
__attribute__((always_inline)) inline void WideRows(Pixel* __restrict d, ptrdiff_t ds,
                                                    const Pixel* m, const Pixel* s, ptrdiff_t ss,
                                                    int w, int h) {
  const int last = w - 8;
  const int a = ToAlignment(d, ds);
  for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
    const V8 head = Op::Do(Load(d), Load(m), Load(s));
    const V8 tail = Op::Do(Load(d + last), Load(m + last), Load(s + last));
    int i = a;
    for (; i + 16 <= last; i += 16) {
      const V8 x = Op::Do(Load(d + i), Load(m + i), Load(s + i));
      const V8 y = Op::Do(Load(d + i + 8), Load(m + i + 8), Load(s + i + 8));
      Store(d + i, x);
      Store(d + i + 8, y);
    }
    for (; i < last; i += 8) Store(d + i, Op::Do(Load(d + i), Load(m + i), Load(s + i)));
    Store(d, head);
    Store(d + last, tail);
  }
}

template <class Op>
__attribute__((always_inline)) inline void Rows(Pixel* __restrict d, ptrdiff_t ds, const Pixel* m,
                                                const Pixel* s, ptrdiff_t ss, int w, int h) {
  switch ((w + 7) / 8) {
    case 1:
      return NarrowRows<1, Op>(d, ds, m, s, ss, w, h);
    case 2:
      return NarrowRows<2, Op>(d, ds, m, s, ss, w, h);
    case 3:
      return NarrowRows<3, Op>(d, ds, m, s, ss, w, h);
    case 4:
      return NarrowRows<4, Op>(d, ds, m, s, ss, w, h);
    case 5:
      return NarrowRows<5, Op>(d, ds, m, s, ss, w, h);
    case 6:
      return NarrowRows<6, Op>(d, ds, m, s, ss, w, h);
    default:
      return WideRows<Op>(d, ds, m, s, ss, w, h);
  }
}

// Wide rows copied, all of a block in one call: the library's copy pays its
// entry for every row, and the view is 360 of them. Like the kernels above,
// a row's first and last vectors are loaded first and stored last, the ones
// between go on the destination's 32-byte boundaries.
__attribute__((always_inline)) inline void CopyRows(Pixel* __restrict d, ptrdiff_t ds,
                                                    const Pixel* __restrict s, ptrdiff_t ss, int w,
                                                    int h) {
  const int last = w - 8;
  const int a = ToAlignment(d, ds);
  for (int j = 0; j < h; ++j, d += ds, s += ss) {
    const V8 head = Load(s), tail = Load(s + last);
    int i = a;
    for (; i + 32 <= last; i += 32) {
      const V8 x0 = Load(s + i), x1 = Load(s + i + 8), x2 = Load(s + i + 16), x3 = Load(s + i + 24);
      Store(d + i, x0);
      Store(d + i + 8, x1);
      Store(d + i + 16, x2);
      Store(d + i + 24, x3);
    }
    for (; i < last; i += 8) Store(d + i, Load(s + i));
    Store(d, head);
    Store(d + last, tail);
  }
}

// Each kernel takes a whole block, so the choice of kind is made once per
// sprite, not once per row, and is built for the baseline and for AVX2.
// Strides are in pixels.
#define RW_BLOCK_KERNEL RW_TWO_KINDS

RW_BLOCK_KERNEL(CopyBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict s, ptrdiff_t ss, int w,
                 int h),
                { CopyRows(d, ds, s, ss, w, h); })
RW_BLOCK_KERNEL(AndBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict s, ptrdiff_t ss, int w,
                 int h),
                { Rows<AndOp>(d, ds, s, s, ss, w, h); })
RW_BLOCK_KERNEL(OrBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict s, ptrdiff_t ss, int w,
                 int h),
                { Rows<OrOp>(d, ds, s, s, ss, w, h); })
RW_BLOCK_KERNEL(MaskPaintBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict m,
                 const Pixel* __restrict s, ptrdiff_t ss, int w, int h),
                { Rows<MaskPaintOp>(d, ds, m, s, ss, w, h); })

// The kernels for a block by the kind in use.
void AndBlock(Pixel* d, ptrdiff_t ds, const Pixel* s, ptrdiff_t ss, int w, int h) {
#if RW_X86
  if (g_rasterIsa != RasterIsa::Plain) return AndBlockAvx2(d, ds, s, ss, w, h);
#endif
  AndBlockPlain(d, ds, s, ss, w, h);
}
void OrBlock(Pixel* d, ptrdiff_t ds, const Pixel* s, ptrdiff_t ss, int w, int h) {
#if RW_X86
  if (g_rasterIsa != RasterIsa::Plain) return OrBlockAvx2(d, ds, s, ss, w, h);
#endif
  OrBlockPlain(d, ds, s, ss, w, h);
}
void MaskPaintBlock(Pixel* d, ptrdiff_t ds, const Pixel* m, const Pixel* s, ptrdiff_t ss, int w,
                    int h) {
#if RW_X86
  if (g_rasterIsa != RasterIsa::Plain) return MaskPaintBlockAvx2(d, ds, m, s, ss, w, h);
#endif
  MaskPaintBlockPlain(d, ds, m, s, ss, w, h);
}
void CopyBlock(Pixel* d, ptrdiff_t ds, const Pixel* s, ptrdiff_t ss, int w, int h) {
#if RW_X86
  if (g_rasterIsa != RasterIsa::Plain) return CopyBlockAvx2(d, ds, s, ss, w, h);
#endif
  CopyBlockPlain(d, ds, s, ss, w, h);
}

// ---- sprite cells by spans ------------------------------------------------
// Most of a bird's cell is transparent (mask white, picture black) and its
// middle opaque (mask black): the first leaves the view as it is, the second
// is the picture. Each row of a cell is worked out once per sheet generation:
// [lo, hi) holds every pixel that is not transparent, [copyLo, copyHi)
// inside it is the row's longest opaque run; the rest of [lo, hi) takes
// (d & m) | s. Columns are the cell's own.
//
// A mask or a picture drawn alone (the two passes) has spans of its own: a
// mask's white ends leave the view as it is and its longest black run clears
// it, a picture's black ends leave it as it is and the rest is d | s.
//
// A cell of 8 to kStepsMaxWidth columns is drawn, when whole in width, as K
// = ceil(w / 8) vectors a row placed in advance: a row that is one solid run
// of eight pixels or more takes its picture at those places (kSolidRow), any
// other row the whole mix over the cell's columns, vectors at the same
// places for every row (kMixRow); mixing a pixel left alone keeps it. A row
// costs the same however its pixels lie: no min, no clamp, no branch on its
// run's length.
constexpr int kStepsMaxWidth = 64;
enum : uint8_t { kEmptyRow, kSolidRow, kMixRow };
struct CellRow {
  int16_t lo = -1, hi = 0, copyLo = 0, copyHi = 0;  // lo -1: not worked out yet
  uint8_t kind = kEmptyRow;
  uint8_t at[kStepsMaxWidth / 8] = {};  // a solid row's vectors' first columns
};

// Skipping a white mask pixel keeps d where the definition gives
// d & 0x00FFFFFF: the same, as a surface pixel's top byte is zero. A mask of
// 0xFFFFFFFF is transparent for any d.
inline bool White(Pixel m) {
  return (m | ~kPixelBits) == 0xFFFFFFFFu;
}

// The kind of a row and a solid row's vectors' places (at[k] = lo + min(8 k,
// n - 8), the last ones pulled back flush with the run's end).
void PlaceSteps(CellRow& r, int w) {
  if (w < 8 || w > kStepsMaxWidth || r.lo == r.hi) return;
  const int n = r.hi - r.lo;
  if (r.copyLo != r.lo || r.copyHi != r.hi || n < 8) {
    r.kind = kMixRow;
    return;
  }
  r.kind = kSolidRow;
  for (int k = 0; k < (w + 7) / 8; ++k) r.at[k] = uint8_t(r.lo + std::min(8 * k, n - 8));
}

// A row's spans: [lo, hi) between the pixels left alone, [copyLo, copyHi)
// its longest run of solid pixels (none: both at hi).
template <class Skip, class Solid>
CellRow WorkOutSpans(int w, Skip skip, Solid solid) {
  CellRow r{0, 0, 0, 0};
  int lo = 0, hi = w;
  while (lo < hi && skip(lo)) ++lo;
  while (hi > lo && skip(hi - 1)) --hi;
  if (lo == hi) return r;
  r.lo = int16_t(lo);
  r.hi = int16_t(hi);
  for (int i = lo; i < hi;) {
    if (!solid(i)) {
      ++i;
      continue;
    }
    int e = i;
    while (e < hi && solid(e)) ++e;
    if (e - i > r.copyHi - r.copyLo) r.copyLo = int16_t(i), r.copyHi = int16_t(e);
    i = e;
  }
  if (r.copyLo == r.copyHi) r.copyLo = r.copyHi = r.hi;
  PlaceSteps(r, w);
  return r;
}

CellRow WorkOutRow(const Pixel* m, const Pixel* s, int w) {
  return WorkOutSpans(
      w, [&](int i) { return White(m[i]) && s[i] == 0; }, [&](int i) { return m[i] == 0; });
}

CellRow WorkOutMaskRow(const Pixel* m, int w) {
  return WorkOutSpans(
      w, [&](int i) { return White(m[i]); }, [&](int i) { return m[i] == 0; });
}

CellRow WorkOutPictureRow(const Pixel* s, int w) {
  return WorkOutSpans(
      w, [&](int i) { return s[i] == 0; }, [](int) { return false; });
}

// What a span kernel does with the pixels it does not skip: Mix on the edges
// (for pixels, four-pixel and eight-pixel vectors alike), Solid on the long
// run, from the picture's pixels.
struct MaskPaintSpans {
  static constexpr bool kSolid = true;
  template <class T>
  __attribute__((always_inline)) static T Mix(T d, T m, T s) {
    return (d & m) | s;
  }
  template <class T>
  __attribute__((always_inline)) static T Solid(T s) {
    return s;
  }
};
struct MaskSpans {  // its black run clears the view
  static constexpr bool kSolid = true;
  template <class T>
  __attribute__((always_inline)) static T Mix(T d, T m, T) {
    return d & m;
  }
  template <class T>
  __attribute__((always_inline)) static T Solid(T s) {
    return s & 0;
  }
};
struct PictureSpans {  // no solid run
  static constexpr bool kSolid = false;
  template <class T>
  __attribute__((always_inline)) static T Mix(T d, T, T s) {
    return d | s;
  }
  template <class T>
  __attribute__((always_inline)) static T Solid(T s) {
    return s;
  }
};

// n pixels of Mix, or of Solid. Runs of eight and more end with a vector
// flush with their end, loaded before the run's stores; four to seven pixels
// are two overlapping halves.
template <class Op>
__attribute__((always_inline)) inline void MixRun(Pixel* __restrict d, const Pixel* m,
                                                  const Pixel* s, int n) {
  if (n >= 8) {
    const int last = n - 8;
    const V8 tail = Op::Mix(Load(d + last), Load(m + last), Load(s + last));
    for (int i = 0; i < last; i += 8) Store(d + i, Op::Mix(Load(d + i), Load(m + i), Load(s + i)));
    Store(d + last, tail);
  } else if (n >= 4) {
    const V4 a = Op::Mix(Load4(d), Load4(m), Load4(s));
    const V4 b = Op::Mix(Load4(d + n - 4), Load4(m + n - 4), Load4(s + n - 4));
    Store4(d, a);
    Store4(d + n - 4, b);
  } else {
    for (int i = 0; i < n; ++i) d[i] = Op::Mix(d[i], m[i], s[i]);
  }
}

template <class Op>
__attribute__((always_inline)) inline void SolidRun(Pixel* __restrict d, const Pixel* s, int n) {
  if (n >= 8) {
    const int last = n - 8;
    int i = 0;
    for (; i + 16 <= last; i += 16) {
      Store(d + i, Op::Solid(Load(s + i)));
      Store(d + i + 8, Op::Solid(Load(s + i + 8)));
    }
    for (; i < last; i += 8) Store(d + i, Op::Solid(Load(s + i)));
    Store(d + last, Op::Solid(Load(s + last)));
  } else if (n >= 4) {
    Store4(d, Op::Solid(Load4(s)));
    Store4(d + n - 4, Op::Solid(Load4(s + n - 4)));
  } else {
    for (int i = 0; i < n; ++i) d[i] = Op::Solid(s[i]);
  }
}

// The edges of a row's spans that are neither skipped nor solid.
template <class Op>
__attribute__((always_inline)) inline void MixEdges(Pixel* __restrict d, const Pixel* m,
                                                    const Pixel* s, int c0, int a, int cl, int ch,
                                                    int b) {
  if (cl > a) MixRun<Op>(d + (a - c0), m + a, s + a, cl - a);
  if (b > ch) MixRun<Op>(d + (ch - c0), m + ch, s + ch, b - ch);
}

// A value the compiler must compute as it stands (a conditional move), not
// by splitting the code that uses it into branches.
__attribute__((always_inline)) inline int Branchless(int v) {
#if defined(__GNUC__)
  asm("" : "+r"(v));
#endif
  return v;
}

// Cells of at most 8 * K columns: the solid run of a row is K vectors at
// fixed steps, the last ones pulled back flush with its end, so a row costs
// the same whatever its run's length and no branch depends on it (a bird's
// rows differ from each other, and a mispredicted branch per row would cost
// more than the row's pixels).
template <int K>
__attribute__((always_inline)) inline void FixedSteps(int (&at)[K], int n) {
  at[0] = 0;
  for (int k = 1; k < K; ++k) at[k] = Branchless(std::min(8 * k, n - 8));
}

template <int K, class Op>
__attribute__((always_inline)) inline void SolidK(Pixel* __restrict to, const Pixel* from, int n) {
  if (n >= 8) {
    int at[K];
    V8 v[K];
    FixedSteps(at, n);
    for (int k = 0; k < K; ++k) v[k] = Op::Solid(Load(from + at[k]));
    for (int k = 0; k < K; ++k) Store(to + at[k], v[k]);
  } else if (n > 0) {
    SolidRun<Op>(to, from, n);
  }
}

// A cell of 8 to kStepsMaxWidth columns drawn whole in width: each row by
// its kind at its vectors' places. d is the view pixel of cell column 0, m
// and s the sheet pixels of cell column 0.
template <int K, class Op>
__attribute__((always_inline)) inline void StepRows(Pixel* __restrict d, ptrdiff_t ds,
                                                    const Pixel* m, const Pixel* s, ptrdiff_t ss,
                                                    const CellRow* rows, int h, int w) {
  // The mask's row found from the picture's only for the rows that mix:
  // most rows are one solid run, and a pointer less to step is a register
  // less.
  const ptrdiff_t toMask = m - s;
  // A row that mixes takes the whole cell at the same places every row: a
  // pixel the mix leaves alone is written back as it was, and mixing twice
  // where the last vector overlaps gives the same pixel, so no place has to
  // be read per row.
  int fixed[K];
  for (int k = 0; k < K; ++k) fixed[k] = k + 1 < K ? 8 * k : Branchless(w - 8);
  for (const CellRow* end = rows + h; rows != end; ++rows, d += ds, s += ss) {
    const int kind = rows->kind;
    V8 v[K];
    if (Op::kSolid && kind == kSolidRow) {
      // The places read before any store, which could otherwise be taken
      // to change them (they are bytes).
      int at[K];
      for (int k = 0; k < K; ++k) at[k] = rows->at[k];
      for (int k = 0; k < K; ++k) v[k] = Op::Solid(Load(s + at[k]));
      for (int k = 0; k < K; ++k) Store(d + at[k], v[k]);
    } else if (kind != kEmptyRow) {
      const Pixel* mr = s + toMask;
      for (int k = 0; k < K; ++k)
        v[k] = Op::Mix(Load(d + fixed[k]), Load(mr + fixed[k]), Load(s + fixed[k]));
      for (int k = 0; k < K; ++k) Store(d + fixed[k], v[k]);
    }
  }
}

template <int K, class Op>
__attribute__((always_inline)) inline void NarrowSpans(Pixel* __restrict d, ptrdiff_t ds,
                                                       const Pixel* m, const Pixel* s, ptrdiff_t ss,
                                                       const CellRow* rows, int w, int c0, int c1,
                                                       int h) {
  for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
    const CellRow& r = rows[j];
    const int a = std::max<int>(r.lo, c0), b = std::min<int>(r.hi, c1);
    if (a >= b) continue;
    const int cl = std::clamp<int>(r.copyLo, a, b), ch = std::clamp<int>(r.copyHi, a, b);
    if (cl > a || b > ch) MixEdges<Op>(d, m, s, c0, a, cl, ch, b);
    SolidK<K, Op>(d + (cl - c0), s + cl, ch - cl);
  }
}

// Rows of a cell with its spans. d is the view pixel of cell column c0, m and
// s the sheet pixels of cell column 0; only columns [c0, c1) are drawn.
template <class Op>
__attribute__((always_inline)) inline void Spans(Pixel* __restrict d, ptrdiff_t ds,
                                                 const Pixel* __restrict m,
                                                 const Pixel* __restrict s, ptrdiff_t ss,
                                                 const CellRow* rows, int w, int c0, int c1,
                                                 int h) {
  switch ((w + 7) / 8) {
    case 1:
      return NarrowSpans<1, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 2:
      return NarrowSpans<2, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 3:
      return NarrowSpans<3, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 4:
      return NarrowSpans<4, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 5:
      return NarrowSpans<5, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 6:
      return NarrowSpans<6, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 7:
      return NarrowSpans<7, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    case 8:
      return NarrowSpans<8, Op>(d, ds, m, s, ss, rows, w, c0, c1, h);
    default:
      break;
  }
  for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
    const CellRow& r = rows[j];
    const int a = std::max<int>(r.lo, c0), b = std::min<int>(r.hi, c1);
    if (a >= b) continue;
    const int cl = std::clamp<int>(r.copyLo, a, b), ch = std::clamp<int>(r.copyHi, a, b);
    MixEdges<Op>(d, m, s, c0, a, cl, ch, b);
    if (ch > cl) SolidRun<Op>(d + (cl - c0), s + cl, ch - cl);
  }
}

#if RW_X86
// With AVX-512, each part of a row is whole 64-byte vectors from its start
// and one vector masked to the lanes left at its end: no vector is worked
// twice and no branch depends on where a run ends within its last vector.
// Masked lanes are neither read nor written.
// The span operations on 64-byte vectors (built for AVX-512 themselves, as
// a vector of that size may only cross into code built for it).
template <class Op>
RW_AVX512 __attribute__((always_inline)) inline __m512i WideMixOf(__m512i d, __m512i m, __m512i s) {
  if constexpr (std::is_same_v<Op, MaskPaintSpans>) return _mm512_ternarylogic_epi32(d, m, s, 0xEA);
  if constexpr (std::is_same_v<Op, MaskSpans>) return _mm512_and_si512(d, m);
  return _mm512_or_si512(d, s);
}
template <class Op>
RW_AVX512 __attribute__((always_inline)) inline __m512i WideSolidOf(__m512i s) {
  if constexpr (std::is_same_v<Op, MaskSpans>) return _mm512_setzero_si512();
  return s;
}

template <class Op>
RW_AVX512 __attribute__((always_inline)) inline void WideMix(Pixel* d, const Pixel* m,
                                                             const Pixel* s, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16)
    _mm512_storeu_si512(d + i, WideMixOf<Op>(_mm512_loadu_si512(d + i), _mm512_loadu_si512(m + i),
                                             _mm512_loadu_si512(s + i)));
  if (i < n) {
    const __mmask16 k = __mmask16((1u << (n - i)) - 1);
    _mm512_mask_storeu_epi32(
        d + i, k,
        WideMixOf<Op>(_mm512_maskz_loadu_epi32(k, d + i), _mm512_maskz_loadu_epi32(k, m + i),
                      _mm512_maskz_loadu_epi32(k, s + i)));
  }
}

template <class Op>
RW_AVX512 __attribute__((always_inline)) inline void WideSolid(Pixel* d, const Pixel* s, int n) {
  int i = 0;
  for (; i + 16 <= n; i += 16)
    _mm512_storeu_si512(d + i, WideSolidOf<Op>(_mm512_loadu_si512(s + i)));
  if (i < n) {
    const __mmask16 k = __mmask16((1u << (n - i)) - 1);
    _mm512_mask_storeu_epi32(d + i, k, WideSolidOf<Op>(_mm512_maskz_loadu_epi32(k, s + i)));
  }
}

// Not the library's copy, which the compiler would otherwise call for the
// solid run's loop of plain copies: a call a row costs more than the row.
#if defined(__GNUC__) && !defined(__clang__)
#define RW_OWN_COPIES __attribute__((optimize("no-tree-loop-distribute-patterns")))
#else
#define RW_OWN_COPIES
#endif

template <class Op>
RW_AVX512 RW_OWN_COPIES void WideSpans(Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict m,
                                       const Pixel* __restrict s, ptrdiff_t ss, const CellRow* rows,
                                       int w, int c0, int c1, int h) {
  if (c0 == 0 && c1 == w) {  // the whole width: the spans as they are
    for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
      const CellRow& r = rows[j];
      if (r.lo != r.copyLo) WideMix<Op>(d + r.lo, m + r.lo, s + r.lo, r.copyLo - r.lo);
      if (r.hi != r.copyHi) WideMix<Op>(d + r.copyHi, m + r.copyHi, s + r.copyHi, r.hi - r.copyHi);
      WideSolid<Op>(d + r.copyLo, s + r.copyLo, r.copyHi - r.copyLo);
    }
    return;
  }
  for (int j = 0; j < h; ++j, d += ds, m += ss, s += ss) {
    const CellRow& r = rows[j];
    const int a = std::max<int>(r.lo, c0), b = std::min<int>(r.hi, c1);
    if (a >= b) continue;
    const int cl = std::clamp<int>(r.copyLo, a, b), ch = std::clamp<int>(r.copyHi, a, b);
    if (cl > a) WideMix<Op>(d + (a - c0), m + a, s + a, cl - a);
    if (b > ch) WideMix<Op>(d + (ch - c0), m + ch, s + ch, b - ch);
    if (ch > cl) WideSolid<Op>(d + (cl - c0), s + cl, ch - cl);
  }
}
#endif

// From this width a cell's rows go in 64-byte vectors on AVX-512. A bird
// (40) is quicker in the AVX2 kernels' fixed steps: its rows are a vector or
// three, and the masked vector at each run's end costs more than the steps'
// overlap (1.34 - 1.44 x memcpy against 1.17 - 1.20 for its fused pass); the
// gun (140) is quicker in 64-byte vectors (0.35 against 0.39).
constexpr int kWideSpansFrom = 64;

// The kind chosen once per sprite.
RW_BLOCK_KERNEL(SpanBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict m,
                 const Pixel* __restrict s, ptrdiff_t ss, const CellRow* rows, int w, int c0,
                 int c1, int h),
                { Spans<MaskPaintSpans>(d, ds, m, s, ss, rows, w, c0, c1, h); })
RW_BLOCK_KERNEL(MaskSpanBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict m, ptrdiff_t ss,
                 const CellRow* rows, int w, int c0, int c1, int h),
                { Spans<MaskSpans>(d, ds, m, m, ss, rows, w, c0, c1, h); })
RW_BLOCK_KERNEL(PictureSpanBlock,
                (Pixel* __restrict d, ptrdiff_t ds, const Pixel* __restrict s, ptrdiff_t ss,
                 const CellRow* rows, int w, int c0, int c1, int h),
                { Spans<PictureSpans>(d, ds, s, s, ss, rows, w, c0, c1, h); })

void SpanBlock(Pixel* d, ptrdiff_t ds, const Pixel* m, const Pixel* s, ptrdiff_t ss,
               const CellRow* rows, int w, int c0, int c1, int h) {
#if RW_X86
  if (g_rasterIsa == RasterIsa::Avx512 && w > kWideSpansFrom)
    return WideSpans<MaskPaintSpans>(d, ds, m, s, ss, rows, w, c0, c1, h);
  if (g_rasterIsa != RasterIsa::Plain) return SpanBlockAvx2(d, ds, m, s, ss, rows, w, c0, c1, h);
#endif
  SpanBlockPlain(d, ds, m, s, ss, rows, w, c0, c1, h);
}
void MaskSpanBlock(Pixel* d, ptrdiff_t ds, const Pixel* m, ptrdiff_t ss, const CellRow* rows, int w,
                   int c0, int c1, int h) {
#if RW_X86
  if (g_rasterIsa == RasterIsa::Avx512 && w > kWideSpansFrom)
    return WideSpans<MaskSpans>(d, ds, m, m, ss, rows, w, c0, c1, h);
  if (g_rasterIsa != RasterIsa::Plain) return MaskSpanBlockAvx2(d, ds, m, ss, rows, w, c0, c1, h);
#endif
  MaskSpanBlockPlain(d, ds, m, ss, rows, w, c0, c1, h);
}
void PictureSpanBlock(Pixel* d, ptrdiff_t ds, const Pixel* s, ptrdiff_t ss, const CellRow* rows,
                      int w, int c0, int c1, int h) {
#if RW_X86
  if (g_rasterIsa == RasterIsa::Avx512 && w > kWideSpansFrom)
    return WideSpans<PictureSpans>(d, ds, s, s, ss, rows, w, c0, c1, h);
  if (g_rasterIsa != RasterIsa::Plain)
    return PictureSpanBlockAvx2(d, ds, s, ss, rows, w, c0, c1, h);
#endif
  PictureSpanBlockPlain(d, ds, s, ss, rows, w, c0, c1, h);
}

// Each vector count of StepRows its own small loop, for each kind and each
// operation, so a sprite pays no dispatch on its width inside the loop and
// none of the register saves of the kernels for every other case.
using StepKernel = void (*)(Pixel* d, ptrdiff_t ds, const Pixel* m, const Pixel* s, ptrdiff_t ss,
                            const CellRow* rows, int h, int w);

template <int K, class Op>
void StepBlockPlain(Pixel* d, ptrdiff_t ds, const Pixel* m, const Pixel* s, ptrdiff_t ss,
                    const CellRow* rows, int h, int w) {
  StepRows<K, Op>(d, ds, m, s, ss, rows, h, w);
}
template <int K, class Op>
RW_AVX2 void StepBlockAvx2(Pixel* d, ptrdiff_t ds, const Pixel* m, const Pixel* s, ptrdiff_t ss,
                           const CellRow* rows, int h, int w) {
  StepRows<K, Op>(d, ds, m, s, ss, rows, h, w);
}

template <class Op, int... K>
constexpr std::array<StepKernel, 2 * sizeof...(K)> StepKernels(std::integer_sequence<int, K...>) {
  return {StepBlockPlain<K + 1, Op>..., StepBlockAvx2<K + 1, Op>...};
}
template <class Op>
constexpr auto kStepKernels =
    StepKernels<Op>(std::make_integer_sequence<int, kStepsMaxWidth / 8>{});

// The loop for a cell of w columns (8 .. kStepsMaxWidth) in the kind in use:
// the bird's 40 take the AVX2 one on AVX-512 too (see kWideSpansFrom).
template <class Op>
inline StepKernel StepKernelFor(int w) {
  return kStepKernels<Op>[size_t((g_rasterIsa != RasterIsa::Plain) * (kStepsMaxWidth / 8) +
                                 (w + 7) / 8 - 1)];
}

// The spans of one cell of one sheet generation: the cell's mask columns
// [mx, mx + w), picture columns [sx, sx + w), the picture dy rows above the
// mask; rows by mask row of the sheet, worked out as they are first drawn.
struct CellSpans {
  uint64_t id = 0, generation = 0;
  int mx = 0, sx = 0, w = 0, dy = 0;
  bool drawn = false;            // once already in this generation
  int knownLo = 0, knownHi = 0;  // rows [knownLo, knownHi) are all worked out
  uint64_t lastUse = 0;
  std::vector<CellRow> rows;  // by mask row of the sheet, once drawn twice

  bool Is(const Surface& sheet, int mx_, int sx_, int w_, int dy_) const {
    return id == sheet.Id() && generation == sheet.Generation() && mx == mx_ && sx == sx_ &&
           w == w_ && dy == dy_;
  }
};

// A frame draws some sixty cells (a flock's wing beats, the gun, the dog,
// the letters of a message): two ways in each of 512 sets keep them all.
constexpr int kCellSets = 512;

// Per thread, so no lock: a sheet drawn from two threads at once would be a
// fault of its own anyway.
__attribute__((always_inline)) inline CellSpans& CellSlot(const Surface& sheet, int mx, int sx,
                                                          int w, int dy) {
  thread_local std::vector<CellSpans> slots(2 * kCellSets);
  thread_local uint64_t clock = 0;
  uint64_t k = sheet.Id() * 0x9E3779B97F4A7C15ull;
  k ^= uint64_t(uint32_t(mx)) * 0xC2B2AE3D27D4EB4Full;
  k ^= uint64_t(uint32_t(sx)) * 0x165667B19E3779F9ull;
  k ^= uint64_t(uint32_t(dy)) * 0x27D4EB2F165667C5ull + uint64_t(uint32_t(w));
  CellSpans* set = &slots[2 * ((k ^ (k >> 29)) % kCellSets)];
  CellSpans* c = set[0].Is(sheet, mx, sx, w, dy)   ? &set[0]
                 : set[1].Is(sheet, mx, sx, w, dy) ? &set[1]
                                                   : nullptr;
  if (!c) {
    c = set[0].lastUse <= set[1].lastUse ? &set[0] : &set[1];
    c->id = sheet.Id();
    c->generation = sheet.Generation();
    c->mx = mx;
    c->sx = sx;
    c->w = w;
    c->dy = dy;
    c->drawn = false;
    c->knownLo = c->knownHi = 0;
    c->rows.clear();
  }
  c->lastUse = ++clock;
  return *c;
}

// Rows [r0, r1) of a cell, each worked out by work(row) the first time.
template <class Work>
const CellRow* KnownRows(CellSpans& cell, int r0, int r1, Work work) {
  CellRow* rows = cell.rows.data();
  if (r0 < cell.knownLo || r1 > cell.knownHi) {
    for (int r = r0; r < r1; ++r)
      if (rows[r].lo < 0) rows[r] = work(r);
    // A sprite drawn band by band, and other sprites of the same cell cut
    // at other rows, fill the cell in pieces: the known rows grow over the
    // gap between the pieces once it is filled too.
    int lo = r0, hi = r1;
    if (cell.knownLo < cell.knownHi) {
      lo = std::min(lo, cell.knownLo);
      hi = std::max(hi, cell.knownHi);
    }
    if (std::all_of(rows + lo, rows + hi, [](const CellRow& row) { return row.lo >= 0; })) {
      cell.knownLo = lo;
      cell.knownHi = hi;
    } else if (r1 - r0 > cell.knownHi - cell.knownLo) {
      cell.knownLo = r0;
      cell.knownHi = r1;
    }
  }
  return rows + r0;
}

// Cells up to this wide are kept by spans (the row offsets are 16 bits).
constexpr int kSpanMaxWidth = 4096;

// Below this width a sprite row is a handful of pixels (rain streaks, snow
// flakes, feathers, splash particles): plain loops beat any call.
constexpr int kTinyWidth = 7;

// From this width a block copy is our own loop (below it the library's copy
// of a short row is as quick).
constexpr int kOwnCopyWidth = 64;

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
      } else if (w >= kOwnCopyWidth) {
        CopyBlock(d, ds, s, ss, w, h);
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

// A mask or a picture drawn alone, by the spans of its cell when the cell
// lies whole on its sheet's columns and has been drawn before in this
// generation of the sheet. False: not this way.
bool BltBySpans(Pixel* d, ptrdiff_t ds, const Surface& src, const Block& b, int sx, int w,
                Rop rop) {
  if (rop == Rop::Copy || b.w <= kTinyWidth || w > kSpanMaxWidth || sx < 0 || sx > src.Width() - w)
    return false;
  // Their own keys: a masked cell's picture column is never negative.
  const bool mask = rop == Rop::And;
  CellSpans& cell = CellSlot(src, sx, mask ? -1 : -2, w, 0);
  if (!cell.drawn) {
    cell.drawn = true;
    return false;
  }
  if (cell.rows.empty()) cell.rows.assign(static_cast<size_t>(src.Height()), CellRow{});
  const CellRow* rows = KnownRows(cell, b.sy, b.sy + b.h, [&](int r) {
    return mask ? WorkOutMaskRow(src.Row(r) + sx, w) : WorkOutPictureRow(src.Row(r) + sx, w);
  });
  const int c0 = b.sx - sx;
  const Pixel* s = src.Row(b.sy) + sx;
  if (c0 == 0 && b.w == w && w <= kStepsMaxWidth) {
    (mask ? StepKernelFor<MaskSpans>(w) : StepKernelFor<PictureSpans>(w))(d, ds, s, s, src.Width(),
                                                                          rows, b.h, w);
    return true;
  }
  if (mask)
    MaskSpanBlock(d, ds, s, src.Width(), rows, w, c0, c0 + b.w, b.h);
  else
    PictureSpanBlock(d, ds, s, src.Width(), rows, w, c0, c0 + b.w, b.h);
  return true;
}

#if RW_X86
RasterIsa DetectRasterIsa() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl"))
    return RasterIsa::Avx512;
  if (__builtin_cpu_supports("avx2")) return RasterIsa::Avx2;
  return RasterIsa::Plain;
}
#else
RasterIsa DetectRasterIsa() {
  return RasterIsa::Plain;
}
#endif

}  // namespace

RasterIsa g_rasterIsa = DetectRasterIsa();

RasterIsa BestRasterIsa() {
  static const RasterIsa best = DetectRasterIsa();
  return best;
}

RasterIsa RasterIsaInUse() {
  return g_rasterIsa;
}

RasterIsa UseRasterIsa(RasterIsa isa) {
  g_rasterIsa = std::min(isa, BestRasterIsa());
  return g_rasterIsa;
}

namespace {

// A sprite drawn the way the game draws most: a cell of 8 to kStepsMaxWidth
// columns whole inside the view and its sheet, drawn before in this
// generation of the sheet, with all its rows worked out. Nothing to clip and
// nothing to work out: the cell's slot, its rows' stamps and its loop.
inline bool NarrowCellWhole(const Surface& dst, const Surface& src, int x, int y, int w, int h,
                            int sx, int sy) {
  return w > kTinyWidth && w <= kStepsMaxWidth && h != 0 && Within(x, w, dst.Width()) &&
         Within(y, h, dst.Height()) && Within(sx, w, src.Width()) && Within(sy, h, src.Height());
}
// (Rows are known only once the cell has been drawn in this generation.)
inline bool RowsKnown(const CellSpans& cell, int r0, int r1) {
  return r0 >= cell.knownLo && r1 <= cell.knownHi && cell.knownLo < cell.knownHi;
}

// Every other block copy: clipped, and by the spans of its cell or plainly.
__attribute__((noinline)) void BltClipped(Surface& dst, int x, int y, int w, int h,
                                          const Surface& src, int sx, int sy, Rop rop) {
  Block b{};
  if (!ClipBlock(dst, src, x, y, w, h, sx, sy, b)) return;
  Pixel* d = dst.RowsForWrite(b.y, b.y + b.h) + b.x;
  if (&dst == &src) {
    ApplyRop(d, dst.Width(), DetachBlock(src, b), b.w, b.w, b.h, rop);
    return;
  }
  if (BltBySpans(d, dst.Width(), src, b, sx, w, rop)) return;
  ApplyRop(d, dst.Width(), src.Row(b.sy) + b.sx, src.Width(), b.w, b.h, rop);
}

// Every other masked sprite.
__attribute__((noinline)) void BltMaskedClipped(Surface& dst, int x, int y, int w, int h,
                                                const Surface& sheet, int mx, int my, int sx,
                                                int sy);

}  // namespace

void Blt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  if (rop != Rop::Copy && &dst != &src && NarrowCellWhole(dst, src, x, y, w, h, sx, sy)) {
    const bool mask = rop == Rop::And;
    const CellSpans& cell = CellSlot(src, sx, mask ? -1 : -2, w, 0);
    if (RowsKnown(cell, sy, sy + h)) {
      (mask ? StepKernelFor<MaskSpans>(w) : StepKernelFor<PictureSpans>(w))(
          dst.RowsForWrite(y, y + h) + x, dst.Width(), src.Row(sy) + sx, src.Row(sy) + sx,
          src.Width(), cell.rows.data() + sy, h, w);
      return;
    }
  }
  BltClipped(dst, x, y, w, h, src, sx, sy, rop);
}

void BltMasked(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int mx, int my,
               int sx, int sy) {
  if (&dst != &sheet && NarrowCellWhole(dst, sheet, x, y, w, h, mx, my) &&
      Within(sx, w, sheet.Width()) && Within(sy, h, sheet.Height())) {
    const CellSpans& cell = CellSlot(sheet, mx, sx, w, my - sy);
    if (RowsKnown(cell, my, my + h)) {
      StepKernelFor<MaskPaintSpans>(w)(dst.RowsForWrite(y, y + h) + x, dst.Width(),
                                       sheet.Row(my) + mx, sheet.Row(sy) + sx, sheet.Width(),
                                       cell.rows.data() + my, h, w);
      return;
    }
  }
  BltMaskedClipped(dst, x, y, w, h, sheet, mx, my, sx, sy);
}

namespace {

void BltMaskedClipped(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int mx,
                      int my, int sx, int sy) {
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
  Pixel* d = dst.RowsForWrite(bm.y, bm.y + bm.h) + bm.x;
  const Pixel* m = sheet.Row(bm.sy) + bm.sx;
  const Pixel* s = sheet.Row(bp.sy) + bp.sx;
  const ptrdiff_t ds = dst.Width(), ss = sheet.Width();
  if (bm.w <= kTinyWidth) {
    for (int j = 0; j < bm.h; ++j, d += ds, m += ss, s += ss)
      for (int i = 0; i < bm.w; ++i) d[i] = (d[i] & m[i]) | s[i];
    return;
  }
  // The cell whole on its sheet's columns: the block is only cut by the view,
  // so its spans hold whatever part of the cell is drawn.
  if (w <= kSpanMaxWidth && mx >= 0 && sx >= 0 && mx <= sheet.Width() - w &&
      sx <= sheet.Width() - w) {
    const int dy = my - sy, c0 = bm.sx - mx;
    CellSpans& cell = CellSlot(sheet, mx, sx, w, dy);
    // The first draw of a cell is plain: a sheet changed between every two
    // draws (one being drawn on) never pays for working out its spans.
    if (!cell.drawn) {
      cell.drawn = true;
      MaskPaintBlock(d, ds, m, s, ss, bm.w, bm.h);
      return;
    }
    if (cell.rows.empty()) cell.rows.assign(static_cast<size_t>(sheet.Height()), CellRow{});
    const CellRow* rows = KnownRows(cell, bm.sy, bm.sy + bm.h, [&](int r) {
      return WorkOutRow(sheet.Row(r) + mx, sheet.Row(r - dy) + sx, w);
    });
    if (c0 == 0 && bm.w == w && w <= kStepsMaxWidth)
      StepKernelFor<MaskPaintSpans>(w)(d, ds, m, s, ss, rows, bm.h, w);
    else
      SpanBlock(d, ds, m - c0, s - c0, ss, rows, w, c0, c0 + bm.w, bm.h);
    return;
  }
  MaskPaintBlock(d, ds, m, s, ss, bm.w, bm.h);
}

}  // namespace

Pixel GetPixel(const Surface& s, int x, int y) {
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return kInvalidPixel;
  return s.Row(y)[x];
}

void FillRect(Surface& s, int x, int y, int w, int h, Pixel colour) {
  colour &= kPixelBits;
  int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  int64_t x1 = std::min<int64_t>(int64_t(x) + w, s.Width());
  int64_t y1 = std::min<int64_t>(int64_t(y) + h, s.Height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int64_t j = y0; j < y1; ++j)
    std::fill_n(s.RowsForWrite(static_cast<int>(j), static_cast<int>(j) + 1) + x0, x1 - x0, colour);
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
  colour &= kPixelBits;
  const int W = s.Width(), H = s.Height();
  if (W == 0 || H == 0) return;
  if (y1 == y2) {  // Horizontal: the leader lines and the gauge.
    if (y1 < 0 || y1 >= H || x1 == x2) return;
    int64_t a = x1, b = x2;  // pixels [a, b) or (b, a]
    int64_t lo = a < b ? a : b + 1, hi = a < b ? b : a + 1;
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, W);
    if (lo < hi) std::fill_n(s.RowsForWrite(y1, y1 + 1) + lo, hi - lo, colour);
    return;
  }
  if (x1 == x2) {  // Vertical.
    if (x1 < 0 || x1 >= W) return;
    int64_t a = y1, b = y2;
    int64_t lo = a < b ? a : b + 1, hi = a < b ? b : a + 1;
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, H);
    Pixel* p = s.RowsForWrite(static_cast<int>(lo), static_cast<int>(hi)) + x1;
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
    if (px >= 0 && px < W && py >= 0 && py < H) s.RowsForWrite(int(py), int(py) + 1)[px] = colour;
    e += twoMinor;
    if (e >= twoMajor) {
      e -= twoMajor;
      ++k;
    }
  }
}

}  // namespace rw
