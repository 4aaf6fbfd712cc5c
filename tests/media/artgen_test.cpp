// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sprite sheets, landscapes and the embedded alpha picture:
// every file the game reads is there at its size, every masked cell obeys
// the mask rule (SRCAND then SRCPAINT shows exactly the figure), the font
// masks outline their glyphs by one pixel, and decoys can only be placed on
// open water or field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/bmp.h"

namespace {

using rw::test::Bmp;
using rw::test::ReadBmp;

std::string Art(const std::string& name) {
  return std::string(REEDWING_GAME_DIR) + "/art/" + name;
}
std::string Terrain(const std::string& name) {
  return std::string(REEDWING_MEDIA_DIR) + "/terrain/" + name;
}
// The alpha picture is built beside the game folder and embedded in the program.
std::string AlphaFile() {
  return std::string(REEDWING_GAME_DIR) + "/../generated/alpha.bmp";
}

// A masked cell: the picture at (px, py), its mask at (mx, my), w x h.
struct Cell {
  int px, py, mx, my, w, h;
};

// Checks the mask rule over a cell; returns how many figure pixels it has.
int CheckCell(const Bmp& sheet, const Cell& c, const std::string& what) {
  int figure = 0;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      uint32_t m = sheet.at(c.mx + x, c.my + y);
      uint32_t p = sheet.at(c.px + x, c.py + y);
      if (m != 0x000000 && m != 0xFFFFFF) {
        ADD_FAILURE() << what << ": mask pixel " << std::hex << m << " at " << std::dec << c.mx + x
                      << "," << c.my + y << " is neither black nor white";
        return figure;
      }
      if (m == 0xFFFFFF && p != 0) {
        ADD_FAILURE() << what << ": picture not black outside the figure at " << c.px + x << ","
                      << c.py + y;
        return figure;
      }
      if (m == 0) ++figure;
    }
  return figure;
}

TEST(ArtgenTest, EveryFileHasItsSize) {
  struct Want {
    std::string path;
    int w, h;
  };
  std::vector<Want> files;
  for (int s = 1; s <= 13; ++s)
    files.push_back({Art("da" + std::to_string(s) + ".bmp"), 1680, 160});
  for (int g = 1; g <= 3; ++g) files.push_back({Art("g" + std::to_string(g) + ".bmp"), 600, 880});
  for (int loc = 2; loc <= 4; ++loc)
    for (int c = 0; c <= 2; ++c)
      files.push_back({Art("d" + std::to_string(loc) + std::to_string(c) + ".bmp"), 640, 752});
  files.push_back({Art("dm.bmp"), 600, 206});
  files.push_back({AlphaFile(), 520, 404});
  for (int loc = 1; loc <= 4; ++loc)
    for (int b = 1; b <= 4; ++b)
      for (int c = 0; c <= 2; ++c)
        files.push_back(
            {Terrain("l" + std::to_string(loc) + std::to_string(b) + std::to_string(c) + ".bmp"),
             2400, 800});
  files.push_back({Terrain("a1.bmp"), 2400, 800});
  files.push_back({Terrain("a2.bmp"), 2400, 800});
  for (const Want& f : files) {
    Bmp b = ReadBmp(f.path);
    EXPECT_EQ(b.w, f.w) << f.path;
    EXPECT_EQ(b.h, f.h) << f.path;
  }
}

TEST(ArtgenTest, BirdSheetsHoldEveryPoseWithMasks) {
  for (int s = 1; s <= 13; ++s) {
    Bmp b = ReadBmp(Art("da" + std::to_string(s) + ".bmp"));
    ASSERT_EQ(b.w, 1680);
    for (int sex : {0, 40})
      for (int pose = 0; pose <= 10; ++pose)
        for (int wing = 0; wing < (pose == 10 ? 1 : 4); ++wing) {
          int x = pose * 160 + wing * 40;
          std::string what = "da" + std::to_string(s) + " sex " + std::to_string(sex) + " pose " +
                             std::to_string(pose) + " wing " + std::to_string(wing);
          int figure = CheckCell(b, {x, sex, x, sex + 80, 40, 40}, what);
          // Even the smallest teal seen edge-on covers a good part of its cell.
          EXPECT_GT(figure, 60) << what;
        }
  }
}

