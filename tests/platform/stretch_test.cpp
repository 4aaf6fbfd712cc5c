// SPDX-License-Identifier: GPL-3.0-or-later
// The stretch's fast rows (AVX-512 and AVX2 lane permutes, long runs,
// gathers, and the plain loops of processors without AVX2) held to the nearest-neighbour definition
// pixel for pixel: every scale the flock's sheet takes and twice as many,
// odd sizes, clipping on every side, and a surface stretched onto itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/raster_isa.h"
#include "engine/surface.h"
#include "support/noise.h"

namespace rw {
namespace {

using test::Noise;

// The definition: destination pixel (x + i, y + j) takes source pixel
// (sx + floor(i * sw / w), sy + floor(j * sh / h)) wherever both lie inside
// their surfaces; the source is read whole before anything is written.
void Reference(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw,
               int sh) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  const Surface from = src;
  const int64_t i0 = std::max<int64_t>(0, -int64_t(x)),
                i1 = std::min<int64_t>(w, dst.Width() - int64_t(x));
  const int64_t j0 = std::max<int64_t>(0, -int64_t(y)),
                j1 = std::min<int64_t>(h, dst.Height() - int64_t(y));
  std::vector<int64_t> column;  // the same division for every row, made once
  for (int64_t i = i0; i < i1; ++i) column.push_back(sx + i * sw / w);
  for (int64_t j = j0; j < j1; ++j) {
    const int64_t v = sy + j * sh / h;
    if (v < 0 || v >= from.Height()) continue;
    for (int64_t i = i0; i < i1; ++i) {
      const int64_t u = column[size_t(i - i0)];
      if (u >= 0 && u < from.Width()) dst.Row(int(y + j))[x + i] = from.Row(int(v))[u];
    }
  }
}

// Where got differs from want, the first place, for the failure message.
std::string FirstDifference(const Surface& got, const Surface& want) {
  for (int y = 0; y < want.Height(); ++y) {
    const Pixel* a = got.Row(y);
    const Pixel* b = want.Row(y);
    if (std::equal(a, a + want.Width(), b)) continue;
    const int x = int(std::mismatch(a, a + want.Width(), b).first - a);
    std::ostringstream out;
    out << "first difference at " << x << "," << y;
    return out.str();
  }
  return "";
}

struct Case {
  int dstW, dstH;
  int x, y, w, h;
  int srcW, srcH;
  int sx, sy, sw, sh;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.srcW << "x" << c.srcH << " (" << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh
             << ") onto " << c.dstW << "x" << c.dstH << " (" << c.x << "," << c.y << " " << c.w
             << "x" << c.h << ")";
}

// Every kind of row: AVX-512, AVX2 and the plain loops, each where the
// processor has it.
class StretchRows : public ::testing::TestWithParam<RasterIsa> {
 protected:
  void SetUp() override {
    if (UseRasterIsa(GetParam()) != GetParam()) GTEST_SKIP() << "not on this processor";
  }
  void TearDown() override { UseRasterIsa(BestRasterIsa()); }

