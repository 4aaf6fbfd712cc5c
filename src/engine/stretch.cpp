// SPDX-License-Identifier: GPL-3.0-or-later
// Stretch copies in COLORONCOLOR mode, the way a flock's sprite sheets are
// scaled whenever its apparent size changes. Our own loops: per-scale tables
// of source columns and of groups of eight, one period of each worked out
// and the rest repeated from it; rows made by whole-vector runs near full
// size, by two-register permutes (AVX-512), permutes within 128-bit lanes
// (AVX2), byte shuffles of four pixels (the baseline, from about two fifths
// of full size up) or two-vector shuffles elsewhere, a pixel at a time at
// the smallest scales; repeated rows copied from the row just made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/surface.h"
#include "engine/vector_pixels.h"

namespace rw {
namespace {

RW_TWO_KINDS(GatherRow,
             (Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict xt, int n),
             {
               for (int i = 0; i < n; ++i) d[i] = s[xt[i]];
             })

// A stretched row as runs of consecutive source pixels: enlarging repeats a
// column now and then and copies straight runs between (41/40: runs of 40
// or 41 pixels). runs holds (destination offset, source x, length) triples.
__attribute__((always_inline)) inline void RunRowImpl(Pixel* __restrict d,
                                                      const Pixel* __restrict s,
                                                      const int32_t* __restrict runs, int count) {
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

// The same runs as whole vectors, as many for every run as the longest
// needs: a run's last vector spills past its end into the columns of the
// runs after it, which write over it in turn. Only runs whose spill stays
// inside both rows come here; RunRow makes the rest exactly.
__attribute__((always_inline)) inline void SpillRowImpl(Pixel* __restrict d,
                                                        const Pixel* __restrict s,
                                                        const int32_t* __restrict runs, int count,
                                                        int vectors) {
  for (int r = 0; r < count; ++r, runs += 3) {
    Pixel* to = d + runs[0];
    const Pixel* from = s + runs[1];
    for (int v = 0; v < vectors; ++v) Store(to + 8 * v, Load(from + 8 * v));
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
__attribute__((always_inline)) inline void ShuffleRowImpl(Pixel* __restrict d,
                                                          const Pixel* __restrict s,
                                                          const int32_t* __restrict xt,
                                                          const int32_t* __restrict base,
                                                          const Pixel* __restrict idx, int n) {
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

RW_TWO_KINDS(RunRow,
             (Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict runs,
              int count),
             { RunRowImpl(d, s, runs, count); })
RW_TWO_KINDS(SpillRow,
             (Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict runs,
              int count, int vectors),
             { SpillRowImpl(d, s, runs, count, vectors); })
RW_TWO_KINDS(ShuffleRow,
             (Pixel* __restrict d, const Pixel* __restrict s, const int32_t* __restrict xt,
              const int32_t* __restrict base, const Pixel* __restrict idx, int n),
             { ShuffleRowImpl(d, s, xt, base, idx, n); })

#if RW_X86 && defined(__SSSE3__)
// Without AVX2, four destination columns a step where their sources lie
// within eight consecutive pixels: two loads of four and a byte shuffle
// of each. A mask byte picks a byte of the first load, or (top bit set) of
// the second; the last group sits flush with the row's end (n >= 4). Two
// rows at once where they come together, each group's mask read once.
template <int Rows>
void QuadRows(Pixel* const* __restrict d, const Pixel* const* __restrict s,
              const int32_t* __restrict at, const Pixel* __restrict masks, int groups, int n) {
  const __m128i second = _mm_set1_epi8(static_cast<char>(0x80));
  for (int g = 0; g < groups; ++g) {
    const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(masks + 4 * g));
    const __m128i m2 = _mm_xor_si128(m, second);
    const int i = std::min(4 * g, n - 4);
    for (int k = 0; k < Rows; ++k) {
      const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s[k] + at[g]));
      const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s[k] + at[g] + 4));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d[k] + i),
                       _mm_or_si128(_mm_shuffle_epi8(lo, m), _mm_shuffle_epi8(hi, m2)));
    }
  }
}
#endif

