// SPDX-License-Identifier: GPL-3.0-or-later
// Ducks, geese and songbirds: the hunter's four calls, the flocks over the
// marsh and the birds of the menu screens.
#include <algorithm>

#include "cues.h"
#include "elements.h"

namespace sg {
namespace {

// A reed call is harder and more nasal than a live hen.
QuackShape CallQuack(float seconds, float f0, float fall) {
  QuackShape q;
  q.seconds = seconds;
  q.f0Start = f0;
  q.f0End = f0 * (1.0f - fall);
  q.rasp = 0.45f;
  q.nasal = 0.8f;
  q.attack = 0.008f;
  q.release = std::min(0.05f, seconds * 0.3f);
  return q;
}

// The soft bed of the marsh under the far-off birds: wind in the reeds.
Buffer MarshBed(Rng& rng, float seconds) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad bp = Biquad::BandPass(700, 0.6f);
  OnePoleLow gust(0.7f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float g = 0.6f + 0.4f * gust.Process(rng.Bipolar() * 8.0f);
    out[n] = bp.Process(rng.Bipolar()) * std::max(0.1f, g) * Window(t, seconds, 0.4f, 0.6f);
  }
  return out;
}

// A Canada goose's two-note honk: a low "ha" breaking up into "ronk".
Buffer Honk(Rng& rng, float pitch) {
  QuackShape lo;
  lo.seconds = 0.09f;
  lo.f0Start = 330 * pitch;
  lo.f0End = 310 * pitch;
  lo.formantShift = 0.9f;
  lo.rasp = 0.5f;
  QuackShape hi = lo;
  hi.seconds = 0.2f;
  hi.f0Start = 560 * pitch;
  hi.f0End = 480 * pitch;
  hi.formantShift = 1.05f;
  hi.nasal = 0.9f;
  Buffer out = Quack(rng, lo);
  MixInto(out, Quack(rng, hi), 0.085, 1.1f);
  return out;
}

// A teal's thin peep: a short whistle with a quick downward flick.
Buffer Peep(Rng& rng, float pitch) {
  float f = 2900 * pitch * rng.Range(0.95f, 1.05f);
  return Chirp(0.07f, f, f * 1.05f, f * 0.8f, 30, 0.01f, 0.3f);
}

// A wood duck's rising squeal: "oo-eek".
Buffer Squeal(Rng& rng) {
  Buffer s = Chirp(0.45f, 900, 1500, 2300, 22, 0.02f, 0.35f);
  QuackShape q;
  q.seconds = 0.45f;
  q.f0Start = 600;
  q.f0End = 1100;
  q.formantShift = 1.5f;
  q.rasp = 0.15f;
  Buffer voiced = Quack(rng, q);
  MixInto(s, voiced, 0, 0.4f);
  return s;
}

}  // namespace

Buffer DuckCall(int call) {
  Rng rng(4000 + call);
  Buffer out;
  if (call == 1) {
    // Hail call: loud, long quacks, each lower and shorter than the last.
    const int n = 7;
    double t = 0;
    for (int i = 0; i < n; ++i) {
      float len = 0.34f - 0.028f * i;
      float f0 = 620 - 30.0f * i;
      MixInto(out, Quack(rng, CallQuack(len, f0, 0.25f)), t, 1.0f - 0.05f * i);
      t += len + 0.07;
    }
  } else if (call == 2) {
    // Feeding chuckle: a rolling "tikka-tikka-tuk" at about ten a second.
    double t = 0;
    for (int i = 0; i < 22; ++i) {
      QuackShape q = CallQuack(0.045f, (i % 2 ? 380.0f : 430.0f) * rng.Range(0.97f, 1.03f), 0.1f);
      q.formantShift = i % 2 ? 0.9f : 1.15f;
      q.attack = 0.004f;
      q.release = 0.02f;
      float accent = (i % 4 == 0) ? 1.0f : 0.7f;
      MixInto(out, Quack(rng, q), t, accent);
      t += 0.095 + rng.Range(-0.01f, 0.01f);
    }
  } else if (call == 3) {
    // Greeting: a relaxed handful of medium quacks, slightly falling.
    const float len[6] = {0.24f, 0.21f, 0.2f, 0.19f, 0.18f, 0.22f};
    double t = 0;
    for (int i = 0; i < 6; ++i) {
      MixInto(out, Quack(rng, CallQuack(len[i], 520 - 15.0f * i, 0.2f)), t, 0.8f);
      t += len[i] + 0.12;
    }
  } else {
    // Comeback: fast, urgent, pleading quacks.
    double t = 0;
    for (int i = 0; i < 10; ++i) {
      float len = i < 2 ? 0.2f : 0.12f;
      MixInto(out,
              Quack(rng, CallQuack(len, 560 + (i < 5 ? 10.0f * i : 50 - 8.0f * (i - 5)), 0.3f)), t,
              0.75f + 0.03f * i);
      t += len + 0.035;
    }
  }
  // Blown in the blind: a hint of the blind's walls.
  Buffer room = Room(out, 0.2f, 0.3f, 0.12f, 40 + call);
  TrimTail(room, -60);
  return room;
}

