// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/surface.h"
#include "param_name.h"

namespace rw {
namespace {

// A surface whose every pixel differs from its neighbours', so a pixel taken
// from the wrong place shows.
Surface Pattern(int w, int h, uint32_t seed) {
  Surface s(w, h);
  // The same seed gives the same pixels on every run, so a failing case can be repeated from the
  // numbers in its message.
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = rng() & 0xFFFFFF;
  return s;
}

bool Inside(const Surface& s, int x, int y) {
  return x >= 0 && y >= 0 && x < s.Width() && y < s.Height();
}

// The definition: each pixel of the block is done on its own, and only where
// both its destination and its source lie inside their surfaces.
void ReferenceBlt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                  Rop rop) {
  const Surface from = src;  // the whole source is read before anything is written
  // Only the steps that land on the destination can draw (this keeps huge
  // sizes quick without changing the definition).
  const int64_t i0 = std::max<int64_t>(0, -int64_t(x)),
                i1 = std::min<int64_t>(w, dst.Width() - int64_t(x));
  // For y -20 and h 40 on 48 rows, j runs from 20 to min(40, 68) = 40. The sums are done in 64
  // bits because an offset like -0x7FFFFFFF would overflow an int once the surface's size is
  // added. A negative size puts the end below the start, and the loop does nothing.
  const int64_t j0 = std::max<int64_t>(0, -int64_t(y)),
                j1 = std::min<int64_t>(h, dst.Height() - int64_t(y));
  for (int64_t j = j0; j < j1; ++j)
    for (int64_t i = i0; i < i1; ++i) {
      // A pixel without a source is left as it was. Treating it as black would make no difference
      // to Paint but would wipe the destination under Copy and And.
      if (!Inside(from, int(sx + i), int(sy + j))) continue;
      Pixel& d = dst.Row(int(y + j))[x + i];
      Pixel s = from.Row(int(sy + j))[sx + i];
      d = rop == Rop::Copy ? s : rop == Rop::And ? (d & s) : (d | s);
    }
}

bool Same(const Surface& a, const Surface& b) {
  // The sizes are compared first because the loops use a's bounds to index b.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Row(y)[x] != b.Row(y)[x]) return false;
  return true;
}

TEST(Surface, ResizeMakesBlackAndClearFills) {
  Surface s(3, 2);
  s.Clear(0x123456);
  EXPECT_EQ(GetPixel(s, 2, 1), 0x123456u);
  // The surface was filled with a colour just before, so any old pixel kept through the resize
  // would show against the expected black.
  s.Resize(4, 5);
  EXPECT_EQ(s.Width(), 4);
  EXPECT_EQ(s.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(s, x, y), kBlack);
  // A negative width counts as zero, and the surface becomes empty although the height is
  // positive.
  s.Resize(-1, 5);
  EXPECT_TRUE(s.Empty());
  EXPECT_EQ(s.Width(), 0);
}

TEST(Surface, ColorRefIsSwapped) {
  // A Windows COLORREF holds red in its lowest byte, so 0x0000FF is red there. Pure red and pure
  // blue show whether the two bytes change places.
  EXPECT_EQ(FromColorRef(0x0000FF), Rgb(255, 0, 0));
  EXPECT_EQ(FromColorRef(0xFF0000), Rgb(0, 0, 255));
}

struct BltCase {
  const char* what;
  int x, y, w, h, sx, sy;
};

// Destination 64 x 48, source 80 x 40.
const BltCase kBltCases[] = {
    {"inside both", 5, 6, 20, 10, 3, 4},
    {"whole source row wider than destination", 0, 0, 80, 40, 0, 0},
    {"tiny 1 x 40 streak", 10, 0, 1, 40, 36, 0},
    {"tiny 2 x 2", 63, 47, 2, 2, 0, 0},
    {"source x -70, the first shell frame", 20, 5, 70, 30, -70, 0},
    {"source x -20: the right part only", 10, 5, 40, 10, -20, 2},
    {"source past the right edge", 0, 0, 30, 10, 70, 0},
    {"source past the bottom", 0, 0, 10, 30, 0, 25},
    {"negative source y", 0, 10, 10, 30, 0, -15},
    {"destination off the left", -15, 3, 40, 10, 0, 0},
    {"destination off the top and left", -30, -20, 50, 40, 10, 5},
    {"destination off the right and bottom", 50, 40, 40, 40, 0, 0},
    {"destination entirely right", 64, 0, 10, 10, 0, 0},
    {"destination entirely below", 0, 48, 10, 10, 0, 0},
    {"destination entirely left", -10, 0, 10, 10, 0, 0},
    {"source entirely left", 0, 0, 10, 10, -10, 0},
    {"both clipped at once", -5, -5, 100, 100, -7, -3},
    {"zero width", 5, 5, 0, 10, 0, 0},
    {"zero height", 5, 5, 10, 0, 0, 0},
    {"negative width", 30, 5, -10, 10, 20, 0},
    {"negative height", 5, 30, 10, -10, 0, 20},
    {"huge size", 0, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0},
    {"huge offsets", -0x7FFFFFFF, 0, 0x7FFFFFFF, 10, 0, 0},
};

class BltTest : public ::testing::TestWithParam<BltCase> {};

TEST_P(BltTest, MatchesThePerPixelDefinitionForEveryRop) {
  const BltCase& c = GetParam();
  const Surface src = Pattern(80, 40, 7);
  for (Rop rop : {Rop::Copy, Rop::And, Rop::Paint}) {
    // Both surfaces start as equal copies, made afresh for each operation. A pixel wrongly written
    // outside the clipped block therefore shows as well as one missed inside it.
    Surface got = Pattern(64, 48, 1), want = got;
    Blt(got, c.x, c.y, c.w, c.h, src, c.sx, c.sy, rop);
    ReferenceBlt(want, c.x, c.y, c.w, c.h, src, c.sx, c.sy, rop);
    EXPECT_TRUE(Same(got, want)) << c.what << ", rop " << int(rop);
  }
}

INSTANTIATE_TEST_SUITE_P(Clipping, BltTest, ::testing::ValuesIn(kBltCases),
                         [](const auto& info) { return ParamName(info.param.what); });

TEST(Blt, ShellFrameAtMinus70CopiesOnlyTheSheetPart) {
  // The 70 x 62 cell at x -70 lies wholly left of the sheet: nothing drawn.
  Surface sheet = Pattern(200, 62, 3);
  Surface view(640, 360);
  view.Clear(0x0000FF);
  Blt(view, 300, 200, 70, 62, sheet, -70, 0, Rop::Copy);
  for (int y = 0; y < view.Height(); ++y)
    for (int x = 0; x < view.Width(); ++x) ASSERT_EQ(view.Row(y)[x], 0x0000FFu);
  // At x -30 the 40 columns that exist land 30 pixels in.
  Blt(view, 300, 200, 70, 62, sheet, -30, 0, Rop::Copy);
  // The block starts at column 300 and its first 30 columns have no source, so sheet column 0
  // lands on 330 and column 39 on 369. Columns 329 and 370 must keep the background.
  EXPECT_EQ(GetPixel(view, 329, 200), 0x0000FFu);
  EXPECT_EQ(GetPixel(view, 330, 200), GetPixel(sheet, 0, 0));
  EXPECT_EQ(GetPixel(view, 369, 261), GetPixel(sheet, 39, 61));
  EXPECT_EQ(GetPixel(view, 370, 200), 0x0000FFu);
}

TEST(Blt, RandomBlocksMatchTheDefinition) {
  std::mt19937 rng(42);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const Surface src = Pattern(50, 30, 9);
  for (int n = 0; n < 2000; ++n) {
    // The ranges reach past every edge of the 64 x 40 destination and include zero and negative
    // sizes, so many blocks are partly or wholly cut away.
    const int x = pick(-60, 70), y = pick(-40, 50), w = pick(-5, 90), h = pick(-5, 60);
    const int sx = pick(-60, 60), sy = pick(-40, 40);
    // The cast counts on Copy, And and Paint having the values 0 to 2; a reordered or longer
    // enumeration needs this range changed too.
    const Rop rop = static_cast<Rop>(pick(0, 2));
    Surface got = Pattern(64, 40, n), want = got;
    Blt(got, x, y, w, h, src, sx, sy, rop);
    ReferenceBlt(want, x, y, w, h, src, sx, sy, rop);
    ASSERT_TRUE(Same(got, want)) << x << "," << y << " " << w << "x" << h << " from " << sx << ","
                                 << sy << " rop " << int(rop);
  }
}

// Every row width the kernels tell apart at every place of the destination
// against its 32-byte boundaries, on a destination whose rows keep that
// place from row to row (64 wide) and one whose rows do not (61 wide).
TEST(Blt, EveryWidthAtEveryAlignmentMatchesTheDefinition) {
  const Surface src = Pattern(90, 12, 4);
  for (int dstW : {64, 61})
    for (int w = 1; w <= 80; ++w)
      for (int x = 0; x < 9; ++x)
        for (Rop rop : {Rop::Copy, Rop::And, Rop::Paint}) {
          // The surfaces are 88 and 85 columns wide. Width 80 at x 8 ends exactly at the edge of
          // the first and loses three columns on the second. As x stays below 9, w * 9 + x gives
          // every pair of width and place its own seed.
          Surface got = Pattern(dstW + 24, 10, w * 9 + x), want = got;
          Blt(got, x, 1, w, 7, src, 3, 2, rop);
          ReferenceBlt(want, x, 1, w, 7, src, 3, 2, rop);
          ASSERT_TRUE(Same(got, want))
              << "width " << w << " at " << x << " rop " << int(rop) << " onto " << dstW + 24;
        }
}

TEST(Blt, OntoItselfReadsTheSourceBeforeWriting) {
  // Overlapping moves in every direction, as a scroll of a surface onto
  // itself would do.
  const int moves[][2] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {5, 7}, {-4, -6}, {12, -1}};
  for (auto [mx, my] : moves) {
    for (Rop rop : {Rop::Copy, Rop::And, Rop::Paint}) {
      Surface got = Pattern(40, 30, 5), want = got;
      // The same surface is source and destination. For the move by 3, columns 4 to 33 go to 7 to
      // 36: a plain left-to-right copy would overwrite column 7 before reading it for column 10.
      Blt(got, 4 + mx, 4 + my, 30, 20, got, 4, 4, rop);
      // Passing the same surface twice is fine here, since ReferenceBlt copies its source before
      // it writes.
      ReferenceBlt(want, 4 + mx, 4 + my, 30, 20, want, 4, 4, rop);
      EXPECT_TRUE(Same(got, want)) << mx << "," << my << " rop " << int(rop);
    }
  }
}

