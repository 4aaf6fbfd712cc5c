// SPDX-License-Identifier: GPL-3.0-or-later
// Season files of the game's own 52-byte layout for tests: the 18-character
// name, then 17 little-endian 16-bit integers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace rw::support {

// Turns named settings into the bytes of a season file: a test changes the fields it cares about,
// SeasonBytes packs them into fixed slots, and WriteSeason puts the result on disk in place of
// what was there.
struct SeasonValues {
  std::string name = "Al";
  int location = 0, blind = 0, ground = 0, month = 0, day = 0, weather = 0, citations = 0;
  int sensitivity = 10, invertY = 1, gun = 0;
  int wind = 0;  // degrees
};

inline std::string SeasonBytes(const SeasonValues& s) {
  std::string bytes = s.name;
  // Pads a short name and cuts a long one, so the integers start at byte 18 either way.
  bytes.resize(18, ' ');
  // Slots 3, 6, 12, 13, 14 and 16 have no field and stay zero.
  int16_t v[17] = {};
  v[0] = static_cast<int16_t>(s.location);
  v[1] = static_cast<int16_t>(s.blind);
  v[2] = static_cast<int16_t>(s.ground);
  v[4] = static_cast<int16_t>(s.month);
  v[5] = static_cast<int16_t>(s.day);
  v[7] = static_cast<int16_t>(s.weather);
  v[8] = static_cast<int16_t>(s.citations);
  v[9] = static_cast<int16_t>(s.sensitivity);
  v[10] = static_cast<int16_t>(s.invertY);
  v[11] = static_cast<int16_t>(s.gun);
  v[15] = static_cast<int16_t>(s.wind);
  for (int16_t x : v) {
    // Low byte first: 270 goes out as 14, then 1.
    bytes += static_cast<char>(x & 255);
    bytes += static_cast<char>((x >> 8) & 255);
  }
  return bytes;
}

inline void WriteSeason(const std::filesystem::path& path, const SeasonValues& s) {
  std::ofstream(path, std::ios::binary) << SeasonBytes(s);
}

}  // namespace rw::support
