// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window's picture enlarged by a whole number when the settings
// ask for it: where each picture pixel lands and where a click comes back,
// on SDL's offscreen display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "backend/offscreen_window.h"
#include "platform/display_scale.h"
#include "platform/sdl/sdl_backend.h"

namespace rw {
namespace {

class SdlScaleTest : public OffscreenWindowTest {
 protected:
  void SetUp() override {
    OffscreenWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    picture_.Resize(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) picture_.Row(y)[x] = Rgb(x & 255, y & 255, (x >> 8) * 64 + 1);
  }
  // The window at a size of the test's choosing, as the desktop would give it.
  void Resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    Drain();
  }
  void Drain() {
    InputEvent ev;
    while (backend_->PollEvent(ev)) {
    }
  }
  // Where a click at window (wx, wy) lands in the picture.
  std::pair<int, int> Click(int wx, int wy) {
    Drain();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = wx;
    e.button.y = wy;
    SDL_PushEvent(&e);
    InputEvent ev;
    while (backend_->PollEvent(ev))
      if (ev.kind == InputEvent::Kind::MouseDown) return {ev.x, ev.y};
    ADD_FAILURE() << "no click";
    return {-99999, -99999};
  }

  Surface picture_;
};

TEST_F(SdlScaleTest, AWholeNumberAsFarAsTheWindowHoldsIt) {
  const struct {
    int windowW, windowH, scale;
    int shown;  // the enlargement that results
  } cases[] = {
      {1600, 1200, 2, 2},
      {1600, 1200, 3, 2},  // three times would not fit
      {2000, 1500, 3, 3},
      {1279, 1000, 2, 1},  // one column short of twice
      {1600, 1200, 1, 1},
      {1600, 1200, -4, 1},  // nonsense reads as 1
      // auto: the largest whole factor the screen holds
      {1920, 1080, kAutoPictureScale, 2},
      {2000, 1500, kAutoPictureScale, 3},
      {1024, 768, kAutoPictureScale, 1},
  };
  for (const auto& c : cases) {
    backend_->SetPictureScale(c.scale);
    Resize(c.windowW, c.windowH);
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w != c.windowW || h != c.windowH) GTEST_SKIP() << "the offscreen window keeps its size";
    backend_->Present(picture_, true);
    const int s = c.shown, x0 = (w - 640 * s) / 2, y0 = (h - 480 * s) / 2;
    const std::string what = std::to_string(c.windowW) + "x" + std::to_string(c.windowH) +
                             " scale " + std::to_string(c.scale);
    for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {321, 123}}) {
      // Every window pixel of the picture pixel's s x s block shows it.
      EXPECT_EQ(WindowPixel(x0 + x * s, y0 + y * s), picture_.Row(y)[x]) << what;
      EXPECT_EQ(WindowPixel(x0 + x * s + s - 1, y0 + y * s + s - 1), picture_.Row(y)[x]) << what;
    }
    if (x0 > 0) {
      EXPECT_EQ(WindowPixel(x0 - 1, y0), kBlack) << what;
    }
    if (y0 > 0) {
      EXPECT_EQ(WindowPixel(x0, y0 - 1), kBlack) << what;
    }
    // Clicks come back in picture pixels, anywhere in the block, and
    // outside the picture too.
    EXPECT_EQ(Click(x0 + 10 * s, y0 + 20 * s), (std::pair{10, 20})) << what;
    EXPECT_EQ(Click(x0 + 10 * s + s - 1, y0 + 20 * s + s - 1), (std::pair{10, 20})) << what;
    EXPECT_EQ(Click(x0 + 639 * s + s - 1, y0 + 479 * s), (std::pair{639, 479})) << what;
    if (x0 > 0) {
      EXPECT_EQ(Click(x0 - 1, y0).first, -1) << what;
    }
  }
}

TEST_F(SdlScaleTest, FullScreenFillsTheScreenWhateverTheScale) {
  backend_->SetPictureScale(2);
  ASSERT_TRUE(backend_->ChangeDisplayMode(640, 480));
  Drain();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  int pw = w, ph = h;
  if (pw * 480 > ph * 640)
    pw = ph * 640 / 480;
  else
    ph = pw * 480 / 640;
  const int x0 = (w - pw) / 2, y0 = (h - ph) / 2;
  EXPECT_EQ(Click(x0 + pw / 2, y0 + ph / 2), (std::pair{320, 240}));
}

}  // namespace
}  // namespace rw