// The sprite sheet of the tests: mask cells are black where the sprite is
// and white elsewhere, picture cells black outside the sprite.
Surface SpriteSheet(int cell, int cells) {
  Surface sheet(cell * cells, cell * 2);
  std::mt19937 rng(11);
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < sheet.Width(); ++x) {
      // About two pixels in three are opaque. The picture and the mask must take the same
      // decision: And with black clears the background for the colour that Paint adds, while white
      // followed by black leaves the background as it was.
      const bool opaque = rng() % 3 != 0;
      sheet.Row(y)[x] = opaque ? (rng() & 0xFFFFFF) : kBlack;
      sheet.Row(y + cell)[x] = opaque ? kBlack : kWhite;
    }
  return sheet;
}

TEST(BltMasked, EqualsTheMaskThenPaintPair) {
  const Surface sheet = SpriteSheet(40, 4);  // 160 x 80: pictures at y 0, masks at y 40
  std::mt19937 rng(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 2000; ++n) {
    const int w = pick(-2, 60), h = pick(-2, 60);
    const int x = pick(-60, 120), y = pick(-60, 100);
    // Mostly the same cell for both; now and then cells clipped differently
    // by the sheet (a mask near the bottom edge, a picture off the left).
    const int cx = pick(-50, 170), cy = pick(-10, 10);
    // Every fifth round picks the mask's column on its own and every seventh its row, so mask and
    // picture can be cut by different edges of the sheet. Some pixels then get only the And or
    // only the Paint.
    const int mx = n % 5 == 0 ? pick(-50, 170) : cx, my = n % 7 == 0 ? pick(30, 90) : cy + 40;
    Surface got = Pattern(100, 80, n), want = got;
    BltMasked(got, x, y, w, h, sheet, mx, my, cx, cy);
    // The mask has to come first. Painting before it would let the black mask pixels wipe out the
    // sprite just drawn.
    Blt(want, x, y, w, h, sheet, mx, my, Rop::And);
    Blt(want, x, y, w, h, sheet, cx, cy, Rop::Paint);
    ASSERT_TRUE(Same(got, want)) << x << "," << y << " " << w << "x" << h << " mask " << mx << ","
                                 << my << " picture " << cx << "," << cy;
  }
}

