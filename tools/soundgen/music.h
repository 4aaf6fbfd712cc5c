// SPDX-License-Identifier: GPL-3.0-or-later
// The five tunes of the virtual disc's audio tracks: composed by seeded
// rules and played by our own little band of instruments.
#pragma once

#include "dsp.h"

namespace sg {

// track 2 clear day, 3 rain, 4 snow, 5 and 6 the truck radio.
// Returns interleaved stereo at kRate, at least two minutes long.
Buffer RenderTrack(int track);

}  // namespace sg
