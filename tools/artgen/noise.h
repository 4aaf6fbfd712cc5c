// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded noise and random numbers for the painted textures. Everything is
// integer-hashed, so a picture comes out the same on every build.
#pragma once

#include <cstdint>

namespace rw::art {

// A small seeded generator (splitmix64).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  uint64_t Next();
  double Uniform();  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hiInclusive);

 private:
  uint64_t state_;
};

// Smooth value noise in [0, 1] on an integer lattice.
float ValueNoise(float x, float y, uint32_t seed);
// Layered noise, octaves halving in size, in [0, 1].
float Fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);
// One-dimensional layered noise in [0, 1] (skylines, shores).
float Fbm1(float x, uint32_t seed, int octaves);
// A hash of a lattice point in [0, 1).
float Hash2(int x, int y, uint32_t seed);

}  // namespace rw::art