TEST(BltMasked, OntoTheSheetItselfEqualsThePair) {
  Surface got = SpriteSheet(20, 6), want = got;
  // On this 120 x 40 sheet the destination covers columns 10 to 29 and rows 5 to 24, overlapping
  // both the mask at (0, 20) and the picture at (5, 0). The first copy of the pair therefore
  // alters picture pixels that the second one reads, and the single call must give that same
  // result.
  BltMasked(got, 10, 5, 20, 20, got, 0, 20, 5, 0);
  Blt(want, 10, 5, 20, 20, want, 0, 20, Rop::And);
  Blt(want, 10, 5, 20, 20, want, 5, 0, Rop::Paint);
  EXPECT_TRUE(Same(got, want));
}

TEST(BltMasked, TransparentPixelsKeepTheBackground) {
  Surface sheet(2, 2);
  sheet.Row(0)[0] = 0xFF0000;  // opaque red
  sheet.Row(0)[1] = kBlack;    // transparent
  sheet.Row(1)[0] = kBlack;
  sheet.Row(1)[1] = kWhite;
  Surface view(4, 1);
  view.Clear(0x00FF00);
  BltMasked(view, 1, 0, 2, 1, sheet, 0, 1, 0, 0);
  // Column 0 lies outside the block. Column 1 is green cleared by black and then painted red;
  // column 2 is green kept by white and painted with black, which adds nothing.
  EXPECT_EQ(GetPixel(view, 0, 0), 0x00FF00u);
  EXPECT_EQ(GetPixel(view, 1, 0), 0xFF0000u);
  EXPECT_EQ(GetPixel(view, 2, 0), 0x00FF00u);
}