  static void Check(const Case& c, uint32_t seed) {
    const Surface src = Noise(c.srcW, c.srcH, seed);
    Surface got = Noise(c.dstW, c.dstH, seed + 1), want = got;
    StretchBlt(got, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh);
    Reference(want, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh);
    ASSERT_EQ(FirstDifference(got, want), "") << c;
  }
};

// The bird sheet at every scale from 1/40 to 82/40 into a surface of its
// own size (cut at its edges from 41/40), and enlarged into one that holds
// it whole.
TEST_P(StretchRows, EveryScaleOfTheBirdSheet) {
  const Surface sheet = Noise(1680, 160, 40);
  const Surface own = Noise(1680, 160, 41), whole = Noise(3448, 330, 42);
  for (int s = 1; s <= 82; ++s) {
    const int w = 1680 * s / 40, h = 160 * s / 40;
    Surface got = own, want = own;
    StretchBlt(got, 0, 0, w, h, sheet, 0, 0, 1680, 160);
    Reference(want, 0, 0, w, h, sheet, 0, 0, 1680, 160);
    ASSERT_EQ(FirstDifference(got, want), "") << s << "/40";
    // Enlarged, also whole, at a few scales of each kind of period.
    if (s != 41 && s != 45 && s != 53 && s != 60 && s != 77 && s != 80 && s != 82) continue;
    got = whole;
    want = whole;
    StretchBlt(got, 3, 1, w, h, sheet, 0, 0, 1680, 160);
    Reference(want, 3, 1, w, h, sheet, 0, 0, 1680, 160);
    ASSERT_EQ(FirstDifference(got, want), "") << s << "/40 whole";
  }
}

// Ratios just off one, where runs are long and a column is dropped or
// repeated now and then; exact halves, doubles and fifths; ratios with long
// periods; rows too narrow for a vector; strong enlargements whose last
// groups all read at the source row's end.
TEST_P(StretchRows, OddSizesAndRatios) {
  const int sizes[][2] = {{1000, 1001}, {1001, 1000}, {64, 63},     {63, 64},  {40, 39},
                          {39, 40},     {100, 50},    {50, 100},    {160, 32}, {32, 160},
                          {1679, 997},  {997, 1679},  {1680, 1259}, {17, 8},   {8, 17},
                          {9, 7},       {7, 9},       {5, 3},       {3, 5},    {1, 9},
                          {9, 1},       {12, 11},     {16, 15},     {31, 17},  {300, 299},
                          {10, 40},     {16, 80},     {6, 64},      {20, 70},  {12, 100}};
  uint32_t seed = 100;
  for (auto& s : sizes) {
    const int sw = s[0], w = s[1];
    Check({w + 10, 12, 5, 2, w, 9, sw + 6, 10, 3, 1, sw, 7}, seed++);
    // The source's own right edge inside the stretch, so the last windows
    // are held inside the row, down to the source's last row, past which
    // the sanitizers see any read.
    Check({w + 4, 8, 0, 0, w, 7, sw, 6, 0, 0, sw, 6}, seed++);
  }
}

// The sheet's rows from half size up, and a row just long enough for two
// groups, starting at every pixel of a 64-byte line: the groups between a
// row's first and last are placed on the line boundaries its start leaves.
// A destination 16 pixels wide a row keeps every row's start in the same
// place; one 15 wide moves it on row by row.
TEST_P(StretchRows, RowsStartingAnywhereInTheirLine) {
  const Surface sheet = Noise(1680, 40, 50);
  for (const int scale : {20, 27, 29, 31, 37, 39}) {
    for (const int dstW : {1696, 1695}) {
      const Surface start = Noise(dstW, 12, 51);
      for (int x = 0; x < 16; ++x) {
        const int w = 1680 * scale / 40;
        Surface got = start, want = start;
        StretchBlt(got, x, 1, w, 10, sheet, 0, 0, 1680, 40);
        Reference(want, x, 1, w, 10, sheet, 0, 0, 1680, 40);
        ASSERT_EQ(FirstDifference(got, want), "") << scale << "/40 at " << x << ", " << dstW;
        for (const int n : {16, 17, 31, 32, 33, 47}) {
          got = start;
          want = start;
          StretchBlt(got, x, 0, n, 12, sheet, 7, 3, n * 40 / scale, 37);
          Reference(want, x, 0, n, 12, sheet, 7, 3, n * 40 / scale, 37);
          ASSERT_EQ(FirstDifference(got, want), "")
              << n << " columns at " << scale << "/40 at " << x << ", " << dstW;
        }
      }
    }
  }
}

// Clipped on every side of the destination and of the source, with
// negative offsets, shrinking and enlarging.
TEST_P(StretchRows, ClippingOnEverySide) {
  std::mt19937 rng(77);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 600; ++n) {
    Case c;
    c.dstW = pick(1, 300);
    c.dstH = pick(1, 12);
    c.srcW = pick(1, 300);
    c.srcH = pick(1, 12);
    c.w = pick(1, 400);
    c.h = pick(1, 16);
    c.sw = pick(1, 400);
    c.sh = pick(1, 16);
    c.x = pick(-c.w, c.dstW);
    c.y = pick(-c.h, c.dstH);
    c.sx = pick(-c.sw, c.srcW);
    c.sy = pick(-c.sh, c.srcH);
    Check(c, 1000 + n);
    if (HasFatalFailure()) return;
  }
}

// A surface stretched onto itself reads its old pixels, wherever the two
// rectangles overlap.
TEST_P(StretchRows, OntoItselfReadsTheOldPixels) {
  const int cases[][8] = {{0, 0, 300, 20, 0, 0, 200, 15},    {0, 0, 200, 15, 0, 0, 300, 20},
                          {10, 3, 250, 12, 0, 0, 260, 14},   {0, 0, 260, 14, 10, 3, 250, 12},
                          {-20, -2, 330, 25, 5, 1, 290, 18}, {7, 1, 41, 9, 7, 1, 40, 8}};
  for (auto& k : cases) {
    Surface got = Noise(320, 24, 5), want = got;
    StretchBlt(got, k[0], k[1], k[2], k[3], got, k[4], k[5], k[6], k[7]);
    Reference(want, k[0], k[1], k[2], k[3], want, k[4], k[5], k[6], k[7]);
    ASSERT_EQ(FirstDifference(got, want), "")
        << k[0] << "," << k[1] << " " << k[2] << "x" << k[3] << " from " << k[4] << "," << k[5]
        << " " << k[6] << "x" << k[7];
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StretchRows,
                         ::testing::Values(RasterIsa::Avx512, RasterIsa::Avx2, RasterIsa::Plain),
                         [](const ::testing::TestParamInfo<RasterIsa>& info) {
                           return std::string(info.param == RasterIsa::Avx512 ? "Avx512"
                                              : info.param == RasterIsa::Avx2 ? "Avx2"
                                                                              : "Plain");
                         });

}  // namespace
}  // namespace rw
