// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of noise: every pixel unlike its neighbours, so that a pixel
// taken from the wrong place, or not drawn, shows.
#pragma once

#include <cstdint>
#include <random>

#include "engine/surface.h"

namespace rw::test {

inline void Noise(Surface& s, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = rng() & 0xFFFFFF;
}

inline Surface Noise(int w, int h, uint32_t seed) {
  Surface s(w, h);
  Noise(s, seed);
  return s;
}

}  // namespace rw::test
