// The window picture handed to the SDL backend row by row, the rows coming
// from different surfaces (the hunting view's own rows, the composed panel
// rows), lands in the window exactly, and a later picture replaces just the
// rows that changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace rw {
namespace {

class PresentRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend_ = SdlBackend::Create(error);
    if (!backend_) GTEST_SKIP() << "no offscreen display: " << error;
    backend_->ShowWindow();
    for (Uint32 id = 1; !window_ && id < 16; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { backend_.reset(); }

  // The window's pixel under picture point (x, y); the picture is centred
  // pixel for pixel in the window.
  Pixel Shown(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    const int ox = (s->w - 640) / 2, oy = (s->h - 480) / 2;
    Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + (y + oy) * s->pitch +
                                          (x + ox) * 4);
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return Rgb(r, g, b);
  }

  // Pixels of the window that differ from the rows given.
  int Wrong(const std::vector<const Pixel*>& rows) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) n += Shown(x, y) != rows[y][x];
    return n;
  }

  std::unique_ptr<SdlBackend> backend_;
  SDL_Window* window_ = nullptr;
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
  backend_->PresentRows(rows.data(), true);
  EXPECT_EQ(Wrong(rows), 0);

  // The view changes and a few panel rows now come from the view surface.
  Surface next = Pattern(800, 480, 40);
  for (int y = 0; y < 360; ++y) rows[y] = next.Row(y);
  for (int y = 400; y < 410; ++y) rows[y] = next.Row(y);
  backend_->PresentRows(rows.data(), true);
  EXPECT_EQ(Wrong(rows), 0);

  // The whole-frame call shows a frame just the same after rows were given.
  Surface frame = Pattern(640, 480, 7);
  backend_->Present(frame, true);
  for (int y = 0; y < 480; ++y) rows[y] = frame.Row(y);
  EXPECT_EQ(Wrong(rows), 0);
}

}  // namespace
}  // namespace rw
