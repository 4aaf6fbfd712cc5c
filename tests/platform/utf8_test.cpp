// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 read one character at a time: every length, every boundary of the
// well-formed ranges, and every kind of ill-formed bytes.
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

// Tests DecodeUtf8 on the first character of a string, then in a loop over a whole text. Each row
// of the table gives the bytes and the code, length and validity expected for the first character,
// so whatever follows it must not matter. The loop at the end advances by the returned length,
// which is why ill-formed bytes must give at least 1; only empty input gives 0.
struct DecodeCase {
  const char* name;
  // A std::string because the "nul" row holds a zero byte, at which a plain C string would end.
  std::string bytes;
  char32_t code;
  size_t length;
  // Checked apart from the code, because U+FFFD can also be read from well-formed bytes, as in
  // "replacement_itself".
  bool valid;
};

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsTheFirstCharacter) {
  const DecodeCase& c = GetParam();
  const Utf8Char got = DecodeUtf8(c.bytes);
  EXPECT_EQ(got.code, c.code);
  EXPECT_EQ(got.length, c.length);
  EXPECT_EQ(got.valid, c.valid);
}

constexpr char32_t kBad = 0xFFFD;

// The well-formed rows sit at the edges of each length. For the euro sign, E2 82 AC gives 2, 02
// and 2C as payload, and (2 << 12) + (2 << 6) + 0x2C is 0x20AC. In the ill-formed rows the length
// stops before the first byte that cannot follow: after E0 the second byte must be at least A0, so
// E0 9F BF counts 1, while E2 82 is a good start cut short and counts 2.
INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8Decode,
    ::testing::Values(DecodeCase{"empty", "", kBad, 0, false},
                      DecodeCase{"nul", std::string(1, '\0'), 0, 1, true},
                      DecodeCase{"ascii", "Ab", 'A', 1, true},
                      DecodeCase{"last_ascii", "\x7F", 0x7F, 1, true},
                      DecodeCase{"two_bytes_first", "\xC2\x80", 0x80, 2, true},
                      DecodeCase{"e_acute", "\xC3\xA9x", 0xE9, 2, true},
                      DecodeCase{"y_diaeresis", "\xC3\xBF", 0xFF, 2, true},
                      DecodeCase{"two_bytes_last", "\xDF\xBF", 0x7FF, 2, true},
                      DecodeCase{"three_bytes_first", "\xE0\xA0\x80", 0x800, 3, true},
                      DecodeCase{"euro", "\xE2\x82\xAC", 0x20AC, 3, true},
                      DecodeCase{"before_surrogates", "\xED\x9F\xBF", 0xD7FF, 3, true},
                      DecodeCase{"after_surrogates", "\xEE\x80\x80", 0xE000, 3, true},
                      DecodeCase{"replacement_itself", "\xEF\xBF\xBD", 0xFFFD, 3, true},
                      DecodeCase{"three_bytes_last", "\xEF\xBF\xBF", 0xFFFF, 3, true},
                      DecodeCase{"four_bytes_first", "\xF0\x90\x80\x80", 0x10000, 4, true},
                      DecodeCase{"duck", "\xF0\x9F\xA6\x86", 0x1F986, 4, true},
                      DecodeCase{"last_code", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
                      // Ill-formed: U+FFFD, as long as the well-formed start, at least 1.
                      DecodeCase{"stray_continuation",
                                 "\x80"
                                 "A",
                                 kBad, 1, false},
                      DecodeCase{"last_continuation", "\xBF", kBad, 1, false},
                      DecodeCase{"overlong_nul", "\xC0\x80", kBad, 1, false},
                      DecodeCase{"overlong_a", "\xC1\x81", kBad, 1, false},
                      DecodeCase{"overlong_three", "\xE0\x9F\xBF", kBad, 1, false},
                      DecodeCase{"overlong_four", "\xF0\x8F\xBF\xBF", kBad, 1, false},
                      DecodeCase{"first_surrogate", "\xED\xA0\x80", kBad, 1, false},
                      DecodeCase{"last_surrogate", "\xED\xBF\xBF", kBad, 1, false},
                      DecodeCase{"past_last_code", "\xF4\x90\x80\x80", kBad, 1, false},
                      DecodeCase{"lead_f5", "\xF5\x80\x80\x80", kBad, 1, false},
                      DecodeCase{"lead_ff", "\xFF", kBad, 1, false},
                      DecodeCase{"two_cut_short", "\xC3", kBad, 1, false},
                      DecodeCase{"three_cut_after_two", "\xE2\x82", kBad, 2, false},
                      DecodeCase{"four_cut_after_three", "\xF0\x9F\xA6", kBad, 3, false},
                      DecodeCase{"ascii_breaks_two",
                                 "\xC3"
                                 "A",
                                 kBad, 1, false},
                      DecodeCase{"ascii_breaks_four",
                                 "\xF0\x9F"
                                 "A",
                                 kBad, 2, false},
                      DecodeCase{"lead_breaks_three", "\xE2\xC3\xA9", kBad, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A whole text read character by character: what follows ill-formed bytes
// is read intact.
TEST(Utf8Text, GoesOnAfterIllFormedBytes) {
  // The literal is split because b is a hex digit and would be taken into the escape before it. E2
  // 82 gives one U+FFFD and leaves the b alone. ED A0 80 would be a surrogate: A0 cannot follow
  // ED, so each of the three bytes gives a U+FFFD of its own.
  std::string_view text =
      "a\xE2\x82"
      "b\xC3\xA9\xED\xA0\x80\xF0\x9F\xA6\x86";
  std::u32string read;
  while (!text.empty()) {
    const Utf8Char c = DecodeUtf8(text);
    read += c.code;
    // The loop ends only because the length is never 0 while text remains.
    text.remove_prefix(c.length);
  }
  EXPECT_EQ(read, U"a\uFFFDb\u00E9\uFFFD\uFFFD\uFFFD\U0001F986");
}

}  // namespace
}  // namespace rw
