// SPDX-License-Identifier: GPL-3.0-or-later
// The window picture handed to the SDL backend row by row, the rows coming
// from different surfaces (the hunting view's own rows, the composed panel
// rows), lands in the window exactly, and a later picture replaces just the
// rows that changed.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/offscreen_window.h"
#include "platform/sdl/sdl_backend.h"

// What the display has been given: every update of the window surface is
// copied, as far as it reaches, into this picture of the window, so a test
// sees what the player sees rather than what waits in the surface.
namespace {
struct Display {
  int w = 0, h = 0;
  std::vector<Uint32> pixels;
  int updates = 0;
};
Display g_display;
constexpr Uint32 kNeverShown = 0xFF000000u;  // no picture colour has these bits

void Take(SDL_Window* window, const SDL_Rect* rects, int n) {
  SDL_Surface* s = SDL_GetWindowSurface(window);  // valid: the update just took it
  if (!s) return;
  if (g_display.w != s->w || g_display.h != s->h) {
    g_display.w = s->w;
    g_display.h = s->h;
    g_display.pixels.assign(static_cast<size_t>(s->w) * s->h, kNeverShown);
  }
  ++g_display.updates;
  const SDL_Rect all{0, 0, s->w, s->h};
  for (int i = 0; i < n; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rects[i], &all, &r)) continue;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        const Uint32 p = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          y * s->pitch + x * 4);
        Uint8 cr, cg, cb;
        SDL_GetRGB(p, s->format, &cr, &cg, &cb);
        g_display.pixels[static_cast<size_t>(y) * s->w + x] = rw::Rgb(cr, cg, cb);
      }
  }
}
}  // namespace

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
  using Fn = int (*)(SDL_Window*, const SDL_Rect*, int);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  const int rc = real(window, rects, n);
  if (rc == 0) Take(window, rects, n);
  return rc;
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Fn = int (*)(SDL_Window*);
  static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  const int rc = real(window);
  if (rc == 0) {
    const SDL_Rect all{0, 0, 1 << 20, 1 << 20};
    Take(window, &all, 1);
  }
  return rc;
}

namespace rw {
namespace {

class PresentRowsTest : public OffscreenWindowTest {
 protected:
  // The window's pixel under picture point (x, y); the picture is centred
  // pixel for pixel in the window.
  Pixel Shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    return WindowPixel(x + (s->w - 640) / 2, y + (s->h - 480) / 2);
  }

  // Pixels of the window that differ from the rows given.
  int Wrong(const std::vector<const Pixel*>& rows) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += Shown(x, y) != rows[y][x];
    return n;
  }
};

Surface Pattern(int width, int height, int seed) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.Row(y)[x] = Rgb(x * 3 + seed, y * 5 + seed, x ^ y ^ seed);
  return s;
}

TEST_F(PresentRowsTest, RowsFromSeveralSurfacesLandWhereTheyBelong) {
  Surface view = Pattern(800, 480, 1);  // wider than the window: rows still 640 pixels apart
  Surface panel = Pattern(640, 480, 90);
  std::vector<const Pixel*> rows(480);
  for (int y = 0; y < 480; ++y) rows[y] = y < 360 ? view.Row(y) : panel.Row(y);
  backend_->PresentRows(rows.data(), nullptr, true);
  EXPECT_EQ(Wrong(rows), 0);

  // The view changes and a few panel rows now come from the view surface.
  Surface next = Pattern(800, 480, 40);
  for (int y = 0; y < 360; ++y) rows[y] = next.Row(y);
  for (int y = 400; y < 410; ++y) rows[y] = next.Row(y);
  backend_->PresentRows(rows.data(), nullptr, true);
  EXPECT_EQ(Wrong(rows), 0);

  // The whole-frame call shows a frame just the same after rows were given.
  Surface frame = Pattern(640, 480, 7);
  backend_->Present(frame, true);
  for (int y = 0; y < 480; ++y) rows[y] = frame.Row(y);
  EXPECT_EQ(Wrong(rows), 0);
}

// Where the picture lies on the display: its rectangle, each display pixel
// showing the picture pixel it scales from.
struct Placement {
  int x0, y0, w, h;
};

class PresentSequenceTest : public PresentRowsTest {
 protected:
  void Drain() {
    InputEvent ev;
    while (backend_->PollEvent(ev)) {
    }
  }
  // Long enough for a refresh to pass; the waiting present is made.
  void Settle() {
    backend_->SleepUntil(backend_->Now() + 0.05);
    Drain();
  }
  bool Resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    Drain();
    int gw = 0, gh = 0;
    SDL_GetWindowSize(window_, &gw, &gh);
    return gw == w && gh == h;
  }
  Placement OneToOne(int scale = 1) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {(w - 640 * scale) / 2, (h - 480 * scale) / 2, 640 * scale, 480 * scale};
  }
  Placement Filled() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    int pw = w, ph = h;
    if (pw * 480 > ph * 640)
      pw = ph * 640 / 480;
    else
      ph = pw * 480 / 640;
    return {(w - pw) / 2, (h - ph) / 2, pw, ph};
  }
  // Display pixels that differ from the picture placed so, black around it.
  int Wrong(const Surface& picture, Placement p) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (g_display.w != w || g_display.h != h) return -1;
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Pixel want = kBlack;
        if (x >= p.x0 && x < p.x0 + p.w && y >= p.y0 && y < p.y0 + p.h)
          want = picture.Row((y - p.y0) * 480 / p.h)[(x - p.x0) * 640 / p.w];
        n += g_display.pixels[static_cast<size_t>(y) * w + x] != want;
      }
    return n;
  }
};