TEST(ArtgenTest, DrakesAndHensDifferWhereTheFieldGuideSaysSo) {
  // Black duck (2) and the geese (12, 13) look alike in both sexes; every
  // other species has its own drake and hen plumage.
  for (int s : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
    Bmp b = ReadBmp(Art("da" + std::to_string(s) + ".bmp"));
    ASSERT_EQ(b.w, 1680);
    // Mean colour difference over the pixels where both show a bird.
    long diff = 0, both = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 160; ++x) {
        if (b.at(x, y + 80) != 0 || b.at(x, y + 120) != 0) continue;
        uint32_t d = b.at(x, y), h = b.at(x, y + 40);
        for (int sh = 0; sh <= 16; sh += 8)
          diff += std::abs(int((d >> sh) & 255) - int((h >> sh) & 255));
        ++both;
      }
    ASSERT_GT(both, 0);
    EXPECT_GT(diff / (3 * both), 14) << "species " << s;
  }
}

TEST(ArtgenTest, GunSheetCellsAreWhereTheHuntReadsThem) {
  std::vector<std::pair<std::string, Cell>> cells;
  // Eight shell frames: the over-and-under's second shell is drawn from
  // x 490 in its last frame (a black box if that cell were left empty).
  for (int f = 0; f < 8; ++f)
    cells.push_back({"shell " + std::to_string(f), {70 * f, 0, 70 * f, 62, 70, 62}});
  cells.push_back({"gun", {256, 124, 396, 124, 140, 180}});
  for (int k : {0, 32})
    for (int f = 0; f < 4; ++f)
      cells.push_back({"decoy " + std::to_string(k) + "/" + std::to_string(f),
                       {64 * f, 124 + 4 * k, 64 * f, 188 + 4 * k, 64, 64}});
  for (int p = 0; p < 6; ++p)
    cells.push_back({"retriever " + std::to_string(p), {100 * p, 380, 100 * p, 480, 100, 100}});
  for (int r = 0; r < 7; ++r)
    cells.push_back({"field " + std::to_string(r), {35 * r, 580, 35 * r, 634, 35, 54}});
  cells.push_back({"pump", {256, 700, 396, 700, 140, 180}});
  for (int g = 1; g <= 3; ++g) {
    Bmp b = ReadBmp(Art("g" + std::to_string(g) + ".bmp"));
    ASSERT_EQ(b.w, 600);
    for (auto& [name, c] : cells) {
      const int figure = CheckCell(b, c, "g" + std::to_string(g) + " " + name);
      EXPECT_GT(figure, 20) << name;
      // A shell is a small thing tumbling in its cell, not the whole cell.
      if (name.rfind("shell", 0) == 0) {
        EXPECT_LT(figure, c.w * c.h / 2) << name;
      }
    }
    // Opaque sources: the feathers sampled at (94..101, 148..155) plus their
    // 2 x 2 size, the rain column, the snow flake and the splash strip.
    for (int y = 148; y < 158; ++y)
      for (int x = 94; x < 104; ++x) EXPECT_NE(b.at(x, y), 0u) << "feather " << x << "," << y;
    for (int y = 134; y < 300; ++y) EXPECT_NE(b.at(536, y), 0u) << "rain " << y;
    for (int y = 124; y < 132; ++y)
      for (int x = 538; x < 546; ++x) EXPECT_NE(b.at(x, y), 0u) << "snow";
    for (int y = 152; y < 254; ++y)
      for (int x = 541; x < 544; ++x) EXPECT_NE(b.at(x, y), 0u) << "splash " << y;
    // The banners are copied opaque onto the view: no black holes.
    for (int y : {304, 342})
      for (int x = 256; x < 426; x += 17) EXPECT_NE(b.at(x, y + 19), 0u) << "banner";
  }
}

