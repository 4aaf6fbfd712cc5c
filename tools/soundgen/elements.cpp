// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements.h"

#include <algorithm>

namespace sg {

Buffer Impact(Rng& rng, float bandHz, float bandQ, float noiseTau, const std::vector<Mode>& modes,
              float modeLevel) {
  // Seven time constants bring a decay down to e^-7, about 0.0009 or -61 dB, so the buffer can
  // stop there without a fade. The slowest part, noise or mode, sets the length.
  float longest = noiseTau * 7;
  for (const Mode& m : modes) longest = std::max(longest, m.tau * 7);
  Buffer out(static_cast<size_t>(Samples(longest)) + 1, 0.0f);
  Biquad band = Biquad::BandPass(bandHz, bandQ);
  std::vector<float> phase(modes.size());
  // One draw per mode, taken before the noise starts, so adding a mode also changes the noise that
  // follows from the same generator.
  for (float& p : phase) p = rng.Uniform() * kTwoPi;
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float e = ExpDecay(t, noiseTau);
    float x = band.Process(rng.Bipolar() * e) * 2.0f;
    float ring = 0;
    for (size_t i = 0; i < modes.size(); ++i)
      ring += modes[i].amp * std::sin(phase[i] + kTwoPi * modes[i].hz * t) *
              AttackDecay(t, 0.0005f, modes[i].tau);
    out[n] = x + ring * modeLevel;
  }
  return out;
}

Buffer Slide(Rng& rng, float seconds, float lowHz, float highHz, float grit) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad hp = Biquad::HighPass(lowHz);
  Biquad lp = Biquad::LowPass(highHz);
  OnePoleLow flutter(40.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float env = Window(t, seconds, seconds * 0.3f, seconds * 0.4f);
    // The 40 Hz filter flattens white noise heavily, hence the factor of 6 on its input.
    float g = 1.0f + grit * (flutter.Process(rng.Bipolar() * 6.0f));
    // With grit at 1.5, a flutter below about -0.67 takes the gain under zero. The clamp turns
    // that into silence instead of inverted noise.
    out[n] = lp.Process(hp.Process(rng.Bipolar())) * env * std::max(0.0f, g);
  }
  return out;
}

Buffer Thump(float startHz, float endHz, float seconds, float tau) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  float phase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    // Pitch falls with half the time constant of the level, so it settles while the thud is still
    // loud. From 110 to 65 Hz with tau 0.09 it is near 82 Hz after 45 ms.
    float hz = endHz + (startHz - endHz) * std::exp(-t / (tau * 0.5f));
    // Phase is summed step by step because the frequency moves; computing it as hz * t would bend
    // the pitch wrongly.
    phase += kTwoPi * hz / kRate;
    out[n] = std::sin(phase) * AttackDecay(t, 0.002f, tau);
  }
  return out;
}

Buffer SweptNoise(Rng& rng, float seconds, float startHz, float endHz, float tau) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad lp = Biquad::LowPass(startHz);
  Biquad lp2 = Biquad::LowPass(startHz);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    // Retuning every 32 samples, about 0.7 ms, saves work and is fine enough for a smooth sweep.
    // Both filters must get the same cutoff, as together they form one steeper slope.
    if ((n & 31) == 0) {
      float hz = endHz + (startHz - endHz) * std::exp(-t / tau);
      lp.SetLowPass(hz);
      lp2.SetLowPass(hz);
    }
    out[n] = lp2.Process(lp.Process(rng.Bipolar())) * ExpDecay(t, tau);
  }
  return out;
}

Buffer Quack(Rng& rng, const QuackShape& q) {
  Buffer out(static_cast<size_t>(Samples(q.seconds)), 0.0f);
  // Formants of a duck's "kwa": the first glides up then down as the bill
  // opens and closes.
  Biquad f1 = Biquad::BandPass(900, 5), f2 = Biquad::BandPass(1400, 6),
         f3 = Biquad::BandPass(2500, 7);
  Biquad body = Biquad::HighPass(180);
  float phase = 0, jitter = 0;
  OnePoleLow jitterLp(30.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float u = t / q.seconds;
    float f0 = q.f0Start + (q.f0End - q.f0Start) * u;
    jitter = jitterLp.Process(rng.Bipolar() * q.rasp * 0.5f);
    phase += f0 * (1.0f + jitter) / kRate;
    // Phase counts cycles, not radians. Subtracting 1 keeps the fraction, so the pitch is not
    // rounded to whole samples.
    if (phase >= 1.0f) phase -= 1.0f;
    // A narrow pulse rich in harmonics (the syrinx's buzz).
    float pulse = std::exp(-phase * 14.0f) - 0.0714f;
    // The 0.0714 taken off above is the pulse's mean over a cycle, 1/14, which leaves no constant
    // offset.
    pulse += rng.Bipolar() * 0.08f * q.rasp;
    if ((n & 15) == 0) {
      // Reaches 1 at u = 0.36 and is back to 0 from u = 0.71 on, so before the shift f1 runs 650,
      // 1000, 650 Hz.
      float open = std::sin(kPi * std::min(1.0f, u * 1.4f));
      f1.SetBandPass((650 + 350 * open) * q.formantShift, 5);
      f2.SetBandPass((1200 + 300 * open) * q.formantShift, 6);
    }
    float x = body.Process(pulse);
    float y = f1.Process(x) * 1.0f + f2.Process(x) * 0.8f + f3.Process(x) * q.nasal + x * 0.05f;
    float env = Window(t, q.seconds, q.attack, q.release) * (1.0f - 0.25f * u);
    out[n] = y * env;
  }
  return out;
}

// The curve starts at f0 and ends at f2 but is only pulled towards f1: 2000, 4000, 2000 gives 3000
// Hz halfway.
Buffer Chirp(float seconds, float f0, float f1, float f2, float vibHz, float vibDepth,
             float harmonic2) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  float phase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float u = t / seconds;
    // Quadratic curve through the three frequencies.
    float hz = f0 * (1 - u) * (1 - u) + 2 * f1 * u * (1 - u) + f2 * u * u;
    hz *= 1.0f + vibDepth * std::sin(kTwoPi * vibHz * t);
    phase += kTwoPi * hz / kRate;
    // The min() calls keep rise and fall within 70% of a very short chirp, so they cannot overlap.
    float env =
        Window(t, seconds, std::min(0.01f, seconds * 0.3f), std::min(0.02f, seconds * 0.4f));
    out[n] = (std::sin(phase) + harmonic2 * std::sin(2 * phase)) * env;
  }
  return out;
}

// Filter state starts from zero on each call, so run this on a finished mix, not on consecutive
// pieces of one sound.
void Distance(Buffer& b, float cutoffHz) {
  Biquad lp = Biquad::LowPass(cutoffHz);
  Biquad hp = Biquad::HighPass(150);
  for (float& x : b) x = hp.Process(lp.Process(x));
}

}  // namespace sg