// Rows y0 .. y1 - 1 of the picture take new colours.
void Change(Surface& picture, int seed, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 640; ++x) picture.Row(y)[x] = Rgb(x + seed, y * 7 + seed, (x * y) ^ seed);
}

TEST_F(PresentSequenceTest, TheDisplayShowsThePictureGivenWhateverCameBefore) {
  Surface picture = Pattern(640, 480, 3);
  backend_->Present(picture, true);
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "a forced present";

  Change(picture, 50, 100, 200);
  backend_->Present(picture, true);
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "some rows changed";

  int updates = g_display.updates;
  backend_->Present(picture, true);
  EXPECT_EQ(g_display.updates, updates) << "nothing changed: nothing is sent";
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "nothing changed";

  // Right after a present the next one waits for the display's refresh,
  // then shows the last picture given, once.
  Change(picture, 60, 0, 480);
  backend_->Present(picture, true);
  double shown = backend_->Now();
  const Surface before = picture;
  updates = g_display.updates;
  Change(picture, 70, 0, 360);
  backend_->Present(picture, false);
  Change(picture, 80, 200, 300);
  backend_->Present(picture, false);
  // (A slow build may pass a refresh in between; then the second is due.)
  const bool quick = backend_->Now() - shown < 0.008;
  if (quick) {
    EXPECT_EQ(g_display.updates, updates) << "not due yet";
    EXPECT_EQ(Wrong(before, OneToOne()), 0) << "not due yet";
  }
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "not due, then waited";
  if (quick) {
    EXPECT_EQ(g_display.updates, updates + 1) << "both shown in one present";
  }

  // A picture of another size shows on black.
  Surface small = Pattern(320, 200, 9);
  backend_->Present(small, true);
  Surface padded(640, 480);
  Blt(padded, 0, 0, 320, 200, small, 0, 0, Rop::Copy);
  EXPECT_EQ(Wrong(padded, OneToOne()), 0) << "a smaller picture";
  backend_->Present(picture, true);
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "whole again";

  // The window shown again everywhere when the desktop asks.
  std::fill(g_display.pixels.begin(), g_display.pixels.end(), kNeverShown);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&e);
  Drain();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "exposed";

  // Full screen and back, with no new picture given: the last one stays.
  ASSERT_TRUE(backend_->ChangeDisplayMode(640, 480));
  Settle();
  EXPECT_EQ(Wrong(picture, Filled()), 0) << "full screen";
  Change(picture, 90, 470, 480);
  backend_->Present(picture, true);
  EXPECT_EQ(Wrong(picture, Filled()), 0) << "full screen, a row changed";
  int dw = 0, dh = 0;
  backend_->DesktopSize(dw, dh);
  ASSERT_TRUE(backend_->ChangeDisplayMode(dw, dh));
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "back from full screen";

  // A new window size, then an enlargement, then 1:1 again: each shows the
  // last picture without being given it again, and the next changes.
  Change(picture, 95, 0, 100);
  backend_->Present(picture, true);
  if (!Resize(1000, 700)) GTEST_SKIP() << "the offscreen window keeps its size";
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "resized";
  Change(picture, 100, 300, 480);
  backend_->Present(picture, false);
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "resized, rows changed";

  backend_->SetPictureScale(2);
  ASSERT_TRUE(Resize(1400, 1000));
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne(2)), 0) << "twice the size";
  Change(picture, 110, 10, 20);
  backend_->Present(picture, true);
  EXPECT_EQ(Wrong(picture, OneToOne(2)), 0) << "twice the size, rows changed";

  backend_->SetPictureScale(1);
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "1:1 again";
  Change(picture, 120, 0, 480);
  backend_->Present(picture, false);
  Settle();
  EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "1:1 again, all rows changed";
}