TEST(ArtgenTest, FontMasksAreTheirGlyphsGrownByOnePixel) {
  Bmp a = ReadBmp(AlphaFile());
  ASSERT_EQ(a.w, 520);
  const int counts[3] = {26, 26, 10};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < counts[r]; ++k) {
      int x0 = 14 * k, gy = 14 * r, my = 42 + 14 * r;
      int lit = 0;
      for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
          uint32_t g = a.at(x0 + x, gy + y), m = a.at(x0 + x, my + y);
          ASSERT_TRUE(g == 0 || g == 0xFFFFFF) << "glyph row " << r << " col " << k;
          ASSERT_TRUE(m == 0 || m == 0xFFFFFF) << "mask row " << r << " col " << k;
          bool grown = false;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              int xx = x + dx, yy = y + dy;
              if (xx >= 0 && xx < 14 && yy >= 0 && yy < 14 && a.at(x0 + xx, gy + yy) == 0xFFFFFF)
                grown = true;
            }
          EXPECT_EQ(m == 0, grown) << "row " << r << " col " << k << " at " << x << "," << y;
          if (g) ++lit;
          // A glyph on the cell's edge would need its outline in the next cell.
          if (x == 0 || y == 0 || x == 13 || y == 13) {
            EXPECT_EQ(g, 0u);
          }
        }
      EXPECT_GT(lit, 6) << "row " << r << " col " << k;
    }
}

// Every character takes a 14-pixel step, so letters drawn narrow in their
// cells read as "Y o u  a r e": the broad letters span most of the cell.
TEST(ArtgenTest, FontLettersUseTheirCells) {
  Bmp a = ReadBmp(AlphaFile());
  ASSERT_EQ(a.w, 520);
  auto inkWidth = [&a](int row, int k) {
    int lo = 14, hi = -1;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x)
        if (a.at(14 * k + x, 14 * row + y) == 0xFFFFFF) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return hi - lo + 1;
  };
  const struct {
    int row;
    const char* letters;
    char first;
    int atLeast;
  } kCases[] = {
      {0, "ABDEHKMNOUVWXZ", 'A', 10}, {1, "abdhmnouvwx", 'a', 9}, {2, "02345689", '0', 9}};
  for (const auto& c : kCases)
    for (const char* l = c.letters; *l; ++l)
      EXPECT_GE(inkWidth(c.row, *l - c.first), c.atLeast) << *l;
}

// The shot goes where the gun's top centre is (the sprite is placed 70
// pixels left of the aim point, its top on it): the bead must be there.
TEST(ArtgenTest, TheGunsBeadIsAtTheTopCentreOfItsCell) {
  for (int g = 1; g <= 3; ++g) {
    SCOPED_TRACE("g" + std::to_string(g));
    Bmp b = ReadBmp(Art("g" + std::to_string(g) + ".bmp"));
    ASSERT_EQ(b.w, 600);
    int top = -1;
    for (int y = 0; y < 180 && top < 0; ++y)
      for (int x = 0; x < 140; ++x)
        if (b.at(396 + x, 124 + y) == 0) {  // the mask: black on the gun
          top = y;
          EXPECT_NEAR(x, 70, 4) << "the topmost pixel of the gun";
          break;
        }
    EXPECT_GE(top, 0);
    EXPECT_LE(top, 4);
    // The bead is light: it reads against the blued or matte barrel.
    int lightest = 0;
    for (int y = top; y < top + 8; ++y)
      for (int x = 66; x <= 74; ++x) {
        const uint32_t c = b.at(256 + x, 124 + y);
        lightest = std::max(lightest, int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255));
      }
    EXPECT_GT(lightest, 3 * 170);
  }
}

// An i must not be an l (without its dot "Citations" read "Cltatlons"):
// the dots of i and j stand apart from their stems.
TEST(ArtgenTest, FontDotsOfIAndJStandApart) {
  Bmp a = ReadBmp(AlphaFile());
  ASSERT_EQ(a.w, 520);
  auto cell = [&a](int r, int k) {
    std::string s;
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 14; ++x) s += a.at(14 * k + x, 14 * r + y) ? '#' : '.';
    return s;
  };
  EXPECT_NE(cell(1, 'i' - 'a'), cell(1, 'l' - 'a'));
  EXPECT_NE(cell(1, 'i' - 'a'), cell(0, 'I' - 'A'));
  for (int k : {'i' - 'a', 'j' - 'a'}) {
    const std::string c = cell(1, k);
    // From the top: ink (the dot), then a blank row, then ink again (the stem).
    int state = 0;
    for (int y = 0; y < 14; ++y) {
      bool ink = c.substr(size_t(y) * 14, 14).find('#') != std::string::npos;
      if (state == 0 && ink) state = 1;
      if (state == 1 && !ink) state = 2;
      if (state == 2 && ink) state = 3;
    }
    EXPECT_EQ(state, 3) << char('a' + k) << " has no dot of its own";
  }
}

