// SPDX-License-Identifier: GPL-3.0-or-later
// Letter case the way the game's files, settings and scripts compare
// names: ASCII only, whatever the machine's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

constexpr unsigned char LowerChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

inline std::string LowerText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(LowerChar(static_cast<unsigned char>(c)));
  return out;
}

constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerChar(static_cast<unsigned char>(a[i])) != LowerChar(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace rw
