// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of picAlpha (the bitmap font, the game sling and the bagged
// birds) is built into the program.
#pragma once

#include <cstddef>

#include "engine/surface.h"

namespace rw {

// Fills out with the built-in picture; black with a log line if the
// program was built without it.
void LoadBuiltInAlpha(Surface& out);

// Decodes an uncompressed 24-bit BMP held in memory; false if it is not one.
bool DecodeBmp24(const unsigned char* data, size_t size, Surface& out);

}  // namespace rw