// The bird sheet: 42 x 4 cells of 40 x 40, each cell one colour of its own.
Surface BirdSheet() {
  Surface s(1680, 160);
  // The red and green parts hold the cell's column and row, so a pixel's colour tells which cell
  // it was taken from.
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 1680; ++x) s.Row(y)[x] = Rgb(x / 40, y / 40, 200);
  return s;
}

class StretchSheet : public ::testing::TestWithParam<int> {};

TEST_P(StretchSheet, CellsLandAtTheirPositionsTimesTheScale) {
  const int scale = GetParam();
  const Surface sheet = BirdSheet();
  Surface out(1680, 160);
  // No cell has this colour, so it marks the pixels that the stretch must leave alone.
  out.Clear(0xABCDEF);
  // Both sizes are multiples of 40, so the division is exact and each cell becomes scale x scale
  // pixels. At 41 the result is 1722 x 164, and whatever passes the 1680 x 160 surface is cut off.
  const int w = 1680 * scale / 40, h = 160 * scale / 40;
  StretchBlt(out, 0, 0, w, h, sheet, 0, 0, 1680, 160);
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 1680; ++x) {
      const Pixel want = (x < w && y < h) ? Rgb(x / scale, y / scale, 200) : 0xABCDEF;
      ASSERT_EQ(out.Row(y)[x], want) << "scale " << scale << "/40 at " << x << "," << y;
    }
}

