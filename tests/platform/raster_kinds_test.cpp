// SPDX-License-Identifier: GPL-3.0-or-later
// Every kind of raster kernel (the baseline, AVX2 and AVX-512, each asked
// for in turn) held to the per-pixel definition of the block copies and the
// masked sprite: every width from 1 to 70, destination and source at odd
// places, cut at each edge of the view and of the sheet, over masks of every
// kind of pixel (white, black, grey, and paint over white).
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/raster_isa.h"
#include "engine/surface.h"
#include "support/noise.h"

namespace rw {
namespace {

using test::Noise;

// A sheet of picture rows over mask rows (kRows each) with runs of every
// class of mask pixel: white (the view shows through), black (the picture
// alone), anything else (both mixed); a picture black wherever its mask is
// white, but now and then a painted pixel over a white mask.
constexpr int kRows = 9, kSheetW = 150;
Surface ClassSheet(uint32_t seed) {
  Surface s(kSheetW, 2 * kRows);
  std::mt19937 rng(seed);
  for (int y = 0; y < kRows; ++y) {
    int x = 0;
    while (x < kSheetW) {
      const int run = 1 + int(rng() % 24), kind = int(rng() % 3);
      for (int i = 0; i < run && x < kSheetW; ++i, ++x) {
        Pixel mask = kind == 0 ? kWhite : kind == 1 ? kBlack : rng() & kPixelBits;
        Pixel picture = mask == kWhite ? kBlack : rng() & kPixelBits;
        if (mask == kWhite && rng() % 29 == 0) picture = rng() & kPixelBits;
        s.Row(y)[x] = picture;
        s.Row(y + kRows)[x] = mask;
      }
    }
  }
  return s;
}

bool Inside(const Surface& s, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < s.Width() && y < s.Height();
}

// The definition of one block copy, pixel by pixel.
void Reference(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
               Rop rop) {
  for (int64_t j = 0; j < h; ++j)
    for (int64_t i = 0; i < w; ++i) {
      if (!Inside(dst, x + i, y + j) || !Inside(src, sx + i, sy + j)) continue;
      Pixel& d = dst.Row(int(y + j))[x + i];
      const Pixel s = src.Row(int(sy + j))[sx + i];
      d = rop == Rop::Copy ? s : rop == Rop::And ? (d & s) : (d | s);
    }
}

std::string FirstDifference(const Surface& a, const Surface& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Row(y)[x] != b.Row(y)[x]) return std::to_string(x) + "," + std::to_string(y);
  return "";
}

std::string Name(RasterIsa isa) {
  return isa == RasterIsa::Avx512 ? "Avx512" : isa == RasterIsa::Avx2 ? "Avx2" : "Plain";
}

class RasterKinds : public ::testing::TestWithParam<RasterIsa> {
 protected:
  void SetUp() override {
    if (UseRasterIsa(GetParam()) != GetParam())
      GTEST_SKIP() << "this processor has no " << Name(GetParam());
  }
  void TearDown() override { UseRasterIsa(BestRasterIsa()); }
};

// Places of a block of width w against a view of width kViewW: inside at
// even and odd columns, and cut by each edge.
constexpr int kViewW = 101, kViewH = 12;
std::vector<int> ColumnsFor(int w) {
  return {0, 1, 3, 7, kViewW - w, kViewW - w - 5, -1, -w / 2, kViewW - w / 2 - 1, -w + 1};
}

TEST_P(RasterKinds, BlockCopiesOfEveryWidthMatchTheDefinition) {
  const Surface sheet = ClassSheet(7);
  int seed = 0;
  for (Rop rop : {Rop::Copy, Rop::And, Rop::Paint})
    for (int w = 1; w <= 70; ++w)
      for (int x : ColumnsFor(w))
        for (int y : {0, 2, -3, kViewH - 4})
          for (int sx : {0, 1, 5, kSheetW - w, kSheetW - w + 3, -2}) {
            // The mask rows for the mask pass, the picture rows otherwise;
            // drawn twice, as a second draw of a cell takes its spans.
            const int sy = rop == Rop::And ? kRows : 0;
            Surface got = Noise(kViewW, kViewH, uint32_t(++seed)), want = got;
            for (int pass = 0; pass < 2; ++pass) {
              Blt(got, x, y, w, kRows, sheet, sx, sy, rop);
              Reference(want, x, y, w, kRows, sheet, sx, sy, rop);
            }
            ASSERT_EQ(FirstDifference(got, want), "") << "rop " << int(rop) << " width " << w
                                                      << " at " << x << "," << y << " from " << sx;
          }
}

TEST_P(RasterKinds, MaskedSpritesOfEveryWidthMatchTheDefinition) {
  const Surface sheet = ClassSheet(11);
  int seed = 0;
  for (int w = 1; w <= 70; ++w)
    for (int x : ColumnsFor(w))
      for (int y : {0, 1, -4, kViewH - 5})
        for (int sx : {0, 3, kSheetW - w, -3})
          // Whole, and cut at the sheet's top and bottom rows.
          for (int top : {0, -2, 3}) {
            Surface got = Noise(kViewW, kViewH, uint32_t(++seed)), want = got;
            Surface pair = got;
            for (int pass = 0; pass < 2; ++pass) {
              BltMasked(got, x, y, w, kRows, sheet, sx, kRows + top, sx, top);
              Blt(pair, x, y, w, kRows, sheet, sx, kRows + top, Rop::And);
              Blt(pair, x, y, w, kRows, sheet, sx, top, Rop::Paint);
              Reference(want, x, y, w, kRows, sheet, sx, kRows + top, Rop::And);
              Reference(want, x, y, w, kRows, sheet, sx, top, Rop::Paint);
            }
            ASSERT_EQ(FirstDifference(got, want), "")
                << "masked, width " << w << " at " << x << "," << y << " from " << sx << "," << top;
            ASSERT_EQ(FirstDifference(pair, want), "") << "two copies, width " << w << " at " << x
                                                       << "," << y << " from " << sx << "," << top;
          }
}

// One cell drawn again and again as the frame draws it: its rows worked out
// piece by piece (cut by the view's bottom, then its top), drawn whole in
// width with a row not yet known above or below the known ones, cut at its
// side, whole, in bands, and the same again with its sheet changed. A draw
// of a cell whose rows are all known, whole inside the view, takes its own
// quick way; every draw must still be the definition's pixels, in one pass
// and as the two copies.
TEST_P(RasterKinds, ACellDrawnPieceByPieceThenWholeMatchesTheDefinition) {
  struct Place {
    int x, y, top, rows;  // the cell's rows [top, top + rows) at (x, y)
  };
  const std::vector<Place> rounds[2] = {
      // The first draw, rows 0-2, then rows 0-3 whole in width (row 3 new).
      {{9, -5, 0, kRows}, {20, kViewH - 3, 0, kRows}, {30, 2, 0, 4}, {20, -5, 0, kRows}},
      // The first draw, rows 5-8, then rows 4-8 whole in width (row 4 new).
      {{9, -5, 0, kRows}, {20, -5, 0, kRows}, {30, 2, 4, kRows - 4}}};
  const Place then[] = {{40, 1, 3, kRows - 3}, {-3, 1, 0, kRows}, {30, 2, 0, kRows},
                        {31, 3, 0, kRows},     {40, 0, 0, 4},     {40, 4, 4, kRows - 4}};
  for (int w : {8, 9, 15, 16, 17, 24, 40, 57, 63, 64, 65})
    for (int sx : {0, 5, kSheetW - w}) {
      Surface sheet = ClassSheet(uint32_t(w * 31 + sx));
      Surface got = Noise(kViewW, kViewH, uint32_t(w + sx)), pair = got, want = got;
      for (int round = 0; round < 2; ++round) {
        std::vector<Place> places = rounds[round];
        places.insert(places.end(), std::begin(then), std::end(then));
        for (const Place& p : places) {
          BltMasked(got, p.x, p.y, w, p.rows, sheet, sx, kRows + p.top, sx, p.top);
          Blt(pair, p.x, p.y, w, p.rows, sheet, sx, kRows + p.top, Rop::And);
          Blt(pair, p.x, p.y, w, p.rows, sheet, sx, p.top, Rop::Paint);
          Reference(want, p.x, p.y, w, p.rows, sheet, sx, kRows + p.top, Rop::And);
          Reference(want, p.x, p.y, w, p.rows, sheet, sx, p.top, Rop::Paint);
          ASSERT_EQ(FirstDifference(got, want), "")
              << "masked, width " << w << " from " << sx << " at " << p.x << "," << p.y << " round "
              << round;
          ASSERT_EQ(FirstDifference(pair, want), "")
              << "two copies, width " << w << " from " << sx << " at " << p.x << "," << p.y
              << " round " << round;
        }
        // Then the sheet changes: a row becomes solid, another transparent,
        // a mask pixel grey; what is drawn next is the changed sheet.
        for (int i = 0; i < w; ++i) {
          sheet.Row(1)[sx + i] = Pixel(0x102030 + i);
          sheet.Row(kRows + 1)[sx + i] = kBlack;
          sheet.Row(2)[sx + i] = kBlack;
          sheet.Row(kRows + 2)[sx + i] = kWhite;
        }
        sheet.Row(kRows + 5)[sx + w / 2] = 0x808080;
      }
    }
}

TEST(RasterKinds, AKindThisProcessorLacksFallsBackToTheWidestItHas) {
  const RasterIsa best = BestRasterIsa();
  EXPECT_EQ(UseRasterIsa(RasterIsa::Plain), RasterIsa::Plain);
  EXPECT_EQ(RasterIsaInUse(), RasterIsa::Plain);
  EXPECT_EQ(UseRasterIsa(RasterIsa::Avx512), best);
  EXPECT_EQ(RasterIsaInUse(), best);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RasterKinds,
                         ::testing::Values(RasterIsa::Plain, RasterIsa::Avx2, RasterIsa::Avx512),
                         [](const ::testing::TestParamInfo<RasterIsa>& info) {
                           return Name(info.param);
                         });

}  // namespace
}  // namespace rw
