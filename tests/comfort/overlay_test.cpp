// SPDX-License-Identifier: GPL-3.0-or-later
#include "comfort/overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "comfort/comfort.h"
#include "platform/image/image_io.h"
#include "platform/paths.h"
#include "support/fake_backend.h"
#include "support/temp_dir.h"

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

// The menus wait for the next click with no deadline of their own; the bar
// and the notices must not stay up until then.
TEST(Overlay, AWaitWithoutDeadlineEndsWhenTheOverlayIsOver) {
  const test::TempDir dir("rw-overlay");
  SetConfigDir(dir.Path());
  struct Case {
    const char* key;
    double lasts;  // seconds the overlay shows
  };
  for (const Case c : {Case{"F5", 1.5}, Case{"F3", 2.0}}) {
    auto fake = std::make_unique<test::FakeBackend>();
    test::FakeBackend& machine = *fake;
    ComfortBackend comfort(std::move(fake));
    Surface frame(640, 480);
    comfort.Present(frame, true);
    InputEvent press;
    press.kind = InputEvent::Kind::KeyDown;
    press.key = ComfortKeyCode(c.key);
    machine.events.push_back(press);
    InputEvent ev;
    EXPECT_FALSE(comfort.PollEvent(ev)) << c.key << " is ours, not the game's";
    const double pressed = machine.now;
    constexpr double kForever = std::numeric_limits<double>::infinity();
    comfort.WaitEvent(kForever);
    EXPECT_DOUBLE_EQ(machine.now, pressed + c.lasts) << c.key;
    // Once the picture without it is out, a wait is as long as the game asks.
    comfort.Present(frame, false);
    comfort.WaitEvent(machine.now + 30);
    EXPECT_DOUBLE_EQ(machine.now, pressed + c.lasts + 30) << c.key;
  }
}

}  // namespace
}  // namespace rw
