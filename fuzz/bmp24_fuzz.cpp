// SPDX-License-Identifier: GPL-3.0-or-later
// The in-memory 24-bit bitmap decoder of the built-in picture: any bytes.
// A decoded picture is as large as the header says and never read from
// beyond the bytes given (the sanitizer watches that).
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "shell/alpha.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly size bytes, so any read past the end is caught.
  std::vector<unsigned char> bytes(data, data + size);
  rw::Surface out;
  if (!rw::DecodeBmp24(bytes.data(), bytes.size(), out)) return 0;
  RW_FUZZ_CHECK(size >= 54);
  int32_t width, height;
  std::memcpy(&width, bytes.data() + 18, 4);
  std::memcpy(&height, bytes.data() + 22, 4);
  RW_FUZZ_CHECK(out.Width() == width && out.Height() == (height < 0 ? -height : height));
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) RW_FUZZ_CHECK(out.Row(y)[x] <= 0xFFFFFFu);
  return 0;
}
