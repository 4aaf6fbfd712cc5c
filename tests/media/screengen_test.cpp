// SPDX-License-Identifier: GPL-3.0-or-later
// The generated menu screens, splash logos, check boxes, pointers, location
// files and help pages, as the game reads them from its folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/bmp.h"

namespace {

const std::string kGame = REEDWING_GAME_DIR;

using rw::test::Bmp;
using rw::test::ReadBmp;

bool ReadFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::vector<std::string> ScreenFiles() {
  std::vector<std::string> f = {"logo1", "logo2", "if60", "if70", "ifp",
                                "ifno",  "ifdg",  "ifd",  "ifs",  "ifs2"};
  for (int c = 0; c < 3; ++c) {
    for (int s : {0, 1, 2, 3, 9}) f.push_back("if" + std::to_string(s) + std::to_string(c));
    for (int loc = 1; loc <= 4; ++loc) f.push_back("if4" + std::to_string(c) + std::to_string(loc));
    f.push_back("ifbbq" + std::to_string(c));
  }
  for (int m = 0; m < 4; ++m) f.push_back("if5" + std::to_string(m));
  for (int p = 0; p < 10; ++p) f.push_back("if8" + std::to_string(p));
  return f;
}

// Mean brightness of a rectangle, clipped to the picture.
double Mean(const Bmp& b, int x0, int y0, int x1, int y1, int channel) {
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(b.h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(b.w, x1); ++x) {
      sum += (b.at(x, y) >> (8 * channel)) & 255;
      ++n;
    }
  return n ? sum / n : 0;
}

// Parses a location file the way the game does: numbers separated by commas
// or line breaks, blanks ignored.
std::vector<double> ParseNumbers(const std::string& text) {
  std::vector<double> out;
  std::string token;
  auto flush = [&]() {
    size_t a = token.find_first_not_of(" \t\r");
    if (a != std::string::npos) {
      size_t e = token.find_last_not_of(" \t\r");
      std::string t = token.substr(a, e - a + 1);
      char* end = nullptr;
      const double v = std::strtod(t.c_str(), &end);
      if (end && *end == '\0')
        out.push_back(v);
      else
        out.push_back(NAN);
    }
    token.clear();
  };
  for (char ch : text) {
    if (ch == ',' || ch == '\n')
      flush();
    else
      token += ch;
  }
  flush();
  return out;
}

TEST(ScreenArt, EveryScreenIs640By480With24Bits) {
  for (const std::string& name : ScreenFiles()) {
    SCOPED_TRACE(name);
    const Bmp b = ReadBmp(kGame + "/art/" + name + ".bmp");
    EXPECT_TRUE(b.ok());
    EXPECT_EQ(b.w, 640);
    EXPECT_EQ(b.h, 480);
  }
}

TEST(ScreenArt, PicturesAreNotBlank) {
  // A screen that failed to draw would come out a single colour.
  for (const std::string& name : ScreenFiles()) {
    SCOPED_TRACE(name);
    const Bmp b = ReadBmp(kGame + "/art/" + name + ".bmp");
    ASSERT_TRUE(b.ok());
    double lo = 255, hi = 0;
    for (int y = 0; y < 480; y += 40)
      for (int x = 0; x < 640; x += 40) {
        const double m = Mean(b, x, y, x + 40, y + 40, 1);
        lo = std::min(lo, m);
        hi = std::max(hi, m);
      }
    EXPECT_GT(hi - lo, 30);
  }
}

TEST(ScreenArt, WhiteTextAreasAreDark) {
  // Where the game writes white bitmap text or white numbers, the picture
  // must be dark enough to read them.
  struct Area {
    std::string file;
    int x0, y0, x1, y1;
  };
  std::vector<Area> areas;
  for (int m = 0; m < 4; ++m) areas.push_back({"if5" + std::to_string(m), 252, 67, 518, 338});
  for (int c = 0; c < 3; ++c) {
    areas.push_back({"if9" + std::to_string(c), 357, 52, 618, 358});
    // The citation's longest line, "You have a total of " with its blank,
    // is 20 cells from x 365 (to x 645): the board stays dark past the last
    // letter's outline out to the picture's edge.
    areas.push_back({"if9" + std::to_string(c), 632, 52, 640, 358});
    areas.push_back({"ifbbq" + std::to_string(c), 140, 100, 520, 320});
  }
  areas.push_back({"ifs", 258, 430, 269, 446});
  areas.push_back({"ifs2", 258, 430, 269, 446});
  areas.push_back({"ifd", 202, 438, 221, 454});
  for (const Area& a : areas) {
    SCOPED_TRACE(a.file);
    const Bmp b = ReadBmp(kGame + "/art/" + a.file + ".bmp");
    ASSERT_TRUE(b.ok());
    for (int ch = 0; ch < 3; ++ch) EXPECT_LT(Mean(b, a.x0, a.y0, a.x1, a.y1, ch), 70);
  }
}

TEST(ScreenArt, HomeStatusStripIsLight) {
  // The home screen's three status lines are drawn in black at x 74, y 394..467.
  for (int c = 0; c < 3; ++c) {
    const Bmp b = ReadBmp(kGame + "/art/if0" + std::to_string(c) + ".bmp");
    ASSERT_TRUE(b.ok());
    for (int ch = 0; ch < 3; ++ch) EXPECT_GT(Mean(b, 74, 394, 265, 467, ch), 170);
  }
}

TEST(SmallArt, CheckBoxesAreDifferent28By28Pictures) {
  const Bmp off = ReadBmp(kGame + "/art/chk0.bmp"), on = ReadBmp(kGame + "/art/chk1.bmp");
  for (const Bmp* b : {&off, &on}) {
    EXPECT_TRUE(b->ok());
    EXPECT_EQ(b->w, 28);
    EXPECT_EQ(b->h, 28);
  }
  ASSERT_EQ(off.px.size(), on.px.size());
  EXPECT_NE(off.px, on.px);
}

TEST(SmallArt, PointersHaveTransparentSurroundAndSolidHotSpot) {
  struct Case {
    const char* file;
    int hx, hy;
  };
  for (const Case& c : {Case{"cur_hunt", 16, 16}, Case{"cur_hand", 6, 1}}) {
    SCOPED_TRACE(c.file);
    const Bmp b = ReadBmp(kGame + "/art/" + std::string(c.file) + ".bmp");
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b.w, 32);
    ASSERT_EQ(b.h, 32);
    EXPECT_NE(b.at(c.hx, c.hy), 0xFF00FFu);
    // A corner is transparent.
    EXPECT_EQ(b.at(31, 0), 0xFF00FFu);
    // No pixel blends towards magenta: each is either magenta or clearly not.
    for (uint32_t p : b.px) {
      if (p == 0xFF00FFu) continue;
      const int r = (p >> 16) & 255, g = (p >> 8) & 255, bl = p & 255;
      EXPECT_FALSE(r > 200 && bl > 200 && g < 60) << std::hex << p;
    }
  }
}

