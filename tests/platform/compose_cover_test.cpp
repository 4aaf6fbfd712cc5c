// SPDX-License-Identifier: GPL-3.0-or-later
// The window picture is composed into the same frame pass after pass, and
// the black under the surfaces is left out while a surface covers the whole
// window. Whatever a surface no longer covers must be black again, never
// what an earlier pass drew there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "window_fixture.h"

namespace rw::test {
namespace {

// Pixels of the frame that are neither the surface's colour inside the
// given rectangle nor black outside it.
int Wrong(const Surface& frame, int x0, int y0, int w, int h, Pixel inside) {
  int n = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      const bool in = x >= x0 && y >= y0 && x < x0 + w && y < y0 + h;
      n += GetPixel(frame, x, y) != (in ? inside : kBlack);
    }
  return n;
}

struct Case {
  std::string name;
  std::function<void(WindowFixture&)> change;
  int x, y, w, h;  // where the hunting view shows afterwards
};

TEST(WindowComposeCover, WhatNoSurfaceCoversTurnsBlackAgain) {
  const Pixel view = Rgb(30, 140, 60);
  const Case cases[] = {
      {"unchanged", [](WindowFixture&) {}, 0, 0, 640, 480},
      {"smaller picture", [](WindowFixture& f) { f.picPlay.pic.Resize(320, 240); }, 0, 0, 320, 240},
      {"moved right", [](WindowFixture& f) { f.picPlay.left = 100; }, 100, 0, 540, 480},
      {"moved up", [](WindowFixture& f) { f.picPlay.top = -30; }, 0, 0, 640, 450},
      {"narrower control", [](WindowFixture& f) { f.picPlay.width = 600; }, 0, 0, 600, 480},
      {"hidden", [](WindowFixture& f) { f.picPlay.visible = false; }, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowFixture f;  // the hunting view shown, the menu hidden
    f.picPlay.pic.Clear(view);
    Surface frame;
    f.window.Compose(frame, f.now);
    ASSERT_EQ(Wrong(frame, 0, 0, 640, 480, view), 0);
    c.change(f);
    f.picPlay.pic.Clear(view);
    f.window.Compose(frame, f.now);
    EXPECT_EQ(Wrong(frame, c.x, c.y, c.w, c.h, view), 0);
  }
}

// A covering surface later in window order covers one drawn before it,
// and one hidden behind it shows nothing of its own.
TEST(WindowComposeCover, TheLastCoveringSurfaceIsWhatShows) {
  WindowFixture f;
  f.picMain.visible = true;
  // Only the surfaces themselves.
  for (Control* c : {&f.txtPlayerName, &f.chkInvertY, &f.hscGunSens, &f.lblGunSens})
    c->visible = false;
  f.picMain.pic.Clear(Rgb(200, 0, 0));
  f.picPlay.pic.Clear(Rgb(0, 0, 200));
  Surface frame;
  f.window.Compose(frame, f.now);
  EXPECT_EQ(Wrong(frame, 0, 0, 640, 480, Rgb(0, 0, 200)), 0);
  f.picPlay.visible = false;
  f.picMain.pic.Resize(640, 100);
  f.picMain.pic.Clear(Rgb(200, 0, 0));
  f.window.Compose(frame, f.now);
  EXPECT_EQ(Wrong(frame, 0, 0, 640, 100, Rgb(200, 0, 0)), 0);
}

}  // namespace
}  // namespace rw::test
