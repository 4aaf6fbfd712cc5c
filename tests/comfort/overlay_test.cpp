// SPDX-License-Identifier: GPL-3.0-or-later
#include "comfort/overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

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

// The picture the layer keeps (here seen under the volume bar) is the rows
// it was given, wherever they lie: runs of rows one after another in the
// game's picture, rows of another surface, rows out of order, and rows
// whose stamps say they are as they were.
TEST(Overlay, TheKeptPictureIsTheRowsGivenWhereverTheyLie) {
  struct Keeping : test::FakeBackend {
    Surface last;
    void Present(const Surface& frame, bool) override { last = frame; }
  };
  auto fake = std::make_unique<Keeping>();
  Keeping& machine = *fake;
  ComfortBackend comfort(std::move(fake));
  auto noise = [](Surface& s, uint32_t seed) {
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        s.Row(y)[x] = (seed * 2654435761u + x * 40503u + y) & kPixelBits;
  };
  Surface window(640, 480), other(640, 40);
  noise(window, 1);
  noise(other, 2);
  std::vector<const Pixel*> rows(480);
  std::vector<uint64_t> stamps(480);
  for (int y = 0; y < 480; ++y) {
    rows[size_t(y)] = std::as_const(window).Row(y);
    stamps[size_t(y)] = uint64_t(y) + 1;
  }
  for (int y = 100; y < 140; ++y) rows[size_t(y)] = std::as_const(other).Row(y - 100);
  std::swap(rows[200], rows[201]);
  rows[479] = std::as_const(window).Row(0);
  comfort.PresentRows(rows.data(), stamps.data(), false);
  // The view drawn again: new pixels and stamps on rows 300 to 359; rows
  // 0 to 9 drawn on too, but their stamps say they are as they were.
  for (int y = 300; y < 360; ++y) stamps[size_t(y)] += 1000;
  Surface before = window;
  noise(window, 3);
  for (int y = 0; y < 480; ++y)
    if (y < 300 || y >= 360) std::copy(before.Row(y), before.Row(y) + 640, window.Row(y));
  for (int y = 0; y < 10; ++y) window.Row(y)[5] ^= 0x10101;
  comfort.PresentRows(rows.data(), stamps.data(), false);
  InputEvent press;
  press.kind = InputEvent::Kind::KeyDown;
  press.key = ComfortKeyCode("F5");
  machine.events.push_back(press);
  InputEvent ev;
  comfort.PollEvent(ev);
  ASSERT_EQ(machine.last.Width(), 640);
  // Row 479 shows row 0 of the window as it was, its stamp unchanged.
  auto want = [&](int y) {
    return y < 10     ? std::as_const(before).Row(y)
           : y == 479 ? std::as_const(before).Row(0)
                      : rows[size_t(y)];
  };
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < (y < 40 ? 400 : 640); ++x)  // the bar at the top right left out
      ASSERT_EQ(machine.last.Row(y)[x], want(y)[x]) << x << "," << y;
}

}  // namespace
}  // namespace rw
