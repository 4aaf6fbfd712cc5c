// SPDX-License-Identifier: GPL-3.0-or-later
// Masked sprites drawn in one pass, and as a mask then a picture by two
// block copies (each by the spans kept for each cell of a sheet), against the
// mask-then-paint definition, pixel by pixel; and the kept spans forgotten
// whenever the sheet changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/surface.h"
#include "support/noise.h"

namespace rw {
namespace {

bool Inside(const Surface& s, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < s.Width() && y < s.Height();
}

// One pass of the definition: every pixel on its own, where both its
// destination and its source lie inside their surfaces; the source is read
// whole before anything is written.
void ReferencePass(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                   bool paint) {
  Surface detached;
  if (&dst == &src) detached = src;
  const Surface& from = &dst == &src ? detached : src;
  for (int64_t j = 0; j < h; ++j)
    for (int64_t i = 0; i < w; ++i) {
      if (!Inside(dst, x + i, y + j) || !Inside(from, sx + i, sy + j)) continue;
      Pixel& d = dst.Row(int(y + j))[x + i];
      const Pixel s = from.Row(int(sy + j))[sx + i];
      d = paint ? (d | s) : (d & s);
    }
}

void ReferenceMasked(Surface& dst, int x, int y, int w, int h, const Surface& sheet, int mx, int my,
                     int sx, int sy) {
  ReferencePass(dst, x, y, w, h, sheet, mx, my, false);
  ReferencePass(dst, x, y, w, h, sheet, sx, sy, true);
}

// The first pixel where a and b differ, for the failure message.
std::string FirstDifference(const Surface& a, const Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Row(y)[x] != b.Row(y)[x])
        return "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
               std::to_string(a.Row(y)[x]) + " != " + std::to_string(b.Row(y)[x]);
  return "";
}

using test::Noise;

// A sheet as the game's art is: cells of a sprite over its mask (the mask
// cellH rows below). Each cell is an oval, opaque (mask black) inside and
// transparent (mask white, picture black) around it, with what real art has
// too: a soft edge of grey mask pixels, black pixels in the picture, holes
// through the middle, a painted pixel over a white mask, empty rows.
Surface RealLooking(int cellW, int cellH, int cells, uint32_t seed) {
  Surface s(cellW * cells, cellH * 2);
  std::mt19937 rng(seed);
  for (int c = 0; c < cells; ++c) {
    const int rx = 1 + int(rng() % unsigned(cellW / 2 + 1));
    const int ry = 1 + int(rng() % unsigned(cellH / 2 + 1));
    for (int y = 0; y < cellH; ++y)
      for (int i = 0; i < cellW; ++i) {
        const int x = c * cellW + i;
        const double u = (i - cellW / 2.0 + 0.5) / rx, v = (y - cellH / 2.0 + 0.5) / ry;
        const double r = u * u + v * v;
        Pixel picture = kBlack, mask = kWhite;
        if (r < 0.8) {
          mask = kBlack;
          picture = (rng() % 7 == 0) ? kBlack : (rng() & kPixelBits);
          if (rng() % 23 == 0) mask = kWhite, picture = kBlack;  // a hole
        } else if (r < 1.1) {
          mask = rng() & kPixelBits;  // the soft edge
          picture = rng() & 0x3F3F3F;
        } else if (rng() % 97 == 0) {
          picture = rng() & kPixelBits;  // painted over a white mask
        }
        s.Row(y)[x] = picture;
        s.Row(y + cellH)[x] = mask;
      }
  }
  return s;
}

// Cells of a round sprite of radius 12 in the middle, fully opaque, and fully
// transparent around it: a change anywhere in a cell changes how it draws.
Surface Round(int cells, uint32_t seed) {
  Surface s(40 * cells, 80);
  std::mt19937 rng(seed);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const int u = x % 40 - 20, v = y - 20;
      const bool opaque = u * u + v * v < 144;
      s.Row(y)[x] = opaque ? (rng() & kPixelBits) | 0x010101 : kBlack;
      s.Row(y + 40)[x] = opaque ? kBlack : kWhite;
    }
  return s;
}

struct Draw {
  int x, y, w, h, mx, my, sx, sy;
};

// The game draws a sprite either way: one masked copy, or the mask anded and
// the picture painted by two block copies.
enum class Way { kMasked, kTwoCopies };
constexpr Way kWays[] = {Way::kMasked, Way::kTwoCopies};