TEST(LocationFiles, FourBlindsInsideThePictureWhereTheMapDrawsThem) {
  for (int loc = 1; loc <= 4; ++loc) {
    SCOPED_TRACE(loc);
    std::string text;
    ASSERT_TRUE(ReadFile(kGame + "/l" + std::to_string(loc) + ".txt", &text));
    const std::vector<double> n = ParseNumbers(text);
    ASSERT_GE(n.size(), 8u);
    for (int c = 0; c < 3; ++c) {
      const Bmp map =
          ReadBmp(kGame + "/art/if4" + std::to_string(c) + std::to_string(loc) + ".bmp");
      ASSERT_TRUE(map.ok());
      for (int k = 0; k < 4; ++k) {
        const double x = n[2 * k], y = n[2 * k + 1];
        ASSERT_FALSE(std::isnan(x) || std::isnan(y));
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + 38, 640);
        EXPECT_LE(y + 38, 480);
        // The blind stands out from what is around it: its marker ring is red.
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        const double inR = Mean(map, ix, iy, ix + 38, iy + 38, 2),
                     inG = Mean(map, ix, iy, ix + 38, iy + 38, 1);
        double ringR = 0, ringG = 0;
        ringR = (Mean(map, ix - 14, iy - 14, ix + 52, iy - 2, 2) +
                 Mean(map, ix - 14, iy + 40, ix + 52, iy + 52, 2)) /
                2;
        ringG = (Mean(map, ix - 14, iy - 14, ix + 52, iy - 2, 1) +
                 Mean(map, ix - 14, iy + 40, ix + 52, iy + 52, 1)) /
                2;
        EXPECT_GT(std::abs(inR - ringR) + std::abs(inG - ringG), 25)
            << "blind " << k + 1 << " cover " << c;
      }
      // Blinds do not overlap each other.
      for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
          EXPECT_TRUE(std::abs(n[2 * a] - n[2 * b]) >= 38 ||
                      std::abs(n[2 * a + 1] - n[2 * b + 1]) >= 38);
    }
  }
}

TEST(LocationFiles, UseBothCommasAndLineBreaks) {
  bool comma = false, lineBreak = false;
  for (int loc = 1; loc <= 4; ++loc) {
    std::string text;
    ASSERT_TRUE(ReadFile(kGame + "/l" + std::to_string(loc) + ".txt", &text));
    comma |= text.find(',') != std::string::npos;
    lineBreak |= text.find('\n') != std::string::npos;
  }
  EXPECT_TRUE(comma);
  EXPECT_TRUE(lineBreak);
}

TEST(HelpPages, TenPlainPrintablePagesThatFitTheBox) {
  for (int p = 0; p < 10; ++p) {
    SCOPED_TRACE(p);
    std::string text;
    ASSERT_TRUE(ReadFile(kGame + "/h" + std::to_string(p) + ".txt", &text));
    EXPECT_GT(text.size(), 200u);
    EXPECT_LT(text.size(), 4000u);
    for (unsigned char ch : text) EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << int(ch);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) EXPECT_LE(line.size(), 60u) << line;
  }
}

}  // namespace
