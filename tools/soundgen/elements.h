// SPDX-License-Identifier: GPL-3.0-or-later
// Building blocks shared by the cues: impacts, rings, slides, bursts and the
// duck's voice.
#pragma once

#include <vector>

#include "dsp.h"

namespace sg {

struct Mode {
  float hz;
  float tau;  // seconds to 1/e
  float amp;
};

// A struck thing: a short noise excitation through a band, plus the ringing
// modes of the object (metal rings long, wood and plastic hardly at all).
Buffer Impact(Rng& rng, float bandHz, float bandQ, float noiseTau, const std::vector<Mode>& modes,
              float modeLevel);

// Friction: band-passed noise under a smooth envelope with a grainy flutter
// (a shell sliding into a tube, a hand on a page).
Buffer Slide(Rng& rng, float seconds, float lowHz, float highHz, float grit);

// A low thud: a sine falling in pitch (a door, a tailgate, a gun's boom).
Buffer Thump(float startHz, float endHz, float seconds, float tau);

// A burst of noise whose low-pass sweeps down as it decays.
Buffer SweptNoise(Rng& rng, float seconds, float startHz, float endHz, float tau);

// One duck voice: a buzzy pulse train gliding from f0Start to f0End through
// formants; vowel 0 = "a" of a quack, 1 = a brighter "e".
struct QuackShape {
  float seconds = 0.18f;
  float f0Start = 440, f0End = 320;
  float formantShift = 1.0f;  // scales every formant (smaller birds higher)
  float rasp = 0.3f;          // roughness: random jitter of the pulses
  float nasal = 0.5f;         // weight of the high formant
  float attack = 0.012f;
  float release = 0.05f;
};
Buffer Quack(Rng& rng, const QuackShape& q);

// A bird's whistle: a sine whose frequency follows a curve, with a touch of
// FM vibrato. Frequencies in Hz at start, middle and end.
Buffer Chirp(float seconds, float f0, float f1, float f2, float vibHz, float vibDepth,
             float harmonic2 = 0.15f);

// Adds a touch of outdoor distance: loses the top, gains some air.
void Distance(Buffer& b, float cutoffHz);

}  // namespace sg
