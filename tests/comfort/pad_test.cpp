// SPDX-License-Identifier: GPL-3.0-or-later
// The D-pad goes from hotspot to hotspot: from any one of a screen's, the
// four directions reach all the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "comfort/comfort.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

// The home screen's six hotspots and the options page's layout of a check
// box, two buttons and a column of four.
const std::vector<std::vector<ClipRect>> kScreens = {
    {{20, 166, 83, 207},
     {432, 168, 630, 207},
     {544, 34, 632, 149},
     {76, 120, 114, 155},
     {42, 388, 111, 430},
     {438, 82, 510, 152}},
    {{150, 114, 184, 148},
     {100, 340, 240, 386},
     {400, 340, 540, 386},
     {500, 60, 600, 80},
     {500, 100, 600, 120},
     {500, 140, 600, 160},
     {500, 180, 600, 200}},
};

// Where the pointer ends after a press of the D-pad from (x, y).
std::pair<int, int> PressFrom(const std::vector<ClipRect>& spots, int x, int y, const char* dir) {
  std::vector<ScriptError> errors;
  const std::string text = "move " + std::to_string(x) + " " + std::to_string(y) + "\npad " + dir +
                           " down\npad " + dir + " up\n";
  ComfortBackend pad(
      std::make_unique<HeadlessBackend>(ParseScript(text, errors), ".", HeadlessOptions{}));
  pad.SetHotspots([&] { return spots; });
  // The pointer is where the last move the game was given put it; the
  // script's end closes the window.
  std::pair<int, int> at{-1, -1};
  InputEvent ev;
  for (int i = 0; i < 200; ++i) {
    while (pad.PollEvent(ev)) {
      if (ev.kind == InputEvent::Kind::MouseMove) at = {ev.x, ev.y};
      if (ev.kind == InputEvent::Kind::Quit) return at;
    }
    pad.WaitEvent(pad.Now() + 0.01);
  }
  return at;
}

TEST(PadDpad, ReachesEveryHotspotOfAScreen) {
  const test::TempDir dir("rw-pad");
  SetConfigDir(dir.Path());
  for (const auto& spots : kScreens) {
    std::map<std::pair<int, int>, int> index;
    for (size_t i = 0; i < spots.size(); ++i)
      index[{(spots[i].left + spots[i].right) / 2, (spots[i].top + spots[i].bottom) / 2}] = i;
    std::set<int> reached = {0};
    std::vector<int> todo = {0};
    while (!todo.empty()) {
      const ClipRect r = spots[todo.back()];
      todo.pop_back();
      for (const char* d : {"dpup", "dpdown", "dpleft", "dpright"}) {
        const auto to = PressFrom(spots, (r.left + r.right) / 2, (r.top + r.bottom) / 2, d);
        const auto it = index.find(to);
        ASSERT_NE(it, index.end())
            << "the D-pad left the hotspots for " << to.first << "," << to.second;
        if (reached.insert(it->second).second) todo.push_back(it->second);
      }
    }
    EXPECT_EQ(reached.size(), spots.size());
  }
}

}  // namespace
}  // namespace rw
