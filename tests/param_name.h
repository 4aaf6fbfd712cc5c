// SPDX-License-Identifier: GPL-3.0-or-later
// Names for the cases of parameterised tests, so that a failing case says
// which one it is in the log: a description becomes one word of letters
// and digits, as test names must be ("map label below row 360" gives
// MapLabelBelowRow360, "key ," gives KeyChar44).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace rw {

inline std::string ParamName(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    size_t end = i;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string_view word = text.substr(i, end - i);
    bool any = false, start = true;
    for (unsigned char c : word) {
      if (std::isalnum(c)) {
        out += static_cast<char>(start ? std::toupper(c) : c);
        any = true;
        start = false;
      } else if (c != '\'') {  // "key's" stays one word
        start = true;
      }
    }
    // A word of punctuation alone is spelled by its character codes.
    if (!any)
      for (unsigned char c : word) out += "Char" + std::to_string(c);
    i = end;
  }
  return out.empty() ? "Empty" : out;
}

}  // namespace rw
