// SPDX-License-Identifier: GPL-3.0-or-later
// The music's instruments: plucked strings, a bass, bells, a soft pad and
// brushes. Each renders one note, mono, at kRate.
#pragma once

#include "dsp.h"

namespace sg {

struct PluckTone {
  float bright = 0.5f;  // 0 dark (thumb, bass) .. 1 bright (pick, banjo)
  float t60 = 2.5f;     // ring time in seconds
  float pick = 0.2f;    // where along the string it is plucked, 0..0.5
};

// Karplus-Strong string held for `seconds`, then damped.
Buffer Pluck(Rng& rng, float hz, float seconds, const PluckTone& tone);
// An upright bass: a dark pluck over a round fundamental.
Buffer Bass(Rng& rng, float hz, float seconds);
// A small bell or celesta bar: inharmonic partials, the high ones dying first.
Buffer Bell(float hz, float seconds);
// A soft sustained chord tone with a slow swell (rain's pad).
Buffer Pad(float hz, float seconds);
// Brushes on a snare: a swish (dragged) or a tap.
Buffer BrushSwish(Rng& rng, float seconds);
Buffer BrushTap(Rng& rng);
// A soft felt kick.
Buffer SoftKick();

}  // namespace sg
