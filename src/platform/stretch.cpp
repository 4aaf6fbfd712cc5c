// Stretch copies in COLORONCOLOR mode, the way a flock's sprite sheets are
// scaled whenever its apparent size changes. Our own loops: per-scale tables
// of source columns, rows made by runs, shuffles or gathers, repeated rows
// copied from the row just made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/surface.h"
#include "platform/vector_pixels.h"

namespace rw {
namespace {

RW_HOT void GatherRow(Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict xt,
                      int n) {
  for (int i = 0; i < n; ++i) d[i] = s[xt[i]];
}

// A stretched row as runs of consecutive source pixels: enlarging repeats a
// column now and then and copies straight runs between (41/40: runs of 40
// or 41 pixels). runs holds (destination offset, source x, length) triples.
RW_HOT void RunRow(Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict runs,
                   int count) {
  for (int r = 0; r < count; ++r, runs += 3) {
    Pixel* to = d + runs[0];
    const Pixel* from = s + runs[1];
    const int len = runs[2];
    if (len >= 8) {
      int i = 0;
      for (; i < len - 8; i += 8) Store(to + i, Load(from + i));
      Store(to + len - 8, Load(from + len - 8));
    } else {
      for (int i = 0; i < len; ++i) to[i] = from[i];
    }
  }
}

// Lanes of a and b (0..7 a, 8..15 b) picked by m. Clang has no two-vector
// shuffle with a mask known only at run time; it gets the same pick lane by
// lane.
__attribute__((always_inline)) inline V8 Shuffle(V8 a, V8 b, V8 m) {
#if defined(__clang__)
  V8 r;
  for (int k = 0; k < 8; ++k) {
    const unsigned j = m[k] & 15u;
    r[k] = j < 8 ? a[j] : b[j - 8];
  }
  return r;
#else
  return __builtin_shuffle(a, b, m);
#endif
}

// A stretched row in groups of eight destination columns. At every scale
// from half size up, the eight sources of a group lie within sixteen
// consecutive source pixels: two loads and one shuffle make the group.
// base[g] < 0 marks a group that does not fit (or would read past the
// source row), done pixel by pixel. The last group sits flush with the
// row's end, overlapping the one before (n >= 8).
RW_HOT void ShuffleRow(Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict xt,
                       const int32_t* __restrict base, const Pixel* __restrict idx, int n) {
  const int groups = (n + 7) / 8;
  for (int g = 0; g < groups; ++g) {
    const int i = std::min(8 * g, n - 8);
    const int32_t b = base[g];
    if (b >= 0) {
      Store(d + i, Shuffle(Load(s + b), Load(s + b + 8), Load(idx + 8 * g)));
    } else {
      for (int k = 0; k < 8; ++k) d[i + k] = s[xt[i + k]];
    }
  }
}

}  // namespace

// Nearest neighbour as COLORONCOLOR does it: destination column i of the
// w columns takes source column sx + floor(i * sw / w), and rows the same
// way, so whole columns and rows are dropped (shrinking) or repeated
// (enlarging), and a cell at source x lands at x * w / sw. With the bird
// sheet at 2/40 every 40 x 40 cell becomes a 2 x 2 cell at its natural
// position times the scale, and at 41/40 a 41 x 41 one.
void StretchBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                int sw, int sh) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || dst.Empty() || src.Empty()) return;
  if (w == sw && h == sh) {
    Blt(dst, x, y, w, h, src, sx, sy, Rop::Copy);
    return;
  }
  const Surface* from = &src;
  Surface copy;
  if (&dst == &src) {
    copy = src;
    from = &copy;
  }

  // Destination columns inside dst whose source column lies inside src.
  // The mapping is monotonic, so they form one run.
  const int64_t iLo = std::max<int64_t>(0, -int64_t(x));
  const int64_t iHi = std::min<int64_t>(w, int64_t(dst.Width()) - x);
  thread_local std::vector<int32_t> xt;
  xt.clear();
  int64_t firstI = -1;
  for (int64_t i = iLo; i < iHi; ++i) {
    const int64_t s = sx + (i * sw) / w;
    if (s < 0) continue;
    if (s >= from->Width()) break;
    if (firstI < 0) firstI = i;
    xt.push_back(static_cast<int32_t>(s));
  }
  if (xt.empty()) return;
  const int n = static_cast<int>(xt.size());
  const int dx = static_cast<int>(x + firstI);
  // Runs of consecutive source columns; worth it when they are long.
  thread_local std::vector<int32_t> runs;
  runs.clear();
  for (int i = 0; i < n; ++i) {
    if (i > 0 && xt[i] == xt[i - 1] + 1) {
      ++runs.back();
    } else {
      runs.insert(runs.end(), {i, xt[i], 1});
    }
  }
  const int runCount = static_cast<int>(runs.size() / 3);
  const bool byRuns = runCount * 12 <= n;
  thread_local std::vector<int32_t> base;
  thread_local std::vector<Pixel> idx;  // eight a group
  const bool grouped = !byRuns && n >= 8;
  if (grouped) {
    const int groups = (n + 7) / 8;
    base.resize(groups);
    idx.resize(static_cast<size_t>(groups) * 8);
    for (int g = 0; g < groups; ++g) {
      const int i = std::min(8 * g, n - 8);
      const int32_t b = xt[i];
      const bool fits = xt[i + 7] - b < 16 && int64_t(b) + 16 <= from->Width();
      base[g] = fits ? b : -1;
      for (int k = 0; k < 8; ++k) idx[8 * g + k] = fits ? Pixel(xt[i + k] - b) : 0;
    }
  }

  const int64_t jLo = std::max<int64_t>(0, -int64_t(y));
  const int64_t jHi = std::min<int64_t>(h, int64_t(dst.Height()) - y);
  int64_t prevRow = -1;
  Pixel* prevDst = nullptr;
  for (int64_t j = jLo; j < jHi; ++j) {
    const int64_t srow = sy + (j * sh) / h;
    if (srow < 0) continue;
    if (srow >= from->Height()) break;
    Pixel* d = dst.Row(static_cast<int>(y + j)) + dx;
    if (srow == prevRow) {
      // A repeated row: copy the row just made.
      std::memcpy(d, prevDst, static_cast<size_t>(n) * sizeof(Pixel));
    } else {
      const Pixel* srcRow = from->Row(static_cast<int>(srow));
      if (byRuns) {
        RunRow(d, srcRow, runs.data(), runCount);
      } else if (grouped) {
        ShuffleRow(d, srcRow, xt.data(), base.data(), idx.data(), n);
      } else {
        GatherRow(d, srcRow, xt.data(), n);
      }
      prevRow = srow;
    }
    prevDst = d;
  }
}

}  // namespace rw
