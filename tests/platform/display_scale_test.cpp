// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window's enlargement and the density the large-fonts question
// goes by.
#include "platform/display_scale.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Tables of inputs and expected results pin down three pure functions: the whole factor the
// picture is enlarged by, the reading of its setting, and the density taken for the fonts. The
// factor rows fit a 640 by 480 picture: 1920x1080 holds it 3 times across but 2 down, so 2 is
// shown.
TEST(DisplayScale, AutoIsTheLargestWholeFactorTheScreenHolds) {
  const struct {
    int asked, width, height, shown;
  } cases[] = {
      {kAutoPictureScale, 1920, 1080, 2},
      {kAutoPictureScale, 3840, 2160, 4},
      {kAutoPictureScale, 2560, 1440, 3},
      {kAutoPictureScale, 1280, 1024, 2},
      {kAutoPictureScale, 1024, 768, 1},
      {kAutoPictureScale, 800, 400, 1},  // too small: 1
      {1, 3840, 2160, 1},
      {3, 1920, 1080, 2},  // as far as the screen holds it
      {-2, 1920, 1080, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WholePictureScale(c.asked, c.width, c.height), c.shown)
        << c.asked << " on " << c.width << "x" << c.height;
}

// Zero, negatives and text that is no number fall back to 1, and 99 is held to 16.
TEST(DisplayScale, TheSettingReadsAutoOrAWholeNumber) {
  const struct {
    const char* value;
    int scale;
  } cases[] = {{"auto", kAutoPictureScale},
               {"AUTO", kAutoPictureScale},
               {"1", 1},
               {"3", 3},
               {"0", 1},
               {"-2", 1},
               {"big", 1},
               {"", 1},
               {"99", 16}};
  for (const auto& c : cases) EXPECT_EQ(PictureScaleSetting(c.value), c.scale) << c.value;
}

// 192 is twice 96 and gives 96, while 240 is twice 120 and keeps 120.
TEST(DisplayScale, AWholeDesktopScaleIsNotLargeFonts) {
  const struct {
    double measured;
    int dpi;
  } cases[] = {{0, 96},    {-1, 96},  {91.4, 96}, {96, 96},  {108, 96},  {120, 120},
               {144, 144}, {163, 96}, {192, 96},  {200, 96}, {240, 120}, {288, 96}};
  for (const auto& c : cases) EXPECT_EQ(GameDpi(c.measured), c.dpi) << c.measured;
}

}  // namespace
}  // namespace rw