void DrawSprite(Way way, Surface& dst, int x, int y, int w, int h, const Surface& sheet, int mx,
                int my, int sx, int sy) {
  if (way == Way::kMasked) return BltMasked(dst, x, y, w, h, sheet, mx, my, sx, sy);
  Blt(dst, x, y, w, h, sheet, mx, my, Rop::And);
  Blt(dst, x, y, w, h, sheet, sx, sy, Rop::Paint);
}

void ExpectDrawsMatchOn(Way way, int viewW, const Surface& sheet, const std::vector<Draw>& draws,
                        uint32_t seed) {
  Surface got = Noise(viewW, 61, seed), want = got;
  for (int pass = 0; pass < 2; ++pass)
    for (const Draw& d : draws) {
      DrawSprite(way, got, d.x, d.y, d.w, d.h, sheet, d.mx, d.my, d.sx, d.sy);
      ReferenceMasked(want, d.x, d.y, d.w, d.h, sheet, d.mx, d.my, d.sx, d.sy);
      const std::string diff = FirstDifference(got, want);
      ASSERT_EQ(diff, "") << "draw at " << d.x << "," << d.y << " " << d.w << "x" << d.h << " mask "
                          << d.mx << "," << d.my << " picture " << d.sx << "," << d.sy << " pass "
                          << pass << " view " << viewW
                          << (way == Way::kMasked ? " masked" : " two copies");
    }
}

// Draws each case with BltMasked and with the definition onto the same
// background, twice over (the second draw meets the kept spans); onto a view
// whose rows keep their place against 32-byte boundaries and one whose rows
// do not.
void ExpectDrawsMatch(const Surface& sheet, const std::vector<Draw>& draws, uint32_t seed) {
  for (Way way : kWays)
    for (int viewW : {96, 97}) ExpectDrawsMatchOn(way, viewW, sheet, draws, seed);
}

// Cells of every width the kernels tell apart (tiny, one to eight vectors,
// wider), at random places over the whole view and past each of its edges.
TEST(MaskedSprite, RandomPlacesOnEveryKindOfSheetMatchTheDefinition) {
  std::mt19937 rng(17);
  for (int cellW : {1, 3, 7, 8, 9, 15, 16, 17, 24, 31, 40, 41, 48, 57, 64, 65, 70, 140}) {
    const int cellH = 1 + int(rng() % 45);
    for (int kind = 0; kind < 2; ++kind) {
      const Surface sheet =
          kind == 0 ? RealLooking(cellW, cellH, 4, rng()) : Noise(cellW * 4, cellH * 2, rng());
      std::vector<Draw> draws;
      for (int k = 0; k < 40; ++k) {
        const int cell = int(rng() % 4) * cellW;
        draws.push_back(Draw{int(rng() % (97 + 2 * cellW)) - cellW,
                             int(rng() % (61 + 2 * cellH)) - cellH, cellW, cellH, cell, cellH, cell,
                             0});
      }
      SCOPED_TRACE("cell width " + std::to_string(cellW) + (kind ? " noise" : " art"));
      ExpectDrawsMatch(sheet, draws, rng());
    }
  }
}

// Every edge of the view cut through a bird, and cells partly off their
// sheet (the mask and the picture then clip differently).
TEST(MaskedSprite, EveryClippingEdgeMatchesTheDefinition) {
  const Surface sheet = RealLooking(40, 40, 5, 3);
  std::vector<Draw> draws;
  for (int x : {-45, -40, -39, -33, -32, -31, -8, -7, -1, 0, 1, 28, 50, 57, 58, 89, 90, 96, 97})
    for (int y : {-41, -39, -20, -1, 0, 10, 21, 22, 45, 60, 61})
      draws.push_back(Draw{x, y, 40, 40, 80, 40, 80, 0});
  // Cells reaching past the sheet's sides, top or bottom.
  for (int off : {-50, -39, -17, -1, 161, 170, 199})
    draws.push_back(Draw{20, 10, 40, 40, off, 40, off, 0});
  draws.push_back(Draw{20, 10, 40, 40, 0, 60, 0, 20});
  draws.push_back(Draw{20, 10, 40, 40, 0, 50, 0, -10});
  draws.push_back(Draw{20, 10, 40, 40, 40, 40, 120, 5});  // mask and picture from other cells
  draws.push_back(Draw{20, 10, 0, 40, 0, 40, 0, 0});
  draws.push_back(Draw{20, 10, 40, -3, 0, 40, 0, 0});
  ExpectDrawsMatch(sheet, draws, 5);
}

