// SPDX-License-Identifier: GPL-3.0-or-later
#include "decoys/decoys.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/runtime.h"

namespace rw {
namespace {

struct Spread {
  int far;
  int near;
  int drakes;  // the first `drakes` decoys are drakes, the rest hens
  int expected;
  Pixel colour;
};

class AttractionTest : public ::testing::TestWithParam<Spread> {};

// The attraction point sits at (1000, 1000); "far" decoys lie at the top
// left, "near" ones right on the point.
TEST_P(AttractionTest, ScoresTheSpread) {
  const Spread& c = GetParam();
  auto w = std::make_unique<FrmMain>();
  int n = 0;
  for (int i = 0; i < c.far + c.near; ++i, ++n) {
    DecoyRecord& d = w->Decoys[n];
    d.X = i < c.far ? 20 : 1000 - 16;
    d.Y = i < c.far ? 20 : 1000 - 16;
    d.Kind = i < c.drakes ? 0 : 32;
  }
  w->DecoyCount = static_cast<Integer>(n);
  FlockAttractionDecoys(*w, 1000, 1000);
  EXPECT_EQ(w->DecoyAttraction, c.expected);
  EXPECT_EQ(w->lblAttraction.backColor, c.colour);
  EXPECT_EQ(w->lblAttraction.width, c.expected > 0 ? c.expected : 0);
}

constexpr Pixel kGreen = Rgb(0, 255, 0), kYellow = Rgb(255, 255, 0), kRed = Rgb(255, 0, 0);
INSTANTIATE_TEST_SUITE_P(Spreads, AttractionTest,
                         ::testing::Values(Spread{0, 0, 0, 0, kRed},        // no decoys
                                           Spread{48, 0, 24, 100, kGreen},  // balanced, all far
                                           Spread{48, 0, 30, 60, kYellow},  // 30 drakes, 18 hens
                                           Spread{47, 1, 24, 92, kGreen},   // one too near
                                           Spread{10, 0, 10, 0, kRed},      // drakes only
                                           Spread{4, 0, 2, 56,
                                                  kYellow}),  // short of 48 costs points
                         [](const auto& info) {
                           const Spread& c = info.param;
                           return "Far" + std::to_string(c.far) + "Near" + std::to_string(c.near) +
                                  "Drakes" + std::to_string(c.drakes);
                         });

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<FrmMain>();
    w->ScreenState = kScreenDecoys;
    // A decoy sheet whose placement map (rows 392 on) is white everywhere.
    w->picSpritesMain.pic.Resize(640, 752);
    FillRect(w->picSpritesMain.pic, 0, 392, 640, 360, kWhite);
  }
  std::unique_ptr<FrmMain> w;
};

TEST_F(PlacementTest, MarginOfSixteenPixelsIsRefused) {
  picMain_MouseDown(*w, kButtonLeft, 0, 16, 100);
  picMain_MouseDown(*w, kButtonLeft, 0, 100, 16);
  EXPECT_EQ(w->DecoyCount, 0);
  picMain_MouseDown(*w, kButtonLeft, 0, 17, 17);
  ASSERT_EQ(w->DecoyCount, 1);
  EXPECT_EQ(w->Decoys[0].X, 1);
  EXPECT_EQ(w->Decoys[0].Y, 1);
}

TEST_F(PlacementTest, OnlyWhereTheMapIsWhite) {
  FillRect(w->picSpritesMain.pic, 0, 392 + 200, 640, 10, Rgb(254, 255, 255));
  picMain_MouseDown(*w, kButtonLeft, 0, 300, 205);
  EXPECT_EQ(w->DecoyCount, 0);
  picMain_MouseDown(*w, kButtonLeft, 0, 300, 215);
  EXPECT_EQ(w->DecoyCount, 1);
}

TEST_F(PlacementTest, FortyEightAtMost) {
  for (int i = 0; i < 49; ++i) picMain_MouseDown(*w, kButtonLeft, 0, 20 + 10 * (i % 40), 50);
  EXPECT_EQ(w->DecoyCount, 48);
  EXPECT_EQ(w->lblDecoys.caption, "0");
}

