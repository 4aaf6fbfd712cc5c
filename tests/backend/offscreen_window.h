// SPDX-License-Identifier: GPL-3.0-or-later
// The real SDL backend with its window on SDL's offscreen display, for the
// tests that look at what the window shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/sdl_backend.h"

namespace rw {

class OffscreenWindowTest : public ::testing::Test {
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

  // The window's pixel at window point (x, y), as the player would see it.
  Pixel WindowPixel(int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    Uint8 r, g, b;
    Uint32 p = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return Rgb(r, g, b);
  }

  std::unique_ptr<SdlBackend> backend_;
  SDL_Window* window_ = nullptr;
};

}  // namespace rw
