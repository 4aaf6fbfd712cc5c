// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/msgbox_draw.h"

#include <gtest/gtest.h>

#include "engine/text_render.h"

namespace rw {
namespace {

// Draws message boxes into 640 by 480 surfaces and compares the pixels with what the hit test
// answers, so the picture and the clickable areas cannot drift apart. Buttons are known by index
// from the left, with -1 for none, and that index links the drawing, the hit test, the keys and
// the final answer. This long question is the text for the checks that need a large box.
const char* kQuestion =
    "Reedwing requires a 'Small Font' video driver, or needs to be run in Full Screen Mode.\r\n"
    "Would you like to play in Full Screen Mode.\r\n"
    "('No' will exit the game, and you will need to load a Small Font video driver before "
    "playing).";

struct BoxCase {
  const char* text;
  MsgButtons buttons;
  MsgIcon icon;
};

// The buttons and the icon name a box: YesNoStop, OkInformation.
std::string BoxName(const BoxCase& c) {
  // The icon's value indexes this array, so the order has to follow MsgIcon and a new icon needs
  // its own entry.
  static const char* const kIcons[] = {"None", "Information", "Exclamation", "Stop"};
  return std::string(c.buttons == MsgButtons::YesNo ? "YesNo" : "Ok") +
         kIcons[static_cast<int>(c.icon)];
}

class MessageBoxLayout : public ::testing::TestWithParam<BoxCase> {};

// The highlight of a hovered button is drawn exactly where a click on that
// button is recognised, whatever the icon.
TEST_P(MessageBoxLayout, HoverIsDrawnWhereTheClickIsRecognised) {
  const BoxCase& c = GetParam();
  for (int b = 0; b < MessageBoxButtonCount(c.buttons); ++b) {
    Surface plain(640, 480), hovered(640, 480);
    // With -1 no button is hovered, so this surface is the baseline and a differing pixel can only
    // come from the highlight.
    DrawMessageBox(plain, c.text, c.buttons, c.icon, -1);
    DrawMessageBox(hovered, c.text, c.buttons, c.icon, b);
    int differing = 0, inside = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // The hit test is not told the icon, so the buttons must lie in the same place with or
        // without one.
        const bool onButton = MessageBoxButtonAt(c.text, c.buttons, x, y) == b;
        inside += onButton;
        if (GetPixel(plain, x, y) != GetPixel(hovered, x, y)) {
          ++differing;
          EXPECT_TRUE(onButton) << x << "," << y;
        }
      }
    // Without this a box that drew no highlight would pass, as the loop checks only pixels that
    // differ.
    EXPECT_GT(differing, 100);
    EXPECT_EQ(inside, 75 * 23);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxLayout,
    ::testing::Values(BoxCase{kQuestion, MsgButtons::YesNo, MsgIcon::Stop},
                      BoxCase{"Please enter a name...", MsgButtons::Ok, MsgIcon::None},
                      BoxCase{"Season will Not be started...", MsgButtons::Ok,
                              MsgIcon::Information},
                      BoxCase{"Your current Season will be restarted. Continue ?",
                              MsgButtons::YesNo, MsgIcon::Exclamation}),
    [](const auto& info) { return BoxName(info.param); });

TEST(MessageBox, YesIsLeftOfNoAndOutsideIsNoButton) {
  int yesX = -1, noX = -1;
  for (int x = 0; x < 640; ++x)
    for (int y = 0; y < 480; ++y) {
      int b = MessageBoxButtonAt(kQuestion, MsgButtons::YesNo, x, y);
      // The outer loop runs over x, so the first hit is the button's leftmost column.
      if (b == 0 && yesX < 0) yesX = x;
      if (b == 1 && noX < 0) noX = x;
    }
  EXPECT_GE(yesX, 0);
  EXPECT_GT(noX, yesX);
  EXPECT_EQ(MessageBoxButtonAt(kQuestion, MsgButtons::YesNo, 0, 0), -1);
  EXPECT_EQ(MessageBoxAnswer(MsgButtons::YesNo, 0), MsgAnswer::Yes);
  EXPECT_EQ(MessageBoxAnswer(MsgButtons::YesNo, 1), MsgAnswer::No);
  EXPECT_EQ(MessageBoxAnswer(MsgButtons::Ok, 0), MsgAnswer::Ok);
}

TEST(MessageBox, KeysPickTheirButtons) {
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::YesNo, kKeyEnter), 0);
  // The last argument names the selected button, which Enter then presses in place of button 0.
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::YesNo, kKeyEnter, 1), 1);
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::YesNo, kKeyEscape), 1);
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::YesNo, 'N'), 1);
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::YesNo, 'Y'), 0);
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::YesNo, 'Q'), -1);
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::Ok, kKeyEnter), 0);
  // A box with one button has no No to fall to, so Escape presses Ok.
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::Ok, kKeyEscape), 0);
  EXPECT_EQ(MessageBoxKeyButton(MsgButtons::Ok, 'N'), -1);
}

TEST(MessageBox, ThePanelIsCentredAndTheTextShows) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  Surface frame(640, 480);
  DrawMessageBox(frame, kQuestion, MsgButtons::YesNo, MsgIcon::Stop, -1);
  // The bounds start inside out, so the first pixel that is not black sets all four.
  int x0 = 640, x1 = -1, y0 = 480, y1 = -1, dark = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      Pixel p = GetPixel(frame, x, y);
      if (p == kBlack) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  // A centred panel's first and last columns add up to 639, as 100 and 539 would; the tolerance
  // allows for odd sizes.
  EXPECT_NEAR(x0 + x1, 639, 2);
  EXPECT_NEAR(y0 + y1, 479, 2);
  // Dark text pixels on the grey body.
  for (int y = y0 + 30; y < y1 - 40; ++y)
    for (int x = x0 + 60; x < x1 - 10; ++x) dark += (GetPixel(frame, x, y) & 0xFF) < 0x40;
  EXPECT_GT(dark, 300);
}

}  // namespace
}  // namespace rw