// More cells than are kept at once, each drawn again after the others have
// pushed it out: every draw is still the cell's own.
TEST(MaskedSprite, MoreCellsThanAreKeptStillDrawTheirOwn) {
  const Surface sheet = RealLooking(9, 12, 1500, 31);
  std::vector<Draw> draws;
  for (int round = 0; round < 3; ++round)
    for (int c = 0; c < 1500; c += 1 + round)
      draws.push_back(Draw{(c * 7) % 90 - 4, (c * 5) % 55 - 4, 9, 12, c * 9, 12, c * 9, 0});
  ExpectDrawsMatch(sheet, draws, 6);
}

// The frame draws a sprite band by band (16 rows at a time): the pieces
// together are the sprite drawn whole.
TEST(MaskedSprite, DrawnInBandsEqualsDrawnWhole) {
  const Surface sheet = RealLooking(40, 40, 4, 8);
  for (Way way : kWays)
    for (int y : {-30, -5, 0, 3, 17, 30}) {
      Surface whole = Noise(97, 61, 2), bands = whole;
      DrawSprite(way, whole, 30, y, 40, 40, sheet, 40, 40, 40, 0);
      for (int b0 = 0; b0 < 61; b0 += 16) {
        const int top = std::max(y, b0), bottom = std::min(y + 40, b0 + 16);
        if (bottom <= top) continue;
        DrawSprite(way, bands, 30, top, 40, bottom - top, sheet, 40, 40 + top - y, 40, top - y);
      }
      EXPECT_EQ(FirstDifference(whole, bands), "") << "at y " << y;
    }
}

// The sprite is drawn, its sheet changed in one of the ways a sheet changes,
// and drawn again: the second draw shows the changed sheet.
struct Change {
  const char* what;
  void (*change)(Surface& sheet);
};

const Change kChanges[] = {
    {"pixels written through Row",
     [](Surface& s) {
       for (int y = 0; y < 80; ++y)
         for (int x = 40; x < 80; ++x) s.Row(y)[x] = y < 40 ? 0x00FF00 : kBlack;
     }},
    {"pixels written through Data",
     [](Surface& s) {
       Pixel* p = s.Data();
       for (int y = 0; y < 80; ++y)
         for (int x = 40; x < 80; ++x) p[y * s.Width() + x] = y < 40 ? kBlack : kWhite;
     }},
    {"a block copied into it",
     [](Surface& s) { Blt(s, 40, 0, 40, 80, Round(1, 99), 0, 0, Rop::Copy); }},
    {"its mask anded with itself shifted",
     [](Surface& s) { Blt(s, 40, 40, 40, 40, s, 51, 47, Rop::And); }},
    {"a stretched picture over it",
     [](Surface& s) { StretchBlt(s, 0, 0, 160, 80, Round(4, 7), 20, 10, 80, 40); }},
    {"rectangles filled",
     [](Surface& s) {
       FillRect(s, 40, 5, 40, 10, 0x804020);
       FillRect(s, 40, 45, 40, 10, kBlack);
     }},
    {"lines drawn",
     [](Surface& s) {
       Line(s, 40, 62, 80, 62, kBlack);
       Line(s, 41, 40, 41, 80, kBlack);
     }},
    {"cleared", [](Surface& s) { s.Clear(0x203040); }},
    {"resized to its own size (black)", [](Surface& s) { s.Resize(s.Width(), s.Height()); }},
    {"resized", [](Surface& s) { s.Resize(120, 90); }},
    {"assigned from another sheet", [](Surface& s) { s = RealLooking(40, 40, 4, 1234); }},
    {"copy-assigned from another sheet",
     [](Surface& s) {
       const Surface other = RealLooking(40, 40, 4, 4321);
       s = other;
     }},
    {"swapped with another sheet",
     [](Surface& s) {
       Surface other = RealLooking(40, 40, 4, 555);
       std::swap(s, other);
     }},
};

void PrintTo(const Change& c, std::ostream* os) {
  *os << c.what;
}

class SheetChange : public ::testing::TestWithParam<Change> {};