#if RW_X86
// The same rows with AVX2 on the processors that have it, by halves: the
// four destination columns of each half of a group take their sources from
// a window of W pixels (4 enlarging, 8 down to about half size, 16 down to
// a fifth), read as four-pixel quads, the two halves' quads side by side in
// one register. Permutes within 128-bit lanes and blends are cheap here;
// the lane-crossing permute costs about three times as much. A mask lane
// holds its source's place in the window: bits 0-1 the pixel in its quad,
// bit 31 which of two quads, bit 30 (W = 16) which pair of quads.

// Four pixels at lo in the low lane, four at hi in the high one.
__attribute__((target("avx2"), always_inline)) inline __m256 Quads(const Pixel* lo,
                                                                   const Pixel* hi) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi));
  return _mm256_castsi256_ps(
      _mm256_blend_epi32(_mm256_castsi128_si256(a), _mm256_broadcastsi128_si256(b), 0xF0));
}

template <int W, bool Near>
__attribute__((target("avx2"), always_inline)) inline void Lanes(Pixel* d, const Pixel* s,
                                                                 const int32_t* at, __m256i m) {
  const Pixel* lo = s + at[0];
  const Pixel* hi = s + at[1];
  __m256 r = _mm256_permutevar_ps(
      Near ? _mm256_loadu_ps(reinterpret_cast<const float*>(lo)) : Quads(lo, hi), m);
  if constexpr (W >= 8) {
    const __m256 q1 = _mm256_permutevar_ps(
        Near ? _mm256_loadu_ps(reinterpret_cast<const float*>(lo + 4)) : Quads(lo + 4, hi + 4), m);
    r = _mm256_blendv_ps(r, q1, _mm256_castsi256_ps(m));
  }
  if constexpr (W == 16) {
    const __m256 q2 = _mm256_permutevar_ps(Quads(lo + 8, hi + 8), m);
    const __m256 q3 = _mm256_permutevar_ps(Quads(lo + 12, hi + 12), m);
    const __m256 upper = _mm256_blendv_ps(q2, q3, _mm256_castsi256_ps(m));
    r = _mm256_blendv_ps(r, upper, _mm256_castsi256_ps(_mm256_slli_epi32(m, 1)));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_castps_si256(r));
}

__attribute__((target("avx2"), always_inline)) inline __m256i MaskOf(const int32_t* mask) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask));
}

// The first group at 0, the last at n - 8, those between at first + 8 * (g
// - 1): first puts their stores on 32-byte boundaries. at holds each
// group's two window starts.
template <int W, bool Near = false>
__attribute__((target("avx2"))) void LaneRow(Pixel* __restrict d, const Pixel* __restrict s,
                                             const int32_t* __restrict at,
                                             const int32_t* __restrict mask, int groups, int n,
                                             int first) {
  Lanes<W, Near>(d, s, at, MaskOf(mask));
  int g = 1;
#pragma GCC unroll 4
  for (; g < groups - 1; ++g)
    Lanes<W, Near>(d + first + 8 * (g - 1), s, at + 2 * g, MaskOf(mask + 8 * g));
  Lanes<W, Near>(d + n - 8, s, at + 2 * g, MaskOf(mask + 8 * g));
}

