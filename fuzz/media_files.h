// SPDX-License-Identifier: GPL-3.0-or-later
// Small, valid sound files made in memory: seeds for the length readers and
// the tracks of the music device's disc.
#pragma once

#include <cstdint>
#include <string>

namespace rw::fuzz {

inline void PutLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A RIFF WAVE file of 16-bit mono silence.
inline std::string WaveBytes(uint32_t rate, uint32_t samples) {
  std::string s = "RIFF";
  PutLe(s, 36 + samples * 2, 4);
  s += "WAVEfmt ";
  PutLe(s, 16, 4);
  PutLe(s, 1, 2);  // PCM
  PutLe(s, 1, 2);  // mono
  PutLe(s, rate, 4);
  PutLe(s, rate * 2, 4);
  PutLe(s, 2, 2);
  PutLe(s, 16, 2);
  s += "data";
  PutLe(s, samples * 2, 4);
  s.append(samples * 2, '\0');
  return s;
}

// One Ogg page holding one packet.
inline std::string OggPage(uint32_t serial, uint32_t sequence, uint64_t granule, uint8_t flags,
                           const std::string& packet) {
  std::string s = "OggS";
  s += '\0';
  s += static_cast<char>(flags);
  PutLe(s, static_cast<uint32_t>(granule), 4);
  PutLe(s, static_cast<uint32_t>(granule >> 32), 4);
  PutLe(s, serial, 4);
  PutLe(s, sequence, 4);
  PutLe(s, 0, 4);  // checksum: the length reader does not look
  std::string lacing;
  size_t left = packet.size();
  while (left >= 255) {
    lacing += static_cast<char>(255);
    left -= 255;
  }
  lacing += static_cast<char>(left);
  s += static_cast<char>(lacing.size());
  s += lacing;
  s += packet;
  return s;
}

// An Ogg Vorbis stream as far as its length is concerned: the
// identification header, then a last page at the given granule.
inline std::string OggBytes(uint32_t rate, uint64_t lastGranule) {
  std::string id = "\x01vorbis";
  PutLe(id, 0, 4);  // version
  id += '\x01';     // channels
  PutLe(id, rate, 4);
  PutLe(id, 0, 4);
  PutLe(id, 128000, 4);
  PutLe(id, 0, 4);
  id += '\xB8';
  id += '\x01';
  std::string s = OggPage(0x1234, 0, 0, 0x02, id);
  s += OggPage(0x1234, 1, lastGranule / 2, 0x00, std::string(40, 'a'));
  s += OggPage(0x1234, 2, lastGranule, 0x04, std::string(40, 'b'));
  return s;
}

}  // namespace rw::fuzz