TEST_P(SheetChange, TheNextDrawShowsTheChangedSheet) {
  for (Way way : kWays) {
    Surface sheet = Round(4, 21);
    Surface got = Noise(97, 61, 3), want = got;
    const Draw draws[] = {{10, 5, 40, 40, 40, 40, 40, 0}, {-12, 30, 40, 40, 40, 40, 40, 0}};
    for (const Draw& d : draws) {
      DrawSprite(way, got, d.x, d.y, d.w, d.h, sheet, d.mx, d.my, d.sx, d.sy);
      ReferenceMasked(want, d.x, d.y, d.w, d.h, sheet, d.mx, d.my, d.sx, d.sy);
    }
    GetParam().change(sheet);
    for (const Draw& d : draws) {
      DrawSprite(way, got, d.x + 40, d.y, d.w, d.h, sheet, d.mx, d.my, d.sx, d.sy);
      ReferenceMasked(want, d.x + 40, d.y, d.w, d.h, sheet, d.mx, d.my, d.sx, d.sy);
    }
    EXPECT_EQ(FirstDifference(got, want), "") << (way == Way::kMasked ? "masked" : "two copies");
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, SheetChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A sheet made in the place of one that is gone (the same address, very
// likely) is a sheet of its own.
TEST(MaskedSprite, ANewSheetWhereAnOldOneWasIsNotTakenForIt) {
  Surface got = Noise(97, 61, 4), want = got;
  for (uint32_t seed = 0; seed < 6; ++seed) {
    auto sheet = std::make_unique<Surface>(RealLooking(40, 40, 2, seed));
    BltMasked(got, 10 + int(seed) * 5, 5, 40, 40, *sheet, 0, 40, 0, 0);
    ReferenceMasked(want, 10 + int(seed) * 5, 5, 40, 40, *sheet, 0, 40, 0, 0);
  }
  EXPECT_EQ(FirstDifference(got, want), "");
}

// A copy of a sheet draws as the sheet, and changing one leaves the other's
// draws as they were.
TEST(MaskedSprite, ACopyAndItsOriginalKeepTheirOwnPixels) {
  Surface sheet = RealLooking(40, 40, 2, 77);
  Surface copy = sheet;
  Surface got = Noise(97, 61, 5), want = got;
  BltMasked(got, 3, 3, 40, 40, sheet, 0, 40, 0, 0);
  FillRect(copy, 0, 0, 40, 80, kBlack);  // the copy's cell now paints the view black
  BltMasked(got, 50, 3, 40, 40, copy, 0, 40, 0, 0);
  BltMasked(got, 3, 20, 40, 40, sheet, 0, 40, 0, 0);
  ReferenceMasked(want, 3, 3, 40, 40, sheet, 0, 40, 0, 0);
  ReferenceMasked(want, 50, 3, 40, 40, copy, 0, 40, 0, 0);
  ReferenceMasked(want, 3, 20, 40, 40, sheet, 0, 40, 0, 0);
  EXPECT_EQ(FirstDifference(got, want), "");
}

TEST(MaskedSprite, OntoItsOwnSheetIsTheTwoPasses) {
  Surface got = RealLooking(40, 40, 4, 12), want = got;
  BltMasked(got, 30, 10, 40, 40, got, 40, 40, 35, 20);
  ReferenceMasked(want, 30, 10, 40, 40, want, 40, 40, 35, 20);
  EXPECT_EQ(FirstDifference(got, want), "");
}

// A moved-from surface is empty, not a size without pixels.
TEST(Surface, MovedFromIsEmpty) {
  Surface a = RealLooking(40, 40, 1, 1);
  Surface b = std::move(a);
  EXPECT_TRUE(a.Empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(a.Width(), 0);
  EXPECT_EQ(b.Width(), 40);
  Surface c;
  c = std::move(b);
  EXPECT_TRUE(b.Empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(c.Height(), 80);
  BltMasked(c, 0, 0, 40, 40, b, 0, 40, 0, 0);  // drawing from it draws nothing
}

// Colours given to the drawing calls keep a surface's pixels 0x00RRGGBB,
// which a transparent sprite pixel relies on.
TEST(Surface, DrawingKeepsTheTopByteZero) {
  Surface s(8, 8);
  s.Clear(0xFF102030);
  EXPECT_EQ(GetPixel(s, 7, 7), 0x102030u);
  FillRect(s, 1, 1, 3, 3, 0xAA405060);
  EXPECT_EQ(GetPixel(s, 2, 3), 0x405060u);
  Line(s, 0, 5, 7, 5, kInvalidPixel);
  EXPECT_EQ(GetPixel(s, 3, 5), kWhite);
  Line(s, 6, 0, 6, 7, 0x01000001);
  EXPECT_EQ(GetPixel(s, 6, 2), 0x000001u);
  Line(s, 0, 0, 7, 7, 0x80000002);
  EXPECT_EQ(GetPixel(s, 3, 3), 0x000002u);
  // A transparent pixel over what every writer leaves is left alone.
  Surface sheet(1, 2);
  sheet.Row(1)[0] = kWhite;
  BltMasked(s, 2, 3, 1, 1, sheet, 0, 1, 0, 0);
  EXPECT_EQ(GetPixel(s, 2, 3), 0x405060u);
}

}  // namespace
}  // namespace rw
