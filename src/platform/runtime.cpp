// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime.h"

#include <cmath>
#include <cstdlib>

namespace rw {
namespace {
// Time comes from one installed backend and random numbers from one global generator state,
// neither guarded by a lock. Host aborts until SetBackend has installed a backend, while Clock
// then gives 0 and Sleep returns at once. Randomize and SetFixedSeed both seed through SeedRandom,
// which sets the state that Rnd advances.
Backend* g_backend = nullptr;
bool g_fixed = false;
uint32_t g_fixedSeed = 0;
// xorshift128+: small, fast and the same on every machine, so a seeded
// headless run repeats exactly.
uint64_t g_s0 = 0x9E3779B97F4A7C15ull, g_s1 = 0xBF58476D1CE4E5B9ull;

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void SetBackend(Backend* backend) {
  g_backend = backend;
}
Backend& Host() {
  if (!g_backend) std::abort();
  return *g_backend;
}
bool HasBackend() {
  return g_backend != nullptr;
}

double Clock() {
  return g_backend ? g_backend->Now() : 0.0;
}

void Sleep(int ms) {
  if (!g_backend) return;
  double now = g_backend->Now();
  double earliest = now + (ms > 0 ? ms : 0) / 1000.0;
  // From now = 0.010, Sleep(1) gives earliest = 0.011; 0.011 * 64 = 0.704 rounds up to tick 1, at
  // 0.015625.
  double tick = std::ceil(earliest / kTick) * kTick;
  if (tick <= now) tick = now + kTick;
  g_backend->SleepUntil(tick);
}

void SeedRandom(uint32_t seed) {
  g_s0 = Mix(seed + 0x9E3779B97F4A7C15ull);
  g_s1 = Mix(g_s0 ^ 0xD1B54A32D192ED03ull);
  // An all-zero state would make Rnd return 0 forever.
  if (g_s0 == 0 && g_s1 == 0) g_s1 = 1;
}

void SetFixedSeed(uint32_t seed) {
  g_fixed = true;
  g_fixedSeed = seed;
  SeedRandom(seed);
}

void Randomize() {
  double t = Clock();
  uint32_t fromClock = static_cast<uint32_t>(std::fmod(t, 86400.0) * 1000.0);
  // With a fixed seed the sequence still depends on the clock, so it repeats only when Clock reads
  // the same millisecond.
  SeedRandom(g_fixed ? (g_fixedSeed * 2654435761u) ^ fromClock : fromClock);
}

float Rnd() {
  uint64_t s1 = g_s0;
  const uint64_t s0 = g_s1;
  g_s0 = s0;
  s1 ^= s1 << 23;
  g_s1 = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  uint64_t r = g_s1 + s0;
  // 24 random bits: every value is exact in a float and below 1.
  return static_cast<float>(r >> 40) * (1.0f / 16777216.0f);
}

int32_t CLng(double v) {
  return static_cast<int32_t>(std::nearbyint(v));
}
int16_t CInt(double v) {
  return static_cast<int16_t>(std::nearbyint(v));
}

}  // namespace rw
