// SPDX-License-Identifier: GPL-3.0-or-later
// The screen table: every menu screen's hotspots fit the six hotspot
// labels, and the tailgate offers each gun of the gun table.
#include "frontend/screen_table.h"

#include <gtest/gtest.h>

#include <set>

#include "tables/guns.h"

namespace rw {
namespace {

// Looks up the menu states one by one with FindScreen and holds the hotspots of each screen found
// to the 640 by 480 picture and to label numbers that don't repeat, then matches the tailgate's
// hotspots against the gun table.
TEST(ScreenTable, EveryScreensHotspotsAreDistinctLabelsWithinThePicture) {
  for (Integer state = kScreenHome; state <= kScreenDuckGuide; ++state) {
    const ScreenSpec* screen = FindScreen(state);
    // A state in the range may have no screen; it is passed over, not failed.
    if (!screen) continue;
    SCOPED_TRACE(state);
    EXPECT_EQ(screen->state, state);
    std::set<int> indices;
    for (const HotspotPlace& h : screen->hotspots) {
      EXPECT_TRUE(indices.insert(h.index).second) << "hotspot " << h.index << " twice";
      EXPECT_GE(h.index, 0);
      EXPECT_LT(h.index, 6);
      EXPECT_GE(h.left, 0);
      EXPECT_GE(h.top, 0);
      EXPECT_LE(h.left + h.width, 640);
      EXPECT_LE(h.top + h.height, 480);
      EXPECT_NE(std::string(h.tooltip), "");
    }
  }
  EXPECT_EQ(FindScreen(kScreenHunting), nullptr) << "the hunt has no menu hotspots";
}

TEST(ScreenTable, TheTailgateOffersEveryGunWithItsTooltip) {
  const ScreenSpec* tailgate = FindScreen(kScreenTailgate);
  ASSERT_NE(tailgate, nullptr);
  ASSERT_EQ(tailgate->hotspots.size(), static_cast<size_t>(guns::kCount + 1));  // and Close
  // Guns count from 1, and one number serves as both the hotspot's index and the row in kTable, so
  // renumbering either side alone fails here.
  for (int gun = 1; gun <= guns::kCount; ++gun) {
    bool found = false;
    for (const HotspotPlace& h : tailgate->hotspots)
      found = found || (h.index == gun && std::string(h.tooltip) == guns::kTable[gun].tailgateTip);
    EXPECT_TRUE(found) << "gun " << gun;
  }
}

}  // namespace
}  // namespace rw