// 2/40: 84 x 8 with 2 x 2 cells; 20/40 half size; 40/40 a plain copy; 41/40
// cut at the surface's edges.
INSTANTIATE_TEST_SUITE_P(BirdScales, StretchSheet, ::testing::Values(2, 3, 7, 20, 39, 40, 41),
                         [](const auto& info) {
                           return "Scale" + std::to_string(info.param) + "Of40";
                         });

TEST(StretchBlt, ShrinkingDropsAndEnlargingRepeatsWholeColumns) {
  Surface src(4, 1);
  // The values start at 1 so that 0 can only mean a pixel that was not drawn.
  for (int i = 0; i < 4; ++i) src.Row(0)[i] = Pixel(i + 1);
  Surface out(8, 1);
  StretchBlt(out, 0, 0, 8, 1, src, 0, 0, 4, 1);
  const Pixel doubled[] = {1, 1, 2, 2, 3, 3, 4, 4};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(GetPixel(out, i, 0), doubled[i]) << i;
  out.Clear();
  // Column i takes source column i * 4 / 2, that is 0 and 2, so the values 2 and 4 are dropped and
  // not blended in.
  StretchBlt(out, 0, 0, 2, 1, src, 0, 0, 4, 1);
  EXPECT_EQ(GetPixel(out, 0, 0), 1u);
  EXPECT_EQ(GetPixel(out, 1, 0), 3u);
  EXPECT_EQ(GetPixel(out, 2, 0), 0u);
  out.Clear();
  // Here i * 4 / 5 rounds down to 0, 0, 1, 2, 3.
  StretchBlt(out, 0, 0, 5, 1, src, 0, 0, 4, 1);  // 4 -> 5: the first column twice
  const Pixel five[] = {1, 1, 2, 3, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetPixel(out, i, 0), five[i]) << i;
}

TEST(StretchBlt, RandomRectanglesFollowTheMapping) {
  const Surface src = Pattern(60, 50, 21);
  std::mt19937 rng(8);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int n = 0; n < 500; ++n) {
    const int x = pick(-40, 60), y = pick(-40, 50), w = pick(-3, 120), h = pick(-3, 90);
    const int sx = pick(-20, 60), sy = pick(-20, 50), sw = pick(-3, 80), sh = pick(-3, 70);
    Surface got = Pattern(64, 48, n), want = got;
    StretchBlt(got, x, y, w, h, src, sx, sy, sw, sh);
    // All four sizes must be positive for anything to be drawn; otherwise want stays equal to the
    // untouched start.
    if (w > 0 && h > 0 && sw > 0 && sh > 0) {
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
          // The source place is worked out from the whole block and not from its visible part.
          // With x -10, w 120 and sw 80 the first visible column is i = 10, which takes source
          // column sx + 6. The product is formed in 64 bits before the division.
          const int u = sx + int(int64_t(i) * sw / w), v = sy + int(int64_t(j) * sh / h);
          if (Inside(want, x + i, y + j) && Inside(src, u, v))
            want.Row(y + j)[x + i] = src.Row(v)[u];
        }
    }
    ASSERT_TRUE(Same(got, want)) << x << "," << y << " " << w << "x" << h << " from " << sx << ","
                                 << sy << " " << sw << "x" << sh;
  }
}

TEST(StretchBlt, NegativeOrZeroSizesDrawNothing) {
  const Surface src = Pattern(10, 10, 2);
  // Each row holds the destination's width and height, then the source's. The Windows function of
  // this name mirrors the image when the signs differ, whereas here the result must be unchanged.
  const int sizes[][4] = {{-5, 5, 10, 10}, {5, -5, 10, 10}, {5, 5, -10, 10},
                          {5, 5, 10, -10}, {0, 5, 10, 10},  {5, 5, 10, 0}};
  for (auto& s : sizes) {
    Surface out = Pattern(10, 10, 4), before = out;
    StretchBlt(out, 2, 2, s[0], s[1], src, 0, 0, s[2], s[3]);
    EXPECT_TRUE(Same(out, before)) << s[0] << " " << s[1] << " " << s[2] << " " << s[3];
  }
}

