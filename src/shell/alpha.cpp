// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/alpha.h"

#include <cstdint>
#include <utility>

#include "engine/log.h"

// The two symbols bound the embedded picture: the first is its first byte, the second one past its
// last, so their difference is the size.
extern "C" const unsigned char reedwing_alpha_bmp[];
extern "C" const unsigned char reedwing_alpha_bmp_end[];

namespace rw {
namespace {
// Joins four bytes, lowest first, so neither the machine's byte order nor the alignment of p
// matters.
uint32_t Read32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
}  // namespace

bool DecodeBmp24(const unsigned char* data, size_t size, Surface& out) {
  // 54 bytes hold both BMP headers, which covers every fixed offset read below.
  if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t offset = Read32(data + 10);
  const int32_t width = static_cast<int32_t>(Read32(data + 18));
  const int32_t rawHeight = static_cast<int32_t>(Read32(data + 22));
  const int bits = data[28] | (data[29] << 8);
  const uint32_t compression = Read32(data + 30);
  if (bits != 24 || compression != 0 || width <= 0 || width > 4096 || rawHeight == 0 ||
      rawHeight > 4096 || rawHeight < -4096)
    return false;
  const bool topDown = rawHeight < 0;
  const int height = topDown ? -rawHeight : rawHeight;
  // BMP rows are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  // Testing offset first keeps the unsigned subtraction from wrapping. Until this passes, out is
  // untouched.
  if (offset > size || size - offset < stride * height) return false;
  out.Resize(width, height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = data + offset + stride * (topDown ? y : height - 1 - y);
    Pixel* dst = out.Row(y);
    // Pixels are stored blue, green, red.
    for (int x = 0; x < width; ++x) dst[x] = Rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
  }
  return true;
}

void LoadBuiltInAlpha(Surface& out) {
  const size_t size = static_cast<size_t>(reedwing_alpha_bmp_end - reedwing_alpha_bmp);
  Surface decoded;
  if (DecodeBmp24(reedwing_alpha_bmp, size, decoded) && decoded.Width() == 520 &&
      decoded.Height() == 404) {
    out = std::move(decoded);
    return;
  }
  out.Resize(520, 404);
  LogLine("file").Str("op", "missing").Str("path", "built-in picAlpha");
}

}  // namespace rw
