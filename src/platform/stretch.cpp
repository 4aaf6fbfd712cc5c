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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define RW_STRETCH_AVX2 1
#else
#define RW_STRETCH_AVX2 0
#endif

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

#if RW_STRETCH_AVX2
// The same rows with AVX2 on the processors that have it. A group of eight
// destination columns whose sources span at most eight pixels (enlarging)
// is one load and one lane permute; within sixteen (shrinking to half size
// or more) two of each and a blend; wider spans (small scales) a gather.
// Masks hold the lane in their low three bits and, for the second load,
// the sign bit that picks it in the blend.
__attribute__((target("avx2"), always_inline)) inline void Permute1(Pixel* d, const Pixel* s,
                                                                    int32_t base,
                                                                    const int32_t* mask) {
  const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask));
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_permutevar8x32_epi32(a, m));
}

__attribute__((target("avx2"), always_inline)) inline void Permute2(Pixel* d, const Pixel* s,
                                                                    int32_t base,
                                                                    const int32_t* mask) {
  const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask));
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base + 8));
  const __m256 pa = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(a, m));
  const __m256 pb = _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(b, m));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d),
                      _mm256_castps_si256(_mm256_blendv_ps(pa, pb, _mm256_castsi256_ps(m))));
}

// groups - 1 groups at 8 * g, then the last one at n - 8.
__attribute__((target("avx2"))) void Permute1Row(Pixel* __restrict d, const Pixel* __restrict s,
                                                 const int32_t* __restrict base,
                                                 const int32_t* __restrict mask, int groups,
                                                 int n) {
  int g = 0;
  for (; g < groups - 1; ++g) Permute1(d + 8 * g, s, base[g], mask + 8 * g);
  Permute1(d + n - 8, s, base[g], mask + 8 * g);
}

__attribute__((target("avx2"))) void Permute2Row(Pixel* __restrict d, const Pixel* __restrict s,
                                                 const int32_t* __restrict base,
                                                 const int32_t* __restrict mask, int groups,
                                                 int n) {
  int g = 0;
  for (; g < groups - 1; ++g) Permute2(d + 8 * g, s, base[g], mask + 8 * g);
  Permute2(d + n - 8, s, base[g], mask + 8 * g);
}

__attribute__((target("avx2"))) void GatherRowAvx2(Pixel* __restrict d, const Pixel* __restrict s,
                                                   const int32_t* __restrict xt, int n) {
  int i = 0;
  for (;; i += 8) {
    if (i > n - 8) i = n - 8;
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(xt + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                        _mm256_i32gather_epi32(reinterpret_cast<const int*>(s), at, 4));
    if (i == n - 8) break;
  }
}

bool HaveAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#endif

// The first i >= 0 with floor(i * sw / w) >= k. Past w it only matters
// that it is past w, so k is held to sw + 1 and the product stays small.
int64_t FirstReaching(int64_t k, int64_t sw, int64_t w) {
  if (k <= 0) return 0;
  k = std::min(k, sw + 1);
  return (k * w + sw - 1) / sw;
}