TEST(GetPixel, OutsideIsInvalid) {
  Surface s(3, 2);
  s.Clear(0x112233);
  // Columns run from 0 to 2 and rows from 0 to 1, so 3 and 2 are the first places outside. The
  // check below takes the last pixel inside.
  const int points[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-100000, 5}, {2, 99999}};
  for (auto& p : points) EXPECT_EQ(GetPixel(s, p[0], p[1]), kInvalidPixel);
  EXPECT_EQ(GetPixel(s, 2, 1), 0x112233u);
  EXPECT_EQ(GetPixel(Surface(), 0, 0), kInvalidPixel);
}

TEST(FillRect, IsClipped) {
  Surface got(10, 8), want(10, 8);
  FillRect(got, -3, 5, 6, 10, 0xFF);
  // Of columns -3 to 2 and rows 5 to 14, only columns 0 to 2 and rows 5 to 7 lie on the surface.
  for (int y = 5; y < 8; ++y)
    for (int x = 0; x < 3; ++x) want.Row(y)[x] = 0xFF;
  EXPECT_TRUE(Same(got, want));
  FillRect(got, 2, 2, 0, 3, 0xEE);
  FillRect(got, 2, 2, -3, 3, 0xEE);
  EXPECT_TRUE(Same(got, want));
}

// Lists the places row by row, not in drawing order. The size of the list is the number of pixels
// drawn only if the surface held none of this colour beforehand.
std::vector<std::pair<int, int>> Drawn(const Surface& s, Pixel colour) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Row(y)[x] == colour) out.emplace_back(x, y);
  return out;
}

struct LineCase {
  int x1, y1, x2, y2;
};

// The set covers flat, upright, diagonal, shallow and steep lines, several of them in both
// directions. Both ends must lie within 50 x 50 and differ, because the test reads the start and
// end pixels and counts everything drawn.
const LineCase kLines[] = {
    {10, 10, 20, 10}, {20, 10, 10, 10}, {10, 10, 10, 25}, {10, 25, 10, 10}, {0, 0, 30, 30},
    {30, 30, 0, 0},   {5, 40, 45, 3},   {3, 7, 9, 44},    {44, 9, 7, 3},    {2, 2, 3, 3},
    {20, 20, 21, 20}, {8, 30, 40, 31},  {8, 31, 40, 30},  {17, 5, 18, 45},  {0, 49, 49, 0},
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, StepsOnePixelAtATimeAndLeavesTheEndPoint) {
  const LineCase& c = GetParam();
  Surface s(50, 50);
  Line(s, c.x1, c.y1, c.x2, c.y2, kWhite);
  const auto px = Drawn(s, kWhite);
  const int dx = std::abs(c.x2 - c.x1), dy = std::abs(c.y2 - c.y1);
  // A line takes one pixel per step of its longer side without the end point: from (5, 40) to (45,
  // 3) that is max(40, 37) = 40 pixels.
  EXPECT_EQ(static_cast<int>(px.size()), std::max(dx, dy));
  EXPECT_EQ(GetPixel(s, c.x1, c.y1), kWhite) << "start point drawn";
  EXPECT_EQ(GetPixel(s, c.x2, c.y2), kBlack) << "end point left out";
  // Every pixel is the nearest one to the ideal line along the major axis.
  for (auto [x, y] : px) {
    if (dx >= dy) {
      // On the line from (8, 30) to (40, 31) the ideal height at x 24 is 30 + 16 / 32 = 30.5. The
      // inclusive limit of 0.5 accepts either row, so this check does not settle which way a tie
      // goes.
      const double ideal = c.y1 + double(c.y2 - c.y1) * (x - c.x1) / (c.x2 - c.x1);
      EXPECT_LE(std::abs(y - ideal), 0.5) << x << "," << y;
    } else {
      const double ideal = c.x1 + double(c.x2 - c.x1) * (y - c.y1) / (c.y2 - c.y1);
      EXPECT_LE(std::abs(x - ideal), 0.5) << x << "," << y;
    }
  }
}