// Rows given with their stamps, as the window gives a covering surface's
// own rows: a row not written since it was shown is not compared, and
// however the surface is written, the display shows it.
TEST_F(PresentSequenceTest, RowsGivenWithTheirStampsShowEveryWayOfWriting) {
  Surface picture = Pattern(640, 480, 5);
  Surface other = Pattern(640, 480, 9);
  auto present = [&](const Surface& s) {
    std::vector<const Pixel*> rows(480);
    std::vector<uint64_t> stamps(480);
    for (int y = 0; y < 480; ++y) {
      rows[y] = s.Row(y);
      stamps[y] = s.RowStamp(y);
    }
    backend_->PresentRows(rows.data(), stamps.data(), true);
  };
  present(picture);
  ASSERT_EQ(Wrong(picture, OneToOne()), 0) << "first";
  const int updates = g_display.updates;
  present(picture);
  EXPECT_EQ(g_display.updates, updates) << "nothing written: nothing is sent";

  const Surface sheet = Pattern(640, 480, 77);
  struct Way {
    const char* name;
    std::function<void(Surface&)> write;
  } ways[] = {
      {"a block", [&](Surface& s) { Blt(s, 30, 40, 100, 20, sheet, 0, 0, Rop::Copy); }},
      {"a sprite", [&](Surface& s) { BltMasked(s, 500, 300, 40, 40, sheet, 0, 100, 50, 0); }},
      {"a stretch", [&](Surface& s) { StretchBlt(s, 0, 200, 640, 30, sheet, 0, 0, 320, 60); }},
      {"a fill", [](Surface& s) { FillRect(s, 10, 470, 30, 10, Rgb(1, 2, 3)); }},
      {"a column line", [](Surface& s) { Line(s, 600, 5, 600, 470, Rgb(250, 9, 9)); }},
      {"a slanted line", [](Surface& s) { Line(s, 3, 3, 630, 410, Rgb(9, 250, 9)); }},
      {"through a row pointer, rows below it",
       [](Surface& s) {
         Pixel* p = s.Row(350);
         p[7] ^= 0x00FFFFFF;
         p[640 * 100 + 9] ^= 0x00FFFFFF;  // row 450, stepped to from row 350
       }},
      {"through the pixels", [](Surface& s) { s.Data()[640 * 479 + 639] ^= 0x00ABCDEF; }},
      {"cleared", [](Surface& s) { s.Clear(Rgb(40, 50, 60)); }},
      {"assigned", [&](Surface& s) { s = Pattern(640, 480, 12); }},
  };
  for (const Way& way : ways) {
    way.write(picture);
    present(picture);
    EXPECT_EQ(Wrong(picture, OneToOne()), 0) << way.name;
    // Another picture in between, given without stamps, then this one again.
    backend_->Present(other, true);
    ASSERT_EQ(Wrong(other, OneToOne()), 0) << way.name;
    present(picture);
    EXPECT_EQ(Wrong(picture, OneToOne()), 0) << way.name << ", after another picture";
  }
  if (Resize(900, 700)) {
    present(picture);
    EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "a larger window";
    Blt(picture, 0, 0, 640, 10, sheet, 0, 300, Rop::Copy);
    present(picture);
    EXPECT_EQ(Wrong(picture, OneToOne()), 0) << "a larger window, rows written";
  }
}

// The picture the backend keeps for the layer above is the one last given,
// however the window shows it and whether or not it has been shown yet, and
// not its rows drawn over since.
TEST_F(PresentSequenceTest, TheKeptPictureIsTheLastGivenHoweverItIsShown) {
  ASSERT_TRUE(backend_->KeepsPicture());
  Surface picture = Pattern(640, 480, 3);
  std::vector<const Pixel*> rows(480);
  for (int y = 0; y < 480; ++y) rows[y] = std::as_const(picture).Row(y);
  int dw = 0, dh = 0;
  backend_->DesktopSize(dw, dh);
  struct Placing {
    const char* name;
    std::function<bool()> place;
  } placings[] = {
      {"pixel for pixel", [] { return true; }},
      {"full screen", [&] { return backend_->ChangeDisplayMode(640, 480); }},
      {"back on the desktop", [&] { return backend_->ChangeDisplayMode(dw, dh); }},
      {"twice the size",
       [&] {
         backend_->SetPictureScale(2);
         return Resize(1400, 1000);
       }},
      {"pixel for pixel again",
       [&] {
         backend_->SetPictureScale(1);
         return true;
       }},
  };
  int seed = 20;
  for (const Placing& p : placings) {
    if (!p.place()) GTEST_SKIP() << p.name << ": the offscreen window refused";
    Settle();
    for (const bool force : {true, false}) {
      Change(picture, seed++, 0, 480);
      backend_->PresentRows(rows.data(), nullptr, force);
      const Surface given = picture;
      Change(picture, seed++, 100, 300);
      Surface kept;
      backend_->CopyPicture(kept);
      ASSERT_EQ(kept.Width(), 640) << p.name;
      ASSERT_EQ(kept.Height(), 480) << p.name;
      int differ = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) differ += kept.Row(y)[x] != given.Row(y)[x];
      EXPECT_EQ(differ, 0) << p.name << (force ? ", shown" : ", perhaps waiting for its refresh");
    }
  }
}

}  // namespace
}  // namespace rw