TEST(ArtgenTest, SlingBirdsAreMaskedAndEveryOneIsThere) {
  Bmp a = ReadBmp(AlphaFile());
  ASSERT_EQ(a.w, 520);
  for (int s = 1; s <= 13; ++s)
    for (int sex : {0, 40}) {
      int x = (s - 1) * 40;
      std::string what = "sling species " + std::to_string(s) + " sex " + std::to_string(sex);
      EXPECT_GT(CheckCell(a, {x, 2 * sex + 84, x, 2 * sex + 244, 40, 80}, what), 300) << what;
    }
  // The sling tile is an opaque background.
  for (int y = 0; y < 84; y += 7)
    for (int x = 364; x < 520; x += 13) EXPECT_NE(a.at(x, y), 0u);
}

TEST(ArtgenTest, DecoysFloatOnlyOnOpenWaterOrField) {
  for (int loc = 2; loc <= 4; ++loc)
    for (int cover = 0; cover <= 2; ++cover) {
      std::string name = "d" + std::to_string(loc) + std::to_string(cover) + ".bmp";
      Bmp d = ReadBmp(Art(name));
      ASSERT_EQ(d.w, 640) << name;
      CheckCell(d, {0, 0, 32, 0, 32, 32}, name + " drake icon");
      CheckCell(d, {64, 0, 96, 0, 32, 32}, name + " hen icon");
      int white = 0;
      for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x) {
          if (d.at(x, y + 392) != 0xFFFFFF) continue;
          ++white;
          if (loc != 2) {
            // Water shows the sky: bluer than it is red. Reeds, mud, snow on
            // the bank and the blind are not.
            uint32_t bg = d.at(x, y + 32);
            int r = int(bg >> 16), b = int(bg & 255);
            if (b < r) {
              ADD_FAILURE() << name << ": placeable but not water at " << x << "," << y;
              return;
            }
          }
        }
      EXPECT_GT(white, 640 * 360 / 3) << name;
      // The blind at the bottom middle and the far edge are never placeable.
      EXPECT_NE(d.at(320, 355 + 392), 0xFFFFFFu) << name;
      if (loc == 2) {
        EXPECT_NE(d.at(300, 5 + 392), 0xFFFFFFu) << name;
      }
      // The screen's middle, where the spread usually goes, is.
      EXPECT_EQ(d.at(320, 200 + 392), 0xFFFFFFu) << name;
    }
}

TEST(ArtgenTest, BarbecueSheetPicturesAreMasked) {
  Bmp m = ReadBmp(Art("dm.bmp"));
  ASSERT_EQ(m.w, 600);
  for (int f = 0; f < 6; ++f)
    EXPECT_GT(CheckCell(m, {100 * f, 0, 100 * f, 88, 100, 88}, "bbq " + std::to_string(f)), 500);
  // Both titles are opaque plates.
  EXPECT_NE(m.at(5, 180), 0u);
  EXPECT_NE(m.at(155, 180), 0u);
}

TEST(ArtgenTest, WaterCoversThePotholeAndBigWaterForeground) {
  // Downed birds (from row 652), decoys and the retriever all sit on the
  // bottom rows; on pothole and big water every column there must be water,
  // which shows the sky's blue more than the red of mud or reeds.
  for (int loc : {3, 4})
    for (int b = 1; b <= 4; ++b) {
      std::string name = "l" + std::to_string(loc) + std::to_string(b) + "0.bmp";
      Bmp l = ReadBmp(Terrain(name));
      ASSERT_EQ(l.w, 2400) << name;
      int blueCols = 0;
      for (int x = 0; x < 2400; x += 8) {
        int blue = 0;
        for (int y = 656; y < 800; y += 4) {
          uint32_t p = l.at(x, y);
          if (int(p & 255) >= int(p >> 16)) ++blue;
        }
        if (blue > 0) ++blueCols;
      }
      EXPECT_EQ(blueCols, 300) << name;
    }
}

}  // namespace
