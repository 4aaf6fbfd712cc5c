// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the media generators: writing generated files so that an
// unchanged file keeps its bytes and its time stamp (incremental builds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

// Writes bytes to path (creating folders) unless the file already holds
// exactly these bytes. Returns true when the file was (re)written.
bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);

// A 24-bit bottom-up BMP of w x h pixels given as 0x00RRGGBB, row 0 on top.
std::vector<uint8_t> EncodeBmp24(int w, int h, const uint32_t* pixels);

}  // namespace media
