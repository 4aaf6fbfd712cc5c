// SPDX-License-Identifier: GPL-3.0-or-later
// The window picture given row by row is the very picture Compose makes:
// rows nothing is drawn over come straight from the covering surface, the
// others are composed, and whatever the window shows, every row matches.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/text_render.h"
#include "support/noise.h"
#include "window_fixture.h"

namespace rw::test {
namespace {

// Rows of the row-by-row picture that differ from the whole picture.
int DifferingRows(WindowFixture& f, Surface& rowsFrame) {
  Surface whole;
  f.window.Compose(whole, f.now);
  std::vector<const Pixel*> rows;
  std::vector<uint64_t> stamps;
  f.window.ComposeRows(rowsFrame, f.now, rows, stamps);
  int n = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (rows[y][x] != whole.Row(y)[x]) {
        ++n;
        break;
      }
  return n;
}

struct Case {
  std::string name;
  std::function<void(WindowFixture&)> set;
};

TEST(WindowComposeRows, EveryRowIsThePictureComposeMakes) {
  const bool fonts = FontsAvailable();
  const Case cases[] = {
      {"hunting view, panel hotspots", [](WindowFixture&) {}},
      {"hunting view, captions on the panel",
       [&](WindowFixture& f) {
         if (!fonts) return;
         f.lblHuntingScreen[2].caption = "12";
         f.lblHuntingScreen[2].backStyle = kOpaque;
         f.lblHuntingScreen[2].backColor = Rgb(10, 10, 10);
         f.lblHuntingScreen[6].caption = "Mallard";
         f.lblHuntingScreen[6].foreColor = kWhite;
       }},
      {"a panel label off the bottom of the window",
       [](WindowFixture& f) {
         f.lblHuntingScreen[9].top = 470;
         f.lblHuntingScreen[9].backStyle = kOpaque;
         f.lblHuntingScreen[9].backColor = Rgb(200, 0, 0);
       }},
      {"panel hotspots with a border, a fill, or greyed out",
       [](WindowFixture& f) {
         f.lblHuntingScreen[0].border = true;
         f.lblHuntingScreen[4].backStyle = kOpaque;
         f.lblHuntingScreen[4].backColor = Rgb(0, 255, 0);
         f.lblHuntingScreen[7].enabled = false;
       }},
      {"the menu with its boxes", [](WindowFixture& f) { f.ShowMenu(); }},
      {"both surfaces shown: the later covers the earlier",
       [](WindowFixture& f) { f.picMain.visible = true; }},
      {"the menu moved: no covering surface",
       [](WindowFixture& f) {
         f.ShowMenu();
         f.picMain.left = 3;
       }},
      {"a picture smaller than the window",
       [](WindowFixture& f) {
         f.picPlay.pic.Resize(640, 300);
         Noise(f.picPlay.pic, 5);
       }},
      {"a tooltip showing",
       [](WindowFixture& f) {
         f.ShowMenu();
         f.Move(160, 170);
         f.now += 1.0;
         f.Move(161, 170);
         f.now += 1.0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;
    Noise(f.picPlay.pic, 1);
    Noise(f.picMain.pic, 2);
    Surface rowsFrame;
    c.set(f);
    EXPECT_EQ(DifferingRows(f, rowsFrame), 0);
    // The same frame again, after the surfaces and a caption changed: no
    // row of the earlier picture may linger.
    Noise(f.picPlay.pic, 3);
    Noise(f.picMain.pic, 4);
    f.lblGunSens.caption = fonts ? "77" : "";
    f.lblGunSens.backStyle = kOpaque;
    f.lblGunSens.backColor = Rgb(0, 90, 0);
    EXPECT_EQ(DifferingRows(f, rowsFrame), 0);
  }
}

}  // namespace
}  // namespace rw::test
