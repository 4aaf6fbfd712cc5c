// SPDX-License-Identifier: GPL-3.0-or-later
// Ogg Vorbis encoding of a finished tune (libvorbis).
#pragma once

#include <cstdint>
#include <vector>

#include "dsp.h"

namespace sg {

// interleaved samples in [-1, 1]; the serial number fixes the stream's
// identity so the same tune always encodes to the same bytes.
std::vector<uint8_t> EncodeOggVorbis(const Buffer& interleaved, int channels, int rate,
                                     float quality, int serial);

}  // namespace sg
