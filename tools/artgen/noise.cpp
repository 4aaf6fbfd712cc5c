// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise.h"

#include <cmath>

namespace rw::art {

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the result stays below 1.
double Rng::Uniform() {
  return double(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Needs lo <= hiInclusive: 3 and 6 take the remainder by 4 and give 3 to 6, but hiInclusive = lo -
// 1 would divide by zero.
int Rng::Int(int lo, int hiInclusive) {
  return lo + int(Next() % uint64_t(hiInclusive - lo + 1));
}

float Hash2(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0x1000000);
}

static inline float Smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

float ValueNoise(float x, float y, uint32_t seed) {
  // Flooring instead of truncating keeps negative coordinates continuous: x = -0.25 lies in cell
  // -1 at fraction 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float tx = Smooth(x - fx), ty = Smooth(y - fy);
  float a = Hash2(ix, iy, seed), b = Hash2(ix + 1, iy, seed);
  float c = Hash2(ix, iy + 1, seed), d = Hash2(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, float gain) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += ValueNoise(x, y, seed + uint32_t(o) * 7919u) * amp;
    norm += amp;
    amp *= gain;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f + 5.3f;
  }
  // Dividing by the summed weights (1.75 for three octaves at gain 0.5) keeps the range; zero
  // octaves would give 0 / 0.
  return sum / norm;
}

float Fbm1(float x, uint32_t seed, int octaves) {
  return Fbm(x, 0.5f, seed, octaves);
}

}  // namespace rw::art