Buffer AmbientDucks(int n) {
  Rng rng(5000 + n);
  float seconds = 3.2f;
  Buffer out;
  if (n == 1) {
    // A hen's descending run, a little way off across the water.
    double t = 0.15;
    for (int i = 0; i < 6; ++i) {
      QuackShape q;
      q.seconds = 0.22f - 0.015f * i;
      q.f0Start = 470 - 22.0f * i;
      q.f0End = q.f0Start * 0.78f;
      MixInto(out, Quack(rng, q), t, 1.0f - 0.07f * i);
      t += q.seconds + 0.1;
    }
  } else if (n == 2) {
    // Drakes muttering low, and a pair of quacks farther out.
    double t = 0.1;
    for (int i = 0; i < 7; ++i) {
      QuackShape q;
      q.seconds = rng.Range(0.12f, 0.2f);
      q.f0Start = rng.Range(260, 300);
      q.f0End = q.f0Start * 0.85f;
      q.rasp = 0.8f;
      q.formantShift = 0.85f;
      q.nasal = 0.3f;
      MixInto(out, Quack(rng, q), t, rng.Range(0.5f, 0.9f));
      t += q.seconds + rng.Range(0.12f, 0.35f);
    }
    QuackShape far;
    MixInto(out, Quack(rng, far), 1.9, 0.35f);
    MixInto(out, Quack(rng, far), 2.25, 0.3f);
  } else if (n == 3) {
    // Geese passing: honks in two-note breaks from several birds.
    double t = 0.1;
    for (int i = 0; i < 9; ++i) {
      float pitch = rng.Range(0.9f, 1.1f);
      MixInto(out, Honk(rng, pitch), t, rng.Range(0.6f, 1.0f));
      t += rng.Range(0.2f, 0.42f);
    }
    seconds = 3.6f;
  } else {
    // Teal peeping and a wood duck's squeal.
    double t = 0.1;
    for (int i = 0; i < 12; ++i) {
      MixInto(out, Peep(rng, rng.Range(0.95f, 1.1f)), t, rng.Range(0.4f, 0.8f));
      t += rng.Range(0.08f, 0.22f);
    }
    MixInto(out, Squeal(rng), 2.1, 0.9f);
  }
  out.resize(std::max(out.size(), static_cast<size_t>(Samples(seconds))), 0.0f);
  Buffer bed = MarshBed(rng, static_cast<float>(out.size()) / kRate);
  Distance(out, n == 3 ? 4000 : 5500);
  Buffer wet = Room(out, 1.0f, 1.1f, 0.35f, 50 + n);
  MixInto(wet, bed, 0, 0.04f);
  TrimTail(wet, -60);
  FadeEdges(wet, 0.05f, 0.3f);
  return wet;
}

Buffer AmbientBird(int n) {
  Rng rng(6000 + n);
  Buffer out;
  if (n == 1) {
    // A warbler's phrase: quick chirps sliding down, a flourish at the end.
    double t = 0.05;
    for (int i = 0; i < 7; ++i) {
      float f = rng.Range(3800, 5200);
      MixInto(out, Chirp(0.06f, f, f * 0.9f, f * 0.62f, 0, 0), t, 0.8f);
      t += 0.085;
    }
    MixInto(out, Chirp(0.22f, 3200, 5400, 4200, 45, 0.04f), t + 0.05, 0.9f);
  } else if (n == 2) {
    // A trill, then two clear whistles.
    double t = 0.05;
    for (int i = 0; i < 16; ++i) {
      MixInto(out, Chirp(0.035f, 4600, 5000, 4300, 0, 0), t, 0.6f + 0.02f * i);
      t += 0.048;
    }
    MixInto(out, Chirp(0.3f, 3100, 3150, 3050, 6, 0.01f), t + 0.15, 0.9f);
    MixInto(out, Chirp(0.28f, 2600, 2620, 2500, 6, 0.01f), t + 0.55, 0.8f);
  } else {
    // Two far birds answering each other with rising and falling calls.
    for (int i = 0; i < 3; ++i) {
      MixInto(out, Chirp(0.18f, 2400, 3600, 3900, 30, 0.03f), 0.05 + 0.9 * i, 0.9f);
      MixInto(out, Chirp(0.14f, 4200, 3300, 2800, 0, 0), 0.4 + 0.9 * i + rng.Range(0, 0.05f), 0.5f);
    }
  }
  Distance(out, 8000);
  Buffer wet = Room(out, 0.9f, 0.9f, 0.45f, 60 + n);
  TrimTail(wet, -60);
  FadeEdges(wet, 0.01f, 0.2f);
  return wet;
}

}  // namespace sg
