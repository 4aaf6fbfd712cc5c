// SPDX-License-Identifier: GPL-3.0-or-later
// A BMP file read by the game's own decoder of uncompressed 24-bit
// pictures: what the media tests look at is what the game can show.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/surface.h"
#include "shell/alpha.h"

namespace rw::test {

struct Bmp {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0x00RRGGBB, row 0 on top
  // False when the file is missing or not an uncompressed 24-bit BMP.
  bool ok() const { return !px.empty(); }
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

inline Bmp ReadBmp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Surface s;
  Bmp out;
  if (!DecodeBmp24(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), s))
    return out;
  out.w = s.Width();
  out.h = s.Height();
  const Surface& pixels = s;
  out.px.assign(pixels.Row(0), pixels.Row(0) + static_cast<size_t>(out.w) * out.h);
  return out;
}

}  // namespace rw::test
