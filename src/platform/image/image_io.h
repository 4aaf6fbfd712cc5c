// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files: reading bitmaps into surfaces and writing screenshots.
// Shared by both backends; needs no video or audio device.
#pragma once

#include <string>

#include "engine/surface.h"

namespace rw {

// Reads a picture file (every BMP variant a paint program writes: 1, 4, 8,
// 16, 24 and 32 bits, RLE, top-down; and PNG, the screenshots' format) into
// out as 0x00RRGGBB. Other formats are refused: the game has none, and their
// decoders do not bound what a damaged header makes them allocate. False,
// with out untouched, when the file is missing, damaged, of another format
// or claims an absurd size.
bool LoadImageFile(const std::string& hostPath, Surface& out);

// Writes the surface as a PNG file, making its folder when missing.
bool SavePngFile(const std::string& hostPath, const Surface& picture);

// Bitmaps are read with SDL itself; PNG files with SDL2_image, loaded from
// this shared library the first time a PNG is read or written (its own
// dependencies, a dozen image codecs, would otherwise be loaded before the
// window shows). Without it PNG files fail, with a log line. For tests.
void SetPngLibrary(std::string soname);
constexpr const char* kPngLibrary = "libSDL2_image-2.0.so.0";

// The largest picture side we accept; the biggest the game draws is the
// 2400-pixel landscape.
constexpr int kMaxImageSide = 16384;

}  // namespace rw
