// SPDX-License-Identifier: GPL-3.0-or-later
#include "dsp.h"

#include <algorithm>

namespace sg {

// Multiplying by an odd constant and adding another spreads nearby seeds such as 4001 and 4002 far
// apart. The same seed gives the same sequence, so a cue comes out alike on each run.
Rng::Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
  // Zero is the one state that the shifts and xors in Next can never leave.
  if (s_ == 0) s_ = 1;
  for (int i = 0; i < 4; ++i) Next();
}

uint32_t Rng::Next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 7;
  s_ ^= s_ << 17;
  return static_cast<uint32_t>((s_ * 0x2545F4914F6CDD1Dull) >> 32);
}

// Keeps the top 24 bits, which a float holds exactly, so the result runs from 0 up to
// 16777215/16777216 and never rounds to 1.
float Rng::Uniform() {
  return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
}

namespace {
struct Coeffs {
  float w, cs, sn, alpha;
};
// Clamping hz below half the sample rate keeps the angle under pi, so the sine and, for a positive
// q, alpha stay positive. q must not be zero.
Coeffs Prep(float hz, float q) {
  hz = std::clamp(hz, 10.0f, kRate * 0.49f);
  Coeffs c;
  c.w = kTwoPi * hz / kRate;
  c.cs = std::cos(c.w);
  c.sn = std::sin(c.w);
  c.alpha = c.sn / (2.0f * q);
  return c;
}
void Set(Biquad& f, float b0, float b1, float b2, float a0, float a1, float a2) {
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
}
}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
  Biquad f;
  f.SetLowPass(hz, q);
  return f;
}

// Replaces only the five coefficients and leaves the rest of the filter alone, so the cutoff can
// be moved between samples.
void Biquad::SetLowPass(float hz, float q) {
  Coeffs c = Prep(hz, q);
  Set(*this, (1 - c.cs) / 2, 1 - c.cs, (1 - c.cs) / 2, 1 + c.alpha, -2 * c.cs, 1 - c.alpha);
}

Biquad Biquad::HighPass(float hz, float q) {
  Biquad f;
  Coeffs c = Prep(hz, q);
  Set(f, (1 + c.cs) / 2, -(1 + c.cs), (1 + c.cs) / 2, 1 + c.alpha, -2 * c.cs, 1 - c.alpha);
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  Biquad f;
  f.SetBandPass(hz, q);
  return f;
}

// With alpha as the outer terms the gain at the centre frequency is 1 whatever q is; q changes
// only the width.
void Biquad::SetBandPass(float hz, float q) {
  Coeffs c = Prep(hz, q);
  Set(*this, c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cs, 1 - c.alpha);
}

Biquad Biquad::Peak(float hz, float q, float gainDb) {
  Biquad f;
  Coeffs c = Prep(hz, q);
  // A is the square root of the wanted gain, because it multiplies alpha above and divides it
  // below. For 12 dB, A is about 2 and the gain at the centre about 4.
  float A = std::pow(10.0f, gainDb / 40.0f);
  Set(f, 1 + c.alpha * A, -2 * c.cs, 1 - c.alpha * A, 1 + c.alpha / A, -2 * c.cs, 1 - c.alpha / A);
  return f;
}

// Raised-cosine ramps at both ends, multiplied together where they overlap. A rise or fall of 0
// means no ramp at that end, and the tests also avoid dividing by it.
float Window(float t, float dur, float rise, float fall) {
  if (t < 0 || t > dur) return 0;
  float g = 1;
  if (rise > 0 && t < rise) g = 0.5f - 0.5f * std::cos(kPi * t / rise);
  if (fall > 0 && t > dur - fall) g *= 0.5f - 0.5f * std::cos(kPi * (dur - t) / fall);
  return g;
}

