// SPDX-License-Identifier: GPL-3.0-or-later
#include "instruments.h"

#include <algorithm>

namespace sg {

// Renders single mono notes, each into a new buffer, from filtered noise or running oscillators.
// Pluck sends a noise burst round a tuned delay loop, Bass layers a sine over Pluck's result, and
// the others stand alone. Filter and phase state lives within one call; only the caller's Rng
// carries over, so the order of calls changes the noise. A buffer may outlast the requested
// seconds, by a release tail or a minimum length, so callers should go by its size.
Buffer Pluck(Rng& rng, float hz, float seconds, const PluckTone& tone) {
  const float period = static_cast<float>(kRate) / hz;
  // The loop filter mixes this sample and the last: less of the last is
  // brighter, and it adds s1 samples of delay.
  const float s1 = 0.5f - 0.35f * tone.bright;
  // The loop must delay by one period in all: len whole samples, s1 from the filter and frac from
  // the allpass. With period 100 and bright 0.5, s1 is 0.325, len 99 and frac 0.675. The 0.1
  // margin keeps frac away from zero.
  int len = static_cast<int>(period - s1 - 0.1f);
  len = std::max(len, 2);
  float frac = period - static_cast<float>(len) - s1;
  const float c = (1.0f - frac) / (1.0f + frac);
  // The loop runs hz times a second, so after t60 seconds the gains multiply to 0.001, or -60 dB.
  const float g = std::pow(10.0f, -3.0f / (hz * tone.t60));
  std::vector<float> d(static_cast<size_t>(len));
  // Excitation: noise, darkened for soft plucks, with the pick position's
  // comb notch.
  OnePoleLow lp(1000.0f + 9000.0f * tone.bright);
  std::vector<float> burst(d.size());
  for (float& v : burst) v = lp.Process(rng.Bipolar());
  // An offset in the burst would keep circulating, as the loop filter passes it with gain g.
  float mean = 0;
  for (float v : burst) mean += v;
  mean /= static_cast<float>(burst.size());
  size_t pickOff = static_cast<size_t>(tone.pick * len);
  for (size_t i = 0; i < d.size(); ++i)
    d[i] = (burst[i] - mean) - (i >= pickOff ? burst[i - pickOff] - mean : 0.0f) * 0.8f;

  const float release = 0.08f;
  Buffer out(static_cast<size_t>(Samples(seconds + release)), 0.0f);
  size_t pos = 0;
  float last = 0, apx = 0, apy = 0;
  const size_t holdEnd = static_cast<size_t>(Samples(seconds));
  const float s0 = 1.0f - s1;
  for (size_t n = 0; n < out.size(); ++n) {
    float cur = d[pos];
    float f = g * (s0 * cur + s1 * last);
    last = cur;
    // First-order allpass: it adds the fractional delay without changing the level, which keeps
    // high notes in tune.
    float ap = c * f + apx - c * apy;
    apx = f;
    apy = ap;
    d[pos] = ap;
    if (++pos == d.size()) pos = 0;
    float env =
        n < holdEnd ? 1.0f : 1.0f - static_cast<float>(n - holdEnd) / (out.size() - holdEnd);
    out[n] = cur * env;
  }
  // The first milliseconds click a little less.
  for (size_t n = 0; n < std::min<size_t>(out.size(), 40); ++n) out[n] *= n / 40.0f;
  return out;
}

Buffer Bass(Rng& rng, float hz, float seconds) {
  PluckTone tone;
  tone.bright = 0.05f;
  tone.t60 = 1.8f;
  tone.pick = 0.3f;
  Buffer out = Pluck(rng, hz, seconds, tone);
  float ph = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    ph += kTwoPi * hz / kRate;
    // The sine's window ends with Pluck's 0.08 s release, so both layers stop together.
    float env = AttackDecay(t, 0.01f, 0.6f) * Window(t, seconds + 0.08f, 0, 0.08f);
    out[n] = out[n] * 0.8f + std::sin(ph) * env * 0.5f;
  }
  return out;
}

Buffer Bell(float hz, float seconds) {
  // A celesta-like bar: partials of a free bar, softly struck.
  const float ratio[5] = {1.0f, 2.0f, 2.76f, 5.40f, 8.93f};
  const float amp[5] = {1.0f, 0.25f, 0.35f, 0.12f, 0.05f};
  const float tau[5] = {1.6f, 0.9f, 0.6f, 0.25f, 0.1f};
  // Even a short note gets 3 s, leaving the slow partials room to ring.
  float total = std::max(seconds, 3.0f);
  Buffer out(static_cast<size_t>(Samples(total)), 0.0f);
  for (int p = 0; p < 5; ++p) {
    float f = hz * ratio[p];
    // Partials close to half the sample rate are dropped before they can alias.
    if (f > kRate * 0.45f) continue;
    // A rotating phasor: one multiply-add per sample instead of a sine.
    float cr = std::cos(kTwoPi * f / kRate), ci = std::sin(kTwoPi * f / kRate);
    float decay = std::exp(-1.0f / (tau[p] * kRate));
    // Starting on the imaginary axis makes each partial begin at full amplitude, hence the
    // 90-sample ramp below.
    float re = 0, im = amp[p];
    for (size_t n = 0; n < out.size(); ++n) {
      float nr = re * cr - im * ci;
      im = (re * ci + im * cr) * decay;
      re = nr * decay;
      out[n] += im;
    }
  }
  for (size_t n = 0; n < std::min<size_t>(out.size(), 90); ++n) out[n] *= n / 90.0f;
  FadeEdges(out, 0, 0.3f);
  return out;
}

Buffer Pad(float hz, float seconds) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  const float detune[3] = {0.997f, 1.0f, 1.004f};
  float ph[3] = {0, 0.3f, 0.7f};
  OnePoleLow lp(1200);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float s = 0;
    for (int i = 0; i < 3; ++i) {
      ph[i] += hz * detune[i] / kRate;
      if (ph[i] >= 1) ph[i] -= 1;
      // A soft triangle: warm, few harmonics.
      s += 1.0f - 4.0f * std::fabs(ph[i] - 0.5f);
    }
    // The two limits add up to at most 0.9 of the note: 2 s gives 0.8 s and 1.0 s.
    float env = Window(t, seconds, std::min(1.2f, seconds * 0.4f), std::min(1.5f, seconds * 0.5f));
    out[n] = lp.Process(s / 3.0f) * env;
  }
  return out;
}

Buffer BrushSwish(Rng& rng, float seconds) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad bp = Biquad::BandPass(5000, 0.8f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    out[n] = bp.Process(rng.Bipolar()) * Window(t, seconds, seconds * 0.35f, seconds * 0.6f);
  }
  return out;
}

Buffer BrushTap(Rng& rng) {
  Buffer out(static_cast<size_t>(Samples(0.08)), 0.0f);
  Biquad bp = Biquad::BandPass(3500, 0.9f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    out[n] = bp.Process(rng.Bipolar()) * AttackDecay(t, 0.002f, 0.018f);
  }
  return out;
}

Buffer SoftKick() {
  Buffer out(static_cast<size_t>(Samples(0.3)), 0.0f);
  float ph = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    // Pitch falls from 110 Hz towards 50 Hz, about 72 Hz after 0.02 s. Summing the phase keeps the
    // wave continuous as it drops.
    ph += kTwoPi * (50 + 60 * std::exp(-t / 0.02f)) / kRate;
    out[n] = std::sin(ph) * AttackDecay(t, 0.003f, 0.08f);
  }
  return out;
}

}  // namespace sg
