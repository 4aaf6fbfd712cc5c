// SPDX-License-Identifier: GPL-3.0-or-later
// The small signal kit the sound generator builds every cue and tune from:
// seeded noise, filters, envelopes, a room, level matching and WAV output.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace sg {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

using Buffer = std::vector<float>;

inline int Samples(double seconds) {
  return static_cast<int>(seconds * kRate + 0.5);
}
inline float DbToGain(float db) {
  return std::pow(10.0f, db / 20.0f);
}
inline float MidiToHz(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// xorshift-based generator: the same sequence on every machine, so a
// generated file only changes when its code does.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  uint32_t Next();
  float Uniform();  // [0, 1)
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int n) { return static_cast<int>(Uniform() * static_cast<float>(n)); }  // [0, n)

 private:
  uint64_t s_;
};

// Transposed direct form II biquad (RBJ cookbook coefficients).
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float z1 = 0, z2 = 0;

  static Biquad LowPass(float hz, float q = 0.7071f);
  static Biquad HighPass(float hz, float q = 0.7071f);
  static Biquad BandPass(float hz, float q);  // 0 dB at the centre
  static Biquad Peak(float hz, float q, float gainDb);
  // Re-tunes a low pass in place, keeping its state (for sweeps).
  void SetLowPass(float hz, float q = 0.7071f);
  void SetBandPass(float hz, float q);

  float Process(float x) {
    float y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

struct OnePoleLow {
  float a = 0, y = 0;
  explicit OnePoleLow(float hz = 1000) { Set(hz); }
  void Set(float hz) { a = 1.0f - std::exp(-kTwoPi * hz / kRate); }
  float Process(float x) { return y += a * (x - y); }
};

// Envelope shapes, t in seconds from the note's start.
inline float ExpDecay(float t, float tau) {
  return t < 0 ? 0 : std::exp(-t / tau);
}
// Linear attack then exponential decay.
inline float AttackDecay(float t, float attack, float tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
// Smooth rise, hold, smooth fall over a duration.
float Window(float t, float dur, float rise, float fall);

// Adds src into dst from time `at` seconds, growing dst as needed.
void MixInto(Buffer& dst, const Buffer& src, double at, float gain = 1.0f);
Buffer Concat(const std::vector<Buffer>& parts);

// A small room or far-off space: early reflections and a short diffuse tail.
// size 0..1 scales the delays, decay is the tail's seconds to -60 dB.
Buffer Room(const Buffer& dry, float size, float decay, float wet, uint64_t seed);

// Level matching: the RMS of the loud part of the sound (gated 30 dB below
// its peak region), so a short click and a long call compare fairly.
float ActiveRmsDb(const Buffer& b);
float PeakDb(const Buffer& b);
// Scales to targetRmsDb unless that would lift the peak above ceilingDb;
// then softly limits anything left over the ceiling.
void Normalise(Buffer& b, float targetRmsDb, float ceilingDb = -1.0f);
void FadeEdges(Buffer& b, float inSeconds, float outSeconds);
void TrimTail(Buffer& b, float thresholdDb);

// 16-bit PCM WAV, mono or interleaved stereo.
std::vector<uint8_t> EncodeWav16(const Buffer& interleaved, int channels, int rate);

}  // namespace sg