TEST_F(PlacementTest, RightButtonPicksUpTheFirstPlacedAndTakesItsKind) {
  w->SelectedDecoyKind = 32;
  picMain_MouseDown(*w, kButtonLeft, 0, 100, 100);  // hen at 84, 84
  w->SelectedDecoyKind = 0;
  picMain_MouseDown(*w, kButtonLeft, 0, 110, 110);  // drake overlapping it
  picMain_MouseDown(*w, kButtonLeft, 0, 300, 300);  // another drake
  picMain_MouseDown(*w, kButtonRight, 0, 105, 105);
  ASSERT_EQ(w->DecoyCount, 2);
  EXPECT_EQ(w->SelectedDecoyKind, 32);
  EXPECT_EQ(w->Decoys[0].X, 94);  // order kept
  EXPECT_EQ(w->Decoys[1].X, 284);
  EXPECT_EQ(w->Decoys[2].X, -32);
  EXPECT_EQ(w->lblDecoys.caption, "46");
}

TEST_F(PlacementTest, EdgeOfTheSquareIsNotInside) {
  picMain_MouseDown(*w, kButtonLeft, 0, 100, 100);  // square 84..116
  picMain_MouseDown(*w, kButtonRight, 0, 84, 100);
  picMain_MouseDown(*w, kButtonRight, 0, 116, 100);
  EXPECT_EQ(w->DecoyCount, 1);
}

// The spread on the landscape: a sheet whose decoy pictures are solid red
// (drake) and whose masks are black squares, so each decoy shows as a
// red square of its size.
class SpreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_unique<FrmMain>();
    w->picLandscape.pic.Resize(2400, 800);
    w->picLandscape.pic.Clear(Rgb(10, 20, 30));
    w->picLandscape.original = w->picLandscape.pic;
    Surface& sheet = w->picSpritesMain.pic;
    sheet.Resize(256, 700);
    sheet.Clear(kWhite);                               // masks: white = keep
    FillRect(sheet, 0, 124, 256, 64, Rgb(255, 0, 0));  // drake pictures
    FillRect(sheet, 0, 188, 256, 64, kBlack);          // drake masks
    FillRect(sheet, 0, 252, 256, 64, Rgb(0, 0, 255));  // hen pictures
    FillRect(sheet, 0, 316, 256, 64, kBlack);          // hen masks
    FillRect(sheet, 0, 580, 245, 54, kBlack);          // field pictures: nothing
    w->Season.LocationType = kLocationField;
  }
  int RedBox(int& left, int& top) {
    left = top = -1;
    int count = 0;
    const Surface& s = w->picLandscape.pic;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (GetPixel(s, x, y) == Rgb(255, 0, 0)) {
          if (left < 0) left = x, top = y;
          ++count;
        }
    return count;
  }
  std::unique_ptr<FrmMain> w;
};

TEST_F(SpreadTest, SizeAndPlaceByDepth) {
  struct Case {
    Integer x, y;
    int left, top, size;
  } cases[] = {
      {0, 0, 0, 680, 16}, {608, 300, 2280, 780, 64}, {2, 60, 8, 700, 24}, {6, 0, 22, 680, 16}};
  for (const Case& c : cases) {
    w->Decoys[0] = DecoyRecord{c.x, c.y, 0};
    w->DecoyCount = 1;
    DrawDecoysToLandscape(*w);
    int left, top;
    const int count = RedBox(left, top);
    const int visible = std::min(c.size, 800 - c.top);
    EXPECT_EQ(left, c.left) << c.x << "," << c.y;
    EXPECT_EQ(top, c.top) << c.x << "," << c.y;
    EXPECT_EQ(count, c.size * visible) << c.x << "," << c.y;
  }
}

TEST_F(SpreadTest, RepeatedVisitsNeverPileUp) {
  w->Decoys[0] = DecoyRecord{100, 30, 0};
  w->DecoyCount = 1;
  DrawDecoysToLandscape(*w);
  w->Decoys[0] = DecoyRecord{300, 30, 0};
  DrawDecoysToLandscape(*w);
  int left, top;
  EXPECT_EQ(RedBox(left, top), 16 * 16);
  EXPECT_EQ(left, CInt(300 * 3.75));
  w->DecoyCount = 0;
  DrawDecoysToLandscape(*w);
  EXPECT_EQ(RedBox(left, top), 0);
}

TEST_F(SpreadTest, NearerDecoysAreDrawnLastAndCoverFartherOnes) {
  w->Decoys[0] = DecoyRecord{100, 150, 0};   // near drake, placed first
  w->Decoys[1] = DecoyRecord{100, 140, 32};  // far hen, overlapping
  w->DecoyCount = 2;
  DrawDecoysToLandscape(*w);
  EXPECT_EQ(w->Decoys[0].Y, 140);
  EXPECT_EQ(w->Decoys[1].Y, 150);
  // Where they overlap, the near drake (red) wins.
  EXPECT_EQ(GetPixel(w->picLandscape.pic, CInt(100 * 3.75) + 2, 150 / 3 + 680 + 2), Rgb(255, 0, 0));
}