// out[k] = from + floor((i0 + k) * sw / w), by quotient and remainder.
void Step(int32_t* __restrict out, int n, int64_t from, int64_t i0, int64_t sw, int64_t w) {
  const int64_t stepQ = sw / w, stepR = sw % w;
  int64_t q = from + (i0 * sw) / w, r = (i0 * sw) % w;
  for (int k = 0; k < n; ++k) {
    out[k] = static_cast<int32_t>(q);
    q += stepQ;
    r += stepR;
    const bool carry = r >= w;
    r -= carry ? w : 0;
    q += carry;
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
  const int srcW = from->Width();

  // Destination columns inside dst whose source column lies inside src.
  // The mapping is monotonic, so they form one run [i0, i1), found from
  // its ends; floor(i * sw / w) is then stepped by quotient and remainder,
  // with no division a column.
  const int64_t i0 = std::max<int64_t>({0, -int64_t(x), FirstReaching(-int64_t(sx), sw, w)});
  const int64_t i1 =
      std::min<int64_t>({w, int64_t(dst.Width()) - x, FirstReaching(int64_t(srcW) - sx, sw, w)});
  if (i0 >= i1) return;
  const int n = static_cast<int>(i1 - i0);
  const int dx = static_cast<int>(x + i0);
  thread_local std::vector<int32_t> columns;
  std::vector<int32_t>& xt = columns;
  xt.resize(n);
  Step(xt.data(), n, sx, i0, sw, w);

  enum class Kind { Gather, Runs, Shuffle, Permute1, Permute2, GatherAvx2 } kind = Kind::Gather;
  thread_local std::vector<int32_t> base;
  thread_local std::vector<Pixel> idx;  // eight a group
  thread_local std::vector<int32_t> runs;
  const int groups = (n + 7) / 8;
  // Group g makes destination columns i .. i + 7, the last one flush with
  // the row's end (overlapping the one before).
  auto groupStart = [n](int g) { return std::min(8 * g, n - 8); };
#if RW_STRETCH_AVX2
  if (n >= 8 && HaveAvx2()) {
    int span = 0;
    for (int g = 0; g < groups; ++g) {
      const int i = groupStart(g);
      span = std::max(span, xt[i + 7] - xt[i]);
    }
    const int width = span < 8 ? 8 : span < 16 ? 16 : 0;
    if (width == 0 || srcW < width) {
      kind = Kind::GatherAvx2;
    } else {
      // Loads start at the group's first source column, or as far left as
      // keeps them inside the row.
      kind = width == 8 ? Kind::Permute1 : Kind::Permute2;
      base.resize(groups);
      idx.resize(static_cast<size_t>(groups) * 8);
      for (int g = 0; g < groups; ++g) {
        const int i = groupStart(g);
        const int32_t b = std::min(xt[i], srcW - width);
        base[g] = b;
        for (int k = 0; k < 8; ++k) {
          const int32_t lane = xt[i + k] - b;
          idx[8 * g + k] = Pixel(lane & 7) | (lane >= 8 ? 0x80000000u : 0u);
        }
      }
    }
  }
#endif
  if (kind == Kind::Gather) {
    // Runs of consecutive source columns; worth it when they are long.
    runs.clear();
    for (int i = 0; i < n; ++i) {
      if (i > 0 && xt[i] == xt[i - 1] + 1) {
        ++runs.back();
      } else {
        runs.insert(runs.end(), {i, xt[i], 1});
      }
    }
    if (static_cast<int>(runs.size() / 3) * 12 <= n) {
      kind = Kind::Runs;
    } else if (n >= 8) {
      kind = Kind::Shuffle;
      base.resize(groups);
      idx.resize(static_cast<size_t>(groups) * 8);
      for (int g = 0; g < groups; ++g) {
        const int i = groupStart(g);
        const int32_t b = xt[i];
        const bool fits = xt[i + 7] - b < 16 && int64_t(b) + 16 <= srcW;
        base[g] = fits ? b : -1;
        for (int k = 0; k < 8; ++k) idx[8 * g + k] = fits ? Pixel(xt[i + k] - b) : 0;
      }
    }
  }

  const int64_t jLo = std::max<int64_t>(0, -int64_t(y));
  const int64_t jHi = std::min<int64_t>(h, int64_t(dst.Height()) - y);
  if (jLo >= jHi) return;
  const int64_t rowQ = sh / h, rowR = sh % h;
  int64_t q = (jLo * sh) / h, r = (jLo * sh) % h;
  int64_t prevRow = -1;
  Pixel* prevDst = nullptr;
  for (int64_t j = jLo; j < jHi; ++j) {
    const int64_t srow = sy + q;
    q += rowQ;
    r += rowR;
    if (r >= h) {
      r -= h;
      ++q;
    }
    if (srow < 0) continue;
    if (srow >= from->Height()) break;
    Pixel* d = dst.Row(static_cast<int>(y + j)) + dx;
    if (srow == prevRow) {
      // A repeated row: copy the row just made.
      std::memcpy(d, prevDst, static_cast<size_t>(n) * sizeof(Pixel));
    } else {
      const Pixel* srcRow = from->Row(static_cast<int>(srow));
      switch (kind) {
#if RW_STRETCH_AVX2
        case Kind::Permute1:
          Permute1Row(d, srcRow, base.data(), reinterpret_cast<const int32_t*>(idx.data()), groups,
                      n);
          break;
        case Kind::Permute2:
          Permute2Row(d, srcRow, base.data(), reinterpret_cast<const int32_t*>(idx.data()), groups,
                      n);
          break;
        case Kind::GatherAvx2:
          GatherRowAvx2(d, srcRow, xt.data(), n);
          break;
#endif
        case Kind::Runs:
          RunRow(d, srcRow, runs.data(), static_cast<int>(runs.size() / 3));
          break;
        case Kind::Shuffle:
          ShuffleRow(d, srcRow, xt.data(), base.data(), idx.data(), n);
          break;
        default:
          GatherRow(d, srcRow, xt.data(), n);
          break;
      }
      prevRow = srow;
    }
    prevDst = d;
  }
}

}  // namespace rw
