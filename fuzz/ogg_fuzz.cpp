// SPDX-License-Identifier: GPL-3.0-or-later
// The Ogg Vorbis length reader: any bytes as a file. Negative or a finite
// length, never a crash.
#include <cmath>

#include "fuzz_support.h"
#include "platform/media_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = rw::fuzz::ScratchDir() + "/track02.ogg";
  rw::fuzz::WriteFile(path, data, size);
  const double seconds = rw::OggFileLength(path);
  RW_FUZZ_CHECK(std::isfinite(seconds));
  return 0;
}