// Grows dst with silence as needed, so callers can start from an empty buffer. A negative time is
// moved to 0. src must not be dst itself, since the resize would change both.
void MixInto(Buffer& dst, const Buffer& src, double at, float gain) {
  size_t start = static_cast<size_t>(std::max(0, Samples(at)));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

Buffer Concat(const std::vector<Buffer>& parts) {
  Buffer out;
  for (const Buffer& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

namespace {
// Feedback comb with a damped loop, the building block of the tail.
struct Comb {
  std::vector<float> buf;
  size_t pos = 0;
  float fb = 0.7f, damp = 0.3f, low = 0;
  float Process(float x) {
    float y = buf[pos];
    // A one-pole low-pass inside the loop, so high frequencies die away faster than low ones with
    // each pass.
    low = y * (1 - damp) + low * damp;
    buf[pos] = x + low * fb;
    if (++pos == buf.size()) pos = 0;
    return y;
  }
};
struct Allpass {
  std::vector<float> buf;
  size_t pos = 0;
  float g = 0.5f;
  float Process(float x) {
    float b = buf[pos];
    float y = b - g * x;
    buf[pos] = x + g * b;
    if (++pos == buf.size()) pos = 0;
    return y;
  }
};
}  // namespace

Buffer Room(const Buffer& dry, float size, float decay, float wet, uint64_t seed) {
  Rng rng(seed);
  const float combMs[4] = {29.7f, 37.1f, 41.1f, 43.7f};
  std::vector<Comb> combs(4);
  for (int i = 0; i < 4; ++i) {
    float ms = combMs[i] * (0.4f + size) * rng.Range(0.97f, 1.03f);
    // The extra sample keeps the delay line from being empty, which Process relies on.
    combs[i].buf.assign(static_cast<size_t>(ms * kRate / 1000.0f) + 1, 0.0f);
    float loopSeconds = ms / 1000.0f;
    // Loop gain that loses 60 dB in decay seconds: a 0.05 s loop with a decay of 0.5 s gets about
    // 0.5, and ten passes leave a thousandth.
    combs[i].fb = std::pow(10.0f, -3.0f * loopSeconds / std::max(0.05f, decay));
    combs[i].damp = 0.35f;
  }
  std::vector<Allpass> aps(2);
  aps[0].buf.assign(static_cast<size_t>(5.0f * kRate / 1000.0f), 0.0f);
  aps[1].buf.assign(static_cast<size_t>(1.7f * kRate / 1000.0f), 0.0f);
  // Early reflections: a few taps off walls (or the tree line, when far).
  const int taps = 5;
  int tapDelay[taps];
  float tapGain[taps];
  for (int i = 0; i < taps; ++i) {
    // With size 1 the taps fall at 6.6 to 21 ms before the random spread of a fifth either way.
    tapDelay[i] = static_cast<int>((3.0f + 18.0f * size * (i + 1) / taps) * kRate / 1000.0f *
                                   rng.Range(0.8f, 1.2f));
    tapGain[i] = 0.5f * std::pow(0.75f, static_cast<float>(i)) * (rng.Uniform() < 0.5f ? -1 : 1);
  }
  size_t tail = static_cast<size_t>(decay * kRate);
  Buffer out(dry.size() + tail, 0.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float x = n < dry.size() ? dry[n] : 0.0f;
    float early = 0;
    for (int i = 0; i < taps; ++i)
      if (n >= static_cast<size_t>(tapDelay[i]) && n - tapDelay[i] < dry.size())
        early += dry[n - tapDelay[i]] * tapGain[i];
    float in = x * 0.25f;
    float s = 0;
    for (Comb& c : combs) s += c.Process(in);
    for (Allpass& a : aps) s = a.Process(s);
    out[n] = x + wet * (early * 0.6f + s);
  }
  return out;
}

float PeakDb(const Buffer& b) {
  // The floor makes a silent or empty buffer read -180 dB instead of taking the logarithm of zero.
  float p = 1e-9f;
  for (float v : b) p = std::max(p, std::fabs(v));
  return 20.0f * std::log10(p);
}

// Averages only the 20 ms blocks within 30 dB of the loudest, so pauses between quacks do not
// lower the reading. Silent or empty input returns -200, which Normalise takes as a sign to leave
// the buffer alone.
float ActiveRmsDb(const Buffer& input) {
  // Measured above the deep bass, which small speakers hardly play and ears
  // hardly weigh: a door's thud should not count as loud.
  Buffer b = input;
  Biquad hp = Biquad::HighPass(120.0f, 0.6f);
  for (float& v : b) v = hp.Process(v);
  const size_t block = kRate / 50;  // 20 ms
  std::vector<double> energies;
  double loudest = 0;
  for (size_t i = 0; i < b.size(); i += block) {
    double e = 0;
    size_t end = std::min(b.size(), i + block);
    for (size_t j = i; j < end; ++j) e += static_cast<double>(b[j]) * b[j];
    e /= static_cast<double>(block);
    energies.push_back(e);
    loudest = std::max(loudest, e);
  }
  if (loudest <= 0) return -200.0f;
  double gate = loudest * 1e-3;  // 30 dB under the loudest block
  double sum = 0;
  int n = 0;
  for (double e : energies)
    if (e >= gate) {
      sum += e;
      ++n;
    }
  // n is at least 1 here, since the loudest block passes its own gate.
  return static_cast<float>(10.0 * std::log10(sum / n));
}

void Normalise(Buffer& b, float targetRmsDb, float ceilingDb) {
  float rms = ActiveRmsDb(b);
  if (rms < -150) return;
  float gainDb = targetRmsDb - rms;
  float peak = PeakDb(b);
  // Allow a few dB of peak reduction by the limiter, no more: transients
  // keep their snap.
  float allowedOver = 4.0f;
  // For a target of -16, a level of -30, a peak of -6 and a ceiling of -1, the wanted 14 dB would
  // put the peak at 8, over the limit of 3, so the gain drops to 9 dB.
  if (peak + gainDb > ceilingDb + allowedOver) gainDb = ceilingDb + allowedOver - peak;
  float g = DbToGain(gainDb);
  float ceil = DbToGain(ceilingDb);
  float knee = ceil * 0.84f;
  for (float& v : b) {
    float x = v * g;
    float a = std::fabs(x);
    if (a > knee) {
      // Soft knee towards the ceiling, never past it.
      float over = (a - knee) / (ceil - knee);
      // tanh starts with slope 1, so the curve leaves the straight part without a corner. A sample
      // exactly at a ceiling of 1 comes out near 0.96.
      a = knee + (ceil - knee) * std::tanh(over);
      x = x < 0 ? -a : a;
    }
    v = x;
  }
}

// Linear ramps that bring the very first and last samples to zero. Lengths are capped at the
// buffer, and on a short one both ramps may act on the same samples.
void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
  size_t in = std::min(b.size(), static_cast<size_t>(Samples(inSeconds)));
  size_t out = std::min(b.size(), static_cast<size_t>(Samples(outSeconds)));
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

void TrimTail(Buffer& b, float thresholdDb) {
  // The threshold is relative to the buffer's own peak, so -60 cuts what lies 60 dB under the
  // loudest sample. Up to 10 ms after the last louder sample is kept.
  float th = DbToGain(thresholdDb) * std::pow(10.0f, PeakDb(b) / 20.0f);
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < th) --end;
  b.resize(std::min(b.size(), end + static_cast<size_t>(Samples(0.01))));
}

std::vector<uint8_t> EncodeWav16(const Buffer& interleaved, int channels, int rate) {
  std::vector<uint8_t> out;
  auto put16 = [&](uint32_t v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
  };
  uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  out.reserve(44 + dataBytes);
  tag("RIFF");
  // The RIFF size leaves out its own 8 bytes of tag and length: the 44-byte header less 8, plus
  // the data.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);
  put16(static_cast<uint32_t>(channels));
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate * channels * 2));
  put16(static_cast<uint32_t>(channels * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (float v : interleaved) {
    float c = std::clamp(v, -1.0f, 1.0f);
    int s = static_cast<int>(std::lrint(c * 32767.0f));
    // Going through 16 bits first keeps the two's complement pattern of negative samples, so -1 is
    // written as FF FF.
    put16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(s))));
  }
  return out;
}

}  // namespace sg
