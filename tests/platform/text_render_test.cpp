// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text_render.h"

#include <gtest/gtest.h>

#include "engine/controls.h"

namespace rw {
namespace {

using Lines = std::vector<std::string>;

// Exercises the layout, measuring and drawing of text. The table of line breaks passes a width of
// 0, which turns wrapping off, so it needs no font check; the other tests take their widths from
// the installed font and are skipped when there is none. Drawing is judged by counting the pixels
// that are not black, which relies on a new surface being black.
struct BreakCase {
  const char* text;
  Lines lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, SplitAtEveryKindOfLineBreak) {
  EXPECT_EQ(LayoutLines(GetParam().text, 8.25, true, 0), GetParam().lines);
}

// CR LF is one break but LF CR is two, so "a\n\rb" has an empty line in the middle. A break at the
// end adds a last empty line, and an empty text still gives one line rather than none.
INSTANTIATE_TEST_SUITE_P(Text, LineBreaks,
                         ::testing::Values(BreakCase{"", {""}}, BreakCase{"Mallard", {"Mallard"}},
                                           BreakCase{"a\r\nb", {"a", "b"}},
                                           BreakCase{"a\nb\rc", {"a", "b", "c"}},
                                           BreakCase{"a\r\n", {"a", ""}},
                                           BreakCase{"a\r\n\r\nb", {"a", "", "b"}},
                                           BreakCase{"a\n\rb", {"a", "", "b"}}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so breaks
                           // are spelled out: "a\r\nb" becomes aCRLFb.
                           std::string name;
                           for (const char* c = info.param.text; *c; ++c)
                             name += *c == '\r' ? "CR" : *c == '\n' ? "LF" : std::string(1, *c);
                           return name.empty() ? std::string("Empty") : name;
                         });

TEST(TextWrap, BreaksBetweenWordsAndDropsTheBlanksAtTheBreak) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  // The limit is exactly the width of the first two words: a line as wide as the limit must still
  // fit, and the blanks after it must not count.
  const int w = TextWidth("Green Teal", 8.25, false);
  EXPECT_EQ(LayoutLines("Green Teal Pintail", 8.25, false, w), (Lines{"Green Teal", "Pintail"}));
  EXPECT_EQ(LayoutLines("Green Teal    Pintail", 8.25, false, w), (Lines{"Green Teal", "Pintail"}));
  // Each paragraph wraps on its own.
  EXPECT_EQ(LayoutLines("Green Teal Pintail\r\nRedhead", 8.25, false, w),
            (Lines{"Green Teal", "Pintail", "Redhead"}));
}

TEST(TextWrap, AWordWiderThanTheBoxIsCutAndNothingIsLost) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  const std::string word = "Canvasbackcanvasbackcanvasback";
  const int w = TextWidth("Canvas", 8.25, true);
  Lines lines = LayoutLines("x " + word, 8.25, true, w);
  // One line for the x and at least three for the word, which has 30 letters against a box six
  // letters wide. The checks below index into the lines, so the test stops here if there are too
  // few.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "x");
  std::string joined;
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_LE(TextWidth(lines[i], 8.25, true), w) << lines[i];
    joined += lines[i];
  }
  // Joining the pieces must give back the word, so a cut may neither drop a letter nor add a
  // hyphen.
  EXPECT_EQ(joined, word);
}

TEST(TextWrap, NoLineIsWiderThanTheWidth) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  const std::string text =
      "Birds of thirteen species arrive in flocks over a scrolling landscape, respond to four "
      "duck calls and to a spread of decoys, flare when shot at and fall when hit.";
  for (int w : {60, 120, 200, 333}) {
    Lines lines = LayoutLines(text, 8.25, false, w);
    for (const std::string& l : lines) EXPECT_LE(TextWidth(l, 8.25, false), w) << w << " " << l;
    TextSize size = MeasureString(text, 8.25, false, w);
    // Holds only if measuring wraps the text at the same places as the layout does.
    EXPECT_EQ(size.height, int(lines.size()) * LineHeight(8.25, false));
    EXPECT_LE(size.width, w);
  }
}

int Lit(const Surface& s, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += GetPixel(s, x, y) != kBlack;
  return n;
}

TEST(TextDraw, StaysInsideTheBoxAndTheClip) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  Surface s(200, 100);
  DrawString(s, 20, 20, 50, 20, "Snow Goose Canada Goose Wood Duck", 12, true, kWhite, kAlignLeft,
             true);
  EXPECT_GT(Lit(s, 20, 20, 50, 20), 20);
  // Equal counts for the whole surface and for the box mean that nothing was lit outside the box.
  EXPECT_EQ(Lit(s, 0, 0, 200, 100), Lit(s, 20, 20, 50, 20));
  s.Clear();
  TextClip clip{0, 0, 40, 100};
  DrawString(s, 20, 20, 50, 40, "Snow Goose", 12, true, kWhite, kAlignLeft, true, &clip);
  // The box starts at x 20 and the clip ends at 40, so text may show in columns 20 to 39 only.
  EXPECT_GT(Lit(s, 20, 20, 20, 40), 0);
  EXPECT_EQ(Lit(s, 40, 0, 160, 100), 0);
  // Drawing off the surface is harmless.
  DrawString(s, -30, 90, 300, 40, "Snow Goose", 12, true, kWhite, kAlignLeft, false);
}

TEST(TextDraw, AlignmentPlacesEachLine) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  // Reports the first and last lit column. If nothing is drawn they stay 200 and -1, which fails
  // the left and right checks below.
  auto extent = [](int alignment, int& first, int& last) {
    Surface s(200, 30);
    DrawString(s, 0, 0, 200, 30, "130", 12, true, kWhite, alignment, false);
    first = 200;
    last = -1;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x)
        if (GetPixel(s, x, y) != kBlack) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
  };
  int f, l;
  extent(kAlignLeft, f, l);
  EXPECT_LE(f, 3);
  extent(kAlignRight, f, l);
  EXPECT_GE(l, 195);
  extent(kAlignCenter, f, l);
  // Equal margins in 200 columns make the sum 199, as with columns 90 and 109. A tolerance of 4
  // lets the middle be two columns off.
  EXPECT_NEAR(f + l, 199, 4);
}

TEST(TextDraw, WesternCodePageCharactersHaveGlyphs) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  // Single bytes in the Windows code page 1252, not UTF-8, where none of them could stand alone.
  for (const char* text : {"\xE9", "\x80", "\xFC"}) {  // e acute, euro sign, u umlaut
    Surface s(40, 30);
    DrawString(s, 2, 2, 36, 26, text, 12, false, kWhite, kAlignLeft, false);
    // The cast keeps the byte from printing as a negative number where char is signed.
    EXPECT_GT(Lit(s, 0, 0, 40, 30), 5) << int(static_cast<unsigned char>(text[0]));
  }
}

}  // namespace
}  // namespace rw