// Rows at once, two or four: each group's mask and windows read once for
// all of them, and as many source rows streaming in together (eight
// streams are more than the prefetchers keep up with here).
template <int W, bool Near, int Rows>
__attribute__((target("avx2"))) void LaneRows(Pixel* const* __restrict d,
                                              const Pixel* const* __restrict s,
                                              const int32_t* __restrict at,
                                              const int32_t* __restrict mask, int groups, int n,
                                              int first) {
  const __m256i m0 = MaskOf(mask);
  for (int k = 0; k < Rows; ++k) Lanes<W, Near>(d[k], s[k], at, m0);
  int g = 1;
  for (; g < groups - 1; ++g) {
    const __m256i m = MaskOf(mask + 8 * g);
    const int i = first + 8 * (g - 1);
    for (int k = 0; k < Rows; ++k) Lanes<W, Near>(d[k] + i, s[k], at + 2 * g, m);
  }
  const __m256i m = MaskOf(mask + 8 * g);
  for (int k = 0; k < Rows; ++k) Lanes<W, Near>(d[k] + n - 8, s[k], at + 2 * g, m);
}

// The rows from the first on that have source rows of their own, up to
// four: their destinations and sources, and how many.
inline int GatherRows(const std::pair<Pixel*, const Pixel*>* rows, size_t count, Pixel** d,
                      const Pixel** s) {
  int made = 0;
  while (made < 4 && size_t(made) < count && rows[made].second) {
    d[made] = rows[made].first;
    s[made] = rows[made].second;
    ++made;
  }
  return made;
}

// The rows from the first on that have source rows of their own, as many
// at once as come together; how many were made.
template <int W, bool Near = false>
__attribute__((target("avx2"))) int LaneRowsFrom(const std::pair<Pixel*, const Pixel*>* rows,
                                                 size_t count, const int32_t* __restrict at,
                                                 const int32_t* __restrict mask, int groups, int n,
                                                 int first) {
  Pixel* d[4] = {};
  const Pixel* s[4] = {};
  const int made = GatherRows(rows, count, d, s);
  if (made >= 4) {
    LaneRows<W, Near, 4>(d, s, at, mask, groups, n, first);
    return 4;
  }
  if (made >= 2) {
    LaneRows<W, Near, 2>(d, s, at, mask, groups, n, first);
    return 2;
  }
  LaneRow<W, Near>(d[0], s[0], at, mask, groups, n, first);
  return 1;
}

// With AVX-512, sixteen destination columns a step: from half size up
// their sources lie within 32 consecutive pixels, two loads that one
// two-register permute picks the sixteen from (one load and a one-register
// permute where they lie within 16). at holds each group's window start,
// idx its sixteen picks; the last group sits flush with the row's end.
template <bool One>
RW_AVX512 __attribute__((always_inline)) inline void Picks(Pixel* d, const Pixel* s, int32_t at,
                                                           __m512i idx) {
  const __m512i a = _mm512_loadu_si512(s + at);
  const __m512i r = _mm512_permutex2var_epi32(a, idx, One ? a : _mm512_loadu_si512(s + at + 16));
  _mm512_storeu_si512(d, r);
}

// Rows at once (up to four), each group's picks read once for all of them.
// The first group at 0, the last at n - 16, those between at first + 16 *
// (g - 1): first puts their stores on 64-byte boundaries, where a store
// writes one cache line, not two.
template <bool One, int Rows>
RW_AVX512 __attribute__((always_inline)) inline void PickGroup(Pixel* const* __restrict d,
                                                               const Pixel* const* __restrict s,
                                                               int32_t at, const Pixel* idx,
                                                               int i) {
  const __m512i x = _mm512_loadu_si512(idx);
  for (int k = 0; k < Rows; ++k) Picks<One>(d[k] + i, s[k], at, x);
}

template <bool One, int Rows>
RW_AVX512 void PickRows(Pixel* const* __restrict d, const Pixel* const* __restrict s,
                        const int32_t* __restrict at, const Pixel* __restrict idx, int groups,
                        int n, int first) {
  PickGroup<One, Rows>(d, s, at[0], idx, 0);
  int g = 1;
  for (; g < groups - 1; ++g) PickGroup<One, Rows>(d, s, at[g], idx + 16 * g, first + 16 * (g - 1));
  PickGroup<One, Rows>(d, s, at[g], idx + 16 * g, n - 16);
}