TEST_F(SpreadTest, WaterMirrorsEachDecoyBelowItsWaterline) {
  w->Season.LocationType = kLocationPothole;
  w->Decoys[0] = DecoyRecord{100, 0, 0};
  w->DecoyCount = 1;
  DrawDecoysToLandscape(*w);
  // Strips of the decoy appear below its 16 x 16 square, shifted left.
  int reflected = 0;
  for (int y = 680 + 16; y < 680 + 32; ++y)
    for (int x = 0; x < 2400; ++x)
      if (GetPixel(w->picLandscape.pic, x, y) == Rgb(255, 0, 0)) ++reflected;
  EXPECT_GT(reflected, 0);
}

// The reflection strips one by one. The landscape's every pixel names its
// own place, and the decoy's mask keeps everything and its picture adds
// nothing, so drawing a decoy changes no pixel and each copied strip shows
// where it came from and where it landed. The ripples are replayed from the
// same seed: the decoy's frame first, then one per strip.
struct StripCase {
  const char* name;
  Integer x, y;
  int size;
};

class ReflectionStrips : public ::testing::TestWithParam<StripCase> {
 protected:
  static Pixel Place(int x, int y) { return Rgb(x & 255, (x >> 8) | ((y >> 8) << 4), y & 255); }
  void SetUp() override {
    w = std::make_unique<FrmMain>();
    Surface& land = w->picLandscape.pic;
    land.Resize(2400, 900);  // tall enough for a near decoy's whole reflection
    for (int y = 0; y < land.Height(); ++y)
      for (int x = 0; x < land.Width(); ++x) land.Row(y)[x] = Place(x, y);
    w->picLandscape.original = land;
    Surface& sheet = w->picSpritesMain.pic;
    sheet.Resize(256, 700);
    sheet.Clear(kBlack);
    FillRect(sheet, 0, 188, 256, 64, kWhite);  // drake masks keep everything
    w->Season.LocationType = kLocationBigWater;
  }
  std::unique_ptr<FrmMain> w;
};

TEST_P(ReflectionStrips, EachStripLandsWhereItsRealPlaceRounds) {
  const StripCase& c = GetParam();
  const double place = c.x * 3.75;
  const int top = c.y / 3 + 680;
  const double waterLine = top + c.size / 1.5;
  bool oddRipple = false;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    w->Decoys[0] = DecoyRecord{c.x, c.y, 0};
    w->DecoyCount = 1;
    SeedRandom(seed);
    DrawDecoysToLandscape(*w);
    SeedRandom(seed);
    Rnd();  // the frame
    const Surface& land = w->picLandscape.pic;
    int strips = 0;
    for (int v = 1; v <= c.size / 2; v += 2, ++strips) {
      const int q = Floor(Rnd() * 20) - 40;
      oddRipple |= q % 2 != 0;
      const int width = c.size / 2 - v;
      const int fromX = CInt(place + c.size / 2), fromY = CInt(waterLine - v);
      const int toX = CInt(place + c.size / 2 + c.size / 2 + q), toY = CInt(waterLine + v);
      // The row below the waterline differs from the plain landscape
      // exactly along the strip, which holds the row above.
      int first = -1, last = -1;
      for (int x = 0; x < land.Width(); ++x)
        if (GetPixel(land, x, toY) != Place(x, toY)) {
          if (first < 0) first = x;
          last = x;
        }
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", v " << v << ", q " << q);
      ASSERT_EQ(first, toX);
      ASSERT_EQ(last - first + 1, width);
      for (int i = 0; i < width; ++i)
        EXPECT_EQ(GetPixel(land, toX + i, toY), Place(fromX + i, fromY));
    }
    EXPECT_EQ(strips, c.size == 16 ? 4 : 16);
  }
  // The half-pixel places only go wrong with an odd ripple; the seeds hold some.
  EXPECT_TRUE(oddRipple);
}

INSTANTIATE_TEST_SUITE_P(Places, ReflectionStrips,
                         ::testing::Values(StripCase{"Size16OnAWholePixel", 104, 0, 16},
                                           StripCase{"Size16OnAHalfPixel", 102, 0, 16},
                                           StripCase{"Size16OnAQuarterPixel", 103, 30, 16},
                                           StripCase{"Size64OnAHalfPixelRoundingUp", 106, 219, 64},
                                           StripCase{"Size64OnAHalfPixelRoundingDown", 110, 300,
                                                     64}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
