// SPDX-License-Identifier: GPL-3.0-or-later
#include "media_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace media {

bool WriteIfChanged(const std::string& path, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
      // Returning before anything is opened for writing is what keeps the old time stamp. A
      // missing or unreadable file falls through to the write.
      if (old == bytes) return false;
    }
  }
  fs::path p(path);
  // A bare file name has no parent folder, so there is nothing to create.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  // Write beside and rename, so a build that is stopped half-way never leaves
  // a truncated picture or sound behind.
  std::string tmp = path + ".tmp";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename puts the file in
    // place.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  fs::rename(tmp, path);
  return true;
}

// Low byte first, as BMP fields require; 0x1234 is stored as 34 12.
static void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
static void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

std::vector<uint8_t> EncodeBmp24(int w, int h, const uint32_t* pixels) {
  // Rows are padded to a multiple of four bytes: w = 5 needs 15 bytes, so the stride is 16 with
  // one byte of padding.
  const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(h);
  std::vector<uint8_t> b;
  b.reserve(54 + image);
  b.push_back('B');
  b.push_back('M');
  Put32(b, 54 + image);
  Put32(b, 0);
  Put32(b, 54);
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  // A positive height marks the rows as bottom-up, which is why the loop below starts at the last
  // row.
  Put32(b, static_cast<uint32_t>(h));
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, image);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      b.push_back(row[x] & 255);
      b.push_back((row[x] >> 8) & 255);
      b.push_back((row[x] >> 16) & 255);
    }
    for (uint32_t pad = static_cast<uint32_t>(w) * 3; pad < stride; ++pad) b.push_back(0);
  }
  return b;
}

}  // namespace media
