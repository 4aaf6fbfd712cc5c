// SPDX-License-Identifier: GPL-3.0-or-later
// Reading UTF-8 text one character at a time: the script files of the
// headless game and the text the desktop types.
#pragma once

#include <cstddef>
#include <string_view>

namespace rw {

struct Utf8Char {
  char32_t code;  // the character; U+FFFD when valid is false
  size_t length;  // the bytes it takes: at least 1 unless the text is empty
  bool valid;
};

// The character the text starts with. Bytes that are not well-formed UTF-8
// (a stray continuation byte, an overlong form, a surrogate, a code past
// U+10FFFF, a sequence cut short) read as U+FFFD and take as many bytes as
// began a well-formed sequence, at least one, so the character after them
// is read whole.
constexpr Utf8Char DecodeUtf8(std::string_view text) {
  if (text.empty()) return {0xFFFD, 0, false};
  const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  size_t more = 0;
  char32_t code = 0;
  // The second byte's range: narrower after E0, ED, F0 and F4, which would
  // otherwise begin overlong forms, surrogates or codes past U+10FFFF.
  unsigned lo = 0x80, hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2, code = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3, code = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {0xFFFD, 1, false};
  }
  for (size_t k = 1; k <= more; ++k) {
    if (k >= text.size() || byte(k) < lo || byte(k) > hi) return {0xFFFD, k, false};
    code = (code << 6) | (byte(k) & 0x3F);
    lo = 0x80, hi = 0xBF;
  }
  return {code, more + 1, true};
}

}  // namespace rw