TEST_P(LineTest, ClippedLineIsTheVisiblePartOfTheWholeLine) {
  // The same line drawn on a large surface and on a small window into it.
  const LineCase& c = GetParam();
  Surface big(50, 50);
  Line(big, c.x1, c.y1, c.x2, c.y2, kWhite);
  // Each window is x, y, width and height within the large surface.
  const int windows[][4] = {{0, 0, 25, 25}, {20, 15, 12, 30}, {33, 0, 17, 50}, {5, 38, 40, 12}};
  for (auto& w : windows) {
    Surface small(w[2], w[3]);
    // Moving both ends by the window's corner keeps the line's slope and its steps. Clipping must
    // not restart the line at the window's edge, as the rounding would then change which pixels
    // are hit.
    Line(small, c.x1 - w[0], c.y1 - w[1], c.x2 - w[0], c.y2 - w[1], kWhite);
    for (int y = 0; y < w[3]; ++y)
      for (int x = 0; x < w[2]; ++x)
        ASSERT_EQ(small.Row(y)[x], big.Row(y + w[1])[x + w[0]])
            << "window " << w[0] << "," << w[1] << " at " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTest, ::testing::ValuesIn(kLines), [](const auto& info) {
  const LineCase& c = info.param;
  // The coordinates go into the name as they are, so a negative one would bring in a minus sign,
  // which GoogleTest does not allow there.
  return "From" + std::to_string(c.x1) + "_" + std::to_string(c.y1) + "To" + std::to_string(c.x2) +
         "_" + std::to_string(c.y2);
});

TEST(Line, ZeroLengthAndFarAwayLinesDrawNothing) {
  Surface s(20, 20);
  // Start and end are the same point, and as the end is left out nothing remains to draw.
  Line(s, 5, 5, 5, 5, kWhite);
  Line(s, -100, -100, -50, -10, kWhite);
  Line(s, 30, 0, 60, 19, kWhite);
  Line(s, 0, -1, 19, -1, kWhite);
  EXPECT_TRUE(Drawn(s, kWhite).empty());
}

TEST(Line, HugeCoordinatesAreClippedWithoutWalkingThem) {
  Surface s(20, 20);
  // The distance of 4000000000 does not fit in a 32-bit int, so the clipping needs wider
  // arithmetic. Just the 20 columns of the surface may be drawn.
  Line(s, -2000000000, 10, 2000000000, 10, kWhite);
  EXPECT_EQ(Drawn(s, kWhite).size(), 20u);
  s.Clear();
  Line(s, -2000000000, -2000000000, 2000000000, 2000000000, kWhite);
  EXPECT_EQ(Drawn(s, kWhite).size(), 20u);  // the diagonal
  // The count alone would also accept 20 pixels in wrong places, so each one on the diagonal is
  // checked.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GetPixel(s, i, i), kWhite);
}

TEST(Line, GaugeBarAndLeaderPixels) {
  // The range gauge bar of length 48 from x 347: columns 347..393, then the
  // leader from the text down to the pointer.
  Surface view(640, 360);
  // The end at 346 + 48 = 394 is left out, so the bar covers 47 columns.
  Line(view, 347, 350, 346 + 48, 350, Rgb(255, 0, 0));
  EXPECT_EQ(GetPixel(view, 346, 350), kBlack);
  EXPECT_EQ(GetPixel(view, 347, 350), Rgb(255, 0, 0));
  EXPECT_EQ(GetPixel(view, 393, 350), Rgb(255, 0, 0));
  EXPECT_EQ(GetPixel(view, 394, 350), kBlack);
  // Drawn upwards, the line leaves out its upper end: row 121 is the last one set.
  Line(view, 270, 170, 270, 120, kWhite);  // upwards
  EXPECT_EQ(GetPixel(view, 270, 170), kWhite);
  EXPECT_EQ(GetPixel(view, 270, 121), kWhite);
  EXPECT_EQ(GetPixel(view, 270, 120), kBlack);
}

}  // namespace
}  // namespace rw
