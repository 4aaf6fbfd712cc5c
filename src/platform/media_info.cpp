#include "platform/media_info.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace rw {
namespace {

uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

double WaveFileLength(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return -1;
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);
  uint8_t head[12];
  if (fileSize < 12 || !in.read(reinterpret_cast<char*>(head), 12)) return -1;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return -1;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  std::streamoff pos = 12;
  while (pos + 8 <= fileSize) {
    uint8_t chunk[8];
    in.seekg(pos);
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return -1;
    const uint32_t size = Le32(chunk + 4);
    const std::streamoff body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || body + 16 > fileSize) return -1;
      uint8_t fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      const uint16_t channels = Le16(fmt + 2);
      const uint32_t rate = Le32(fmt + 4);
      bytesPerSecond = Le32(fmt + 8);
      blockAlign = Le16(fmt + 12);
      if (channels == 0 || rate == 0 || bytesPerSecond == 0 || blockAlign == 0) return -1;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (bytesPerSecond == 0) return -1;  // data before any format
      // A file cut short (or a streaming writer's "unknown" size) plays
      // what it holds.
      std::streamoff available = fileSize - body;
      std::streamoff bytes = std::min<std::streamoff>(size, available);
      bytes -= bytes % blockAlign;
      return static_cast<double>(bytes) / bytesPerSecond;
    }
    pos = body + size + (size & 1);
  }
  return -1;
}

double OggFileLength(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return -1;
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);
  // The first page holds the identification header: "\x01vorbis", version,
  // channels, then the sample rate.
  uint8_t first[27 + 255 + 30];
  if (fileSize < 58) return -1;
  std::streamoff firstLen = std::min<std::streamoff>(fileSize, sizeof first);
  if (!in.read(reinterpret_cast<char*>(first), firstLen)) return -1;
  if (std::memcmp(first, "OggS", 4) != 0) return -1;
  const int segments = first[26];
  const std::streamoff packet = 27 + segments;
  if (packet + 16 > firstLen) return -1;
  const uint8_t* id = first + packet;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return -1;
  if (id[11] == 0) return -1;
  const uint32_t rate = Le32(id + 12);
  if (rate == 0) return -1;
  const uint32_t serial = Le32(first + 14);

  // Search back from the end for the last page of this stream with a
  // granule position.
  const std::streamoff window = 65536 + 27 + 255;
  std::streamoff start = fileSize > window ? fileSize - window : 0;
  std::vector<uint8_t> tail(static_cast<size_t>(fileSize - start));
  in.seekg(start);
  if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())))
    return -1;
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    if (Le32(&tail[i + 14]) != serial) continue;
    uint64_t granule = 0;
    for (int b = 7; b >= 0; --b) granule = (granule << 8) | tail[i + 6 + b];
    if (granule == ~0ull) continue;  // a page where no packet ends
    return static_cast<double>(granule) / rate;
  }
  return -1;
}

}  // namespace rw
