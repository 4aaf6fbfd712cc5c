// SPDX-License-Identifier: GPL-3.0-or-later
// The run-time services the game logic relies on: the one clock, sleeping,
// random numbers and the number conversions of the game's arithmetic.
#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace rw {

void SetBackend(Backend* backend);
Backend& Host();
bool HasBackend();

// The clock of the day: seconds since midnight, continuous across midnight.
double Clock();
// The same as a Single, as the game's fields store it.
inline float Timer() {
  return static_cast<float>(Clock());
}

// Sleep with the old scheduler's granularity: at least ms milliseconds, then
// on to the next 1/64-second tick, so a loop of Sleep(1) runs at 64 passes a
// second.
void Sleep(int ms);
constexpr double kTick = 1.0 / 64.0;

// Uniform in [0, 1).
float Rnd();
// Seeds from the clock (mixed with the fixed seed given by --seed, if any).
void Randomize();
void SetFixedSeed(uint32_t seed);
void SeedRandom(uint32_t seed);

// Real to Integer: nearest, halves to even.
int16_t CInt(double v);
int32_t CLng(double v);
// floor(x) as an integer.
inline int32_t Floor(double v) {
  int32_t i = static_cast<int32_t>(v);
  return (static_cast<double>(i) > v) ? i - 1 : i;
}

}  // namespace rw
