// SPDX-License-Identifier: GPL-3.0-or-later
#include "comfort/overlay.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/image/image_io.h"

namespace rw {
namespace {

constexpr Pixel kGround = 0x406080;

// REEDWING_KEEP_OVERLAY=DIR keeps the pictures for a look.
void Keep(const Surface& s, const char* name) {
  if (const char* dir = std::getenv("REEDWING_KEEP_OVERLAY"))
    SavePngFile(std::string(dir) + "/" + name, s);
}

// The lit steps of the bar, counted along its middle row.
int LitSteps(const Surface& s) {
  const Pixel* row = s.Row(8 + 14);
  int lit = 0;
  for (int i = 0; i < 10; ++i) lit += row[640 - 196 - 8 + 76 + i * 11 + 4] == Rgb(230, 190, 60);
  return lit;
}

TEST(VolumeBar, LightsOneStepForEachTen) {
  for (int value : {0, 10, 70, 100}) {
    Surface s(640, 480);
    s.Clear(kGround);
    DrawVolumeBar(s, "Effects", value, false);
    EXPECT_EQ(LitSteps(s), value / 10) << value;
    if (value == 70) Keep(s, "bar.png");
    // Only the bar's corner is drawn on.
    EXPECT_EQ(s.Row(100)[320], kGround);
    EXPECT_EQ(s.Row(20)[300], kGround);
  }
  Surface muted(640, 480);
  DrawVolumeBar(muted, "Music", 80, true);
  EXPECT_EQ(LitSteps(muted), 0);
}

TEST(Overlay, NoticeAtTheFootAndPauseDimsAll) {
  Surface s(640, 480);
  s.Clear(kGround);
  DrawNotice(s, "Saved reedwing-2026-12-25-134500.png");
  Keep(s, "notice.png");
  EXPECT_EQ(s.Row(400)[320], kGround);
  EXPECT_NE(s.Row(465)[320], kGround);
  Surface p(640, 480);
  p.Clear(kGround);
  DrawPausedPicture(p);
  Keep(p, "paused.png");
  EXPECT_EQ(p.Row(10)[10], (kGround >> 2) & 0x3F3F3F);
}

}  // namespace
}  // namespace rw
