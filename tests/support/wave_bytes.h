// SPDX-License-Identifier: GPL-3.0-or-later
// Wave files made on the spot, for the sound tests.
#pragma once

#include <cstdint>
#include <string>

namespace rw::test {

inline void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}
inline void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>(v >> 8);
}

// A mono wave whose data chunk claims `claimed` bytes and holds `bytes`;
// `extra` chunks go between the format and the data.
inline std::string Wave(uint32_t bytes, uint32_t claimed, uint32_t rate = 22050, uint16_t bits = 16,
                        uint16_t encoding = 1, const std::string& extra = "") {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(36 + extra.size() + bytes));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, encoding);
  Put16(s, 1);
  Put32(s, rate);
  Put32(s, rate * bits / 8);
  Put16(s, bits / 8);
  Put16(s, bits);
  s += extra;
  s += "data";
  Put32(s, claimed);
  for (uint32_t i = 0; i < bytes; ++i) s += static_cast<char>(i * 7);
  return s;
}

}  // namespace rw::test