template <bool One>
int PickRowsFrom(const std::pair<Pixel*, const Pixel*>* rows, size_t count,
                 const int32_t* __restrict at, const Pixel* __restrict idx, int groups, int n,
                 int first) {
  Pixel* d[4] = {};
  const Pixel* s[4] = {};
  const int made = GatherRows(rows, count, d, s);
  if (made >= 4) {
    PickRows<One, 4>(d, s, at, idx, groups, n, first);
    return 4;
  }
  if (made >= 2) {
    PickRows<One, 2>(d, s, at, idx, groups, n, first);
    return 2;
  }
  PickRows<One, 1>(d, s, at, idx, groups, n, first);
  return 1;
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

// Every w / gcd columns the pattern repeats, sw / gcd source columns on.
struct Period {
  int64_t columns, sources;
};
Period PeriodOf(int64_t sw, int64_t w) {
  const int64_t g = std::gcd(sw, w);
  return {w / g, sw / g};
}

// to[k] = from[k] + on, the two never overlapping.
void MovedOn(int32_t* __restrict to, const int32_t* __restrict from, int count, int32_t on) {
  for (int k = 0; k < count; ++k) to[k] = from[k] + on;
}

// The same columns as Step. After one period stepped (taken to whole
// groups of eight, so the copies below are whole vectors apart), each
// column is the one a period before, moved on.
void Columns(int32_t* __restrict out, int n, int64_t from, int64_t i0, int64_t sw, int64_t w) {
  const Period p = PeriodOf(sw, w);
  const int64_t times = 8 / std::gcd<int64_t>(p.columns, 8);
  const int64_t span = p.columns * times;
  if (span * 2 > n) {
    Step(out, n, from, i0, sw, w);
    return;
  }
  // One period stepped, the rest of the span moved on from it and the row
  // from the span: the steps are a chain of carries, the moves are not.
  const int m = static_cast<int>(span), one = static_cast<int>(p.columns);
  Step(out, one, from, i0, sw, w);
  for (int k = one; k < m; k += one)
    MovedOn(out + k, out + k - one, std::min(one, m - k), static_cast<int32_t>(p.sources));
  const int32_t on = static_cast<int32_t>(p.sources * times);
  for (int k = m; k < n; k += m) MovedOn(out + k, out + k - m, std::min(m, n - k), on);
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
  const bool avx2 = g_rasterIsa != RasterIsa::Plain;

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
  Columns(xt.data(), n, sx, i0, sw, w);

  enum class Kind {
    Pick,  // not chosen yet
    Gather,
    Runs,
    Shuffle,
    Lanes4,
    Lanes8,
    Lanes8Near,
    Lanes16,
    Picks16,  // AVX-512, the sixteen sources within sixteen pixels
    Picks32,  // ... within 32
    Quads     // the baseline, four sources within eight pixels
  } kind = Kind::Pick;
  int spilled = 0, vectors = 0;
  [[maybe_unused]] const Pixel* maskAt = nullptr;
  [[maybe_unused]] int first = 8, laneGroups = 0;
  thread_local std::vector<int32_t> base;
  thread_local std::vector<Pixel> idx;  // eight a group
  thread_local std::vector<int32_t> runs;
  const int groups = (n + 7) / 8;
  // Group g makes destination columns i .. i + 7, the last one flush with
  // the row's end (overlapping the one before).
  auto groupStart = [n](int g) { return std::min(8 * g, n - 8); };
  // Near full size the columns go in long runs of consecutive sources
  // (41/40: 41 columns from 40 pixels, 39/40: 39 of every 40 pixels); one
  // period shows how long.
  const Period period = PeriodOf(sw, w);
  {
    const int sample = static_cast<int>(std::min<int64_t>(n, period.columns + 1));
    int breaks = 1;
    for (int i = 1; i < sample; ++i) breaks += xt[i] != xt[i - 1] + 1;
    if (sample >= 24 * breaks) {
      kind = Kind::Runs;
      runs.clear();
      int longest = 0;
      for (int i = 0; i < n; ++i) {
        if (i > 0 && xt[i] == xt[i - 1] + 1) {
          longest = std::max(longest, ++runs.back());
        } else {
          runs.insert(runs.end(), {i, xt[i], 1});
        }
      }
      longest = std::max(longest, 1);
      vectors = (longest + 7) / 8;
      const int count = static_cast<int>(runs.size() / 3);
      while (spilled < count && runs[3 * spilled] + 8 * vectors <= n &&
             runs[3 * spilled + 1] + 8 * vectors <= srcW)
        ++spilled;
    }
  }
#if RW_X86
  // Where the first row to be drawn starts (every row, where a row is a
  // whole number of vectors): the groups between the first and the last
  // are placed on the vector boundaries it has.
  const int64_t jTop = std::max<int64_t>(0, -int64_t(y));
  const uintptr_t rowAt =
      jTop < int64_t(dst.Height()) - y
          ? reinterpret_cast<uintptr_t>(std::as_const(dst).Row(static_cast<int>(y + jTop)) + dx)
          : 0;
  // Every group of sixteen from one window of 32 (or 16) pixels inside the
  // row, or none of them this way.
  if (kind == Kind::Pick && n >= 16 && srcW >= 32 && g_rasterIsa == RasterIsa::Avx512) {
    first = 16 - static_cast<int>((rowAt / sizeof(Pixel)) % 16);
    const int picks = 2 + std::max(0, (n - 16 - first + 15) / 16);
    auto pickStart = [&](int g) {
      return g == 0 ? 0 : g == picks - 1 ? n - 16 : first + 16 * (g - 1);
    };
    base.resize(static_cast<size_t>(picks));
    idx.resize(static_cast<size_t>(picks) * 16);
    int widest = 0;
    bool fits = true;
    for (int g = 0; g < picks && fits; ++g) {
      const int i = pickStart(g);
      const int32_t b = std::min(xt[i], srcW - 32);
      fits = xt[i + 15] - b < 32;
      widest = std::max(widest, xt[i + 15] - xt[i]);
      base[g] = b;
    }
    if (fits) {
      const bool one = widest < 16;
      const int32_t* __restrict from = xt.data();
      Pixel* __restrict picked = idx.data();
      for (int g = 0; g < picks; ++g) {
        const int i = pickStart(g);
        if (one) base[g] = std::min(from[i], srcW - 16);
        const int32_t b = base[g];
        for (int k = 0; k < 16; ++k) picked[16 * g + k] = Pixel(from[i + k] - b);
      }
      kind = one ? Kind::Picks16 : Kind::Picks32;
      laneGroups = picks;
    }
  }
  if (kind == Kind::Pick && n >= 8 && avx2) {
    // The widest span of four consecutive columns picks the window; one
    // period holds every span there is. From about two thirds of full size
    // up, a group's eight sources lie within twelve pixels and its second
    // half's start four on: then one load holds both halves' quads.
    const int scan = static_cast<int>(std::min<int64_t>(n - 8, period.columns + 8));
    int span = 0, span8 = 0, gap = 8;
    for (int i = 0; i <= scan; ++i) {
      span = std::max({span, xt[i + 3] - xt[i], xt[i + 7] - xt[i + 4]});
      span8 = std::max(span8, xt[i + 7] - xt[i]);
      gap = std::min(gap, xt[i + 4] - xt[i]);
    }
    const int width = span < 4 ? 4 : span < 8 ? 8 : span < 16 ? 16 : 0;
    const bool near = width == 8 && span8 < 12 && gap >= 4 && srcW >= 12;
    if (width == 0 || srcW < width) {
      // Small scales: a pixel at a time beats the processor's gather here.
      kind = Kind::Gather;
    } else {
      // A window starts at its first source column, or as far left as
      // keeps it inside the row.
      kind = near         ? Kind::Lanes8Near
             : width == 4 ? Kind::Lanes4
             : width == 8 ? Kind::Lanes8
                          : Kind::Lanes16;
      // The groups' stores on 32-byte boundaries from the second on.
      first = 8 - static_cast<int>((rowAt / sizeof(Pixel)) % 8);
      laneGroups = 2 + std::max(0, (n - 8 - first + 7) / 8);
      auto laneStart = [&](int g) {
        return g == 0 ? 0 : g == laneGroups - 1 ? n - 8 : first + 8 * (g - 1);
      };
      base.resize(static_cast<size_t>(laneGroups) * 2);
      idx.resize(static_cast<size_t>(laneGroups) * 8 + 8);
      int32_t* at = base.data();
      // Masks on whole vectors: one load each, never split across lines.
      Pixel* mask = idx.data() + (8 - (reinterpret_cast<uintptr_t>(idx.data()) / 4) % 8) % 8;
      maskAt = mask;
      const int32_t last = srcW - (near ? 12 : width);
      auto fill = [&](int g) {
        const int i = laneStart(g);
        const int32_t w0 = std::min(xt[i], last);
        at[2 * g] = w0;
        at[2 * g + 1] = near ? w0 + 4 : std::min(xt[i + 4], last);
        for (int k = 0; k < 8; ++k) {
          const Pixel lane = Pixel(xt[i + k] - at[2 * g + k / 4]);
          mask[8 * g + k] = (lane & 3u) | ((lane & 4u) << 29) | ((lane & 8u) << 27);
        }
      };
      // The groups between the first and the last repeat too, every period
      // of columns that is whole groups: the same masks, the windows moved
      // on. Those near the row's end may have their windows held inside
      // it, and the last sits flush with the end, so they are made afresh.
      const int64_t every = period.columns / std::gcd<int64_t>(period.columns, 8);
      const int made = every + 1 < laneGroups ? static_cast<int>(every) + 1 : laneGroups;
      for (int g = 0; g < made; ++g) fill(g);
      const int repeat = static_cast<int>(std::min<int64_t>(every, laneGroups));
      const int32_t on = static_cast<int32_t>(period.sources * (8 * every / period.columns));
      for (int g = made; g < laneGroups - 1; ++g) {
        at[2 * g] = at[2 * (g - repeat)] + on;
        at[2 * g + 1] = at[2 * (g - repeat) + 1] + on;
        std::memcpy(mask + 8 * g, mask + 8 * (g - repeat), 8 * sizeof(Pixel));
      }
      for (int g = laneGroups - 1; g >= made; --g) {
        const bool held = xt[laneStart(g) + (near ? 0 : 4)] > last;
        if (g < laneGroups - 1 && !held) break;
        fill(g);
      }
    }
  }
#endif
#if RW_X86 && defined(__SSSE3__)
  if (kind == Kind::Pick && !avx2 && n >= 4 && srcW >= 8) {
    const int quads = (n + 3) / 4;
    base.resize(static_cast<size_t>(quads));
    idx.resize(static_cast<size_t>(quads) * 4);
    bool fits = true;
    for (int g = 0; g < quads && fits; ++g) {
      const int i = std::min(4 * g, n - 4);
      const int32_t b = std::min(xt[i], srcW - 8);
      fits = xt[i + 3] - b < 8;
      base[g] = b;
      unsigned char m[16];
      for (int k = 0; k < 4; ++k) {
        const int at = xt[i + k] - b;
        for (int c = 0; c < 4; ++c)
          m[4 * k + c] =
              static_cast<unsigned char>(at < 4 ? 4 * at + c : 0x80 | (4 * (at - 4) + c));
      }
      std::memcpy(idx.data() + 4 * g, m, sizeof m);
    }
    if (fits) {
      kind = Kind::Quads;
      laneGroups = quads;
    }
  }
#endif
  if (kind == Kind::Pick && n >= 8) {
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

  const int64_t jLo = std::max<int64_t>(0, -int64_t(y));
  const int64_t jHi = std::min<int64_t>(h, int64_t(dst.Height()) - y);
  if (jLo >= jHi) return;
  const int64_t rowQ = sh / h, rowR = sh % h;
  int64_t q = (jLo * sh) / h, r = (jLo * sh) % h;
  // The rows to make, in order: each destination row with its source row,
  // or with none where it repeats the row before.
  thread_local std::vector<std::pair<Pixel*, const Pixel*>> rows;
  rows.clear();
  int64_t prevRow = -1;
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
    Pixel* d = dst.RowsForWrite(static_cast<int>(y + j), static_cast<int>(y + j) + 1) + dx;
    rows.emplace_back(d, srow == prevRow ? nullptr : from->Row(static_cast<int>(srow)));
    prevRow = srow;
  }
  [[maybe_unused]] const int32_t* at = base.data();
  [[maybe_unused]] const int32_t* masks = reinterpret_cast<const int32_t*>(maskAt);
  for (size_t k = 0; k < rows.size(); ++k) {
    Pixel* d = rows[k].first;
    const Pixel* srcRow = rows[k].second;
    if (!srcRow) {
      // A repeated row: copy the row just made.
      std::memcpy(d, rows[k - 1].first, static_cast<size_t>(n) * sizeof(Pixel));
      continue;
    }
    switch (kind) {
#if RW_X86
      case Kind::Picks16:
        k +=
            PickRowsFrom<true>(&rows[k], rows.size() - k, at, idx.data(), laneGroups, n, first) - 1;
        break;
      case Kind::Picks32:
        k += PickRowsFrom<false>(&rows[k], rows.size() - k, at, idx.data(), laneGroups, n, first) -
             1;
        break;
      case Kind::Lanes4:
        k += LaneRowsFrom<4>(&rows[k], rows.size() - k, at, masks, laneGroups, n, first) - 1;
        break;
      case Kind::Lanes8:
        k += LaneRowsFrom<8>(&rows[k], rows.size() - k, at, masks, laneGroups, n, first) - 1;
        break;
      case Kind::Lanes8Near:
        k += LaneRowsFrom<8, true>(&rows[k], rows.size() - k, at, masks, laneGroups, n, first) - 1;
        break;
      case Kind::Lanes16:
        k += LaneRowsFrom<16>(&rows[k], rows.size() - k, at, masks, laneGroups, n, first) - 1;
        break;
#endif
#if RW_X86 && defined(__SSSE3__)
      case Kind::Quads:
        if (k + 1 < rows.size() && rows[k + 1].second) {
          Pixel* const two[2] = {d, rows[k + 1].first};
          const Pixel* const from2[2] = {srcRow, rows[k + 1].second};
          QuadRows<2>(two, from2, at, idx.data(), laneGroups, n);
          ++k;
        } else {
          QuadRows<1>(&d, &srcRow, at, idx.data(), laneGroups, n);
        }
        break;
#endif
      case Kind::Runs:
        if (avx2) {
          SpillRowAvx2(d, srcRow, runs.data(), spilled, vectors);
          RunRowAvx2(d, srcRow, runs.data() + 3 * spilled,
                     static_cast<int>(runs.size() / 3) - spilled);
        } else {
          SpillRowPlain(d, srcRow, runs.data(), spilled, vectors);
          RunRowPlain(d, srcRow, runs.data() + 3 * spilled,
                      static_cast<int>(runs.size() / 3) - spilled);
        }
        break;
      case Kind::Shuffle:
        if (avx2)
          ShuffleRowAvx2(d, srcRow, xt.data(), base.data(), idx.data(), n);
        else
          ShuffleRowPlain(d, srcRow, xt.data(), base.data(), idx.data(), n);
        break;
      default:
        if (avx2)
          GatherRowAvx2(d, srcRow, xt.data(), n);
        else
          GatherRowPlain(d, srcRow, xt.data(), n);
        break;
    }
  }
}

}  // namespace rw
