// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor the window opens on: the one under the pointer.
#include "platform/sdl/display_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace rw {
namespace {

TEST(DisplayChoice, TheMonitorUnderThePointer) {
  // Two monitors side by side, the second one taller and set lower, and a
  // third that reported no bounds.
  const std::vector<SDL_Rect> desk = {{0, 0, 1920, 1080}, {1920, -200, 1280, 1600}, {0, 0, 0, 0}};
  struct Case {
    int x, y, display;
  } cases[] = {
      {0, 0, 0},      {1919, 1079, 0}, {1920, 0, 1},    {3199, 1399, 1}, {1920, -200, 1},
      {3200, 100, 0}, {100, 1080, 0},  {2500, -201, 0}, {-5, -5, 0},     {2000, 1300, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DisplayContaining(desk, c.x, c.y), c.display) << c.x << "," << c.y;
  EXPECT_EQ(DisplayContaining({}, 10, 10), 0);
}

}  // namespace
}  // namespace rw
