// The wave length reader: any bytes as a file. Negative, or a finite
// length no longer than the file's bytes at the slowest rate allow.
#include <cmath>

#include "fuzz_support.h"
#include "platform/media_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = rw::fuzz::ScratchDir() + "/track02.wav";
  rw::fuzz::WriteFile(path, data, size);
  const double seconds = rw::WaveFileLength(path);
  RW_FUZZ_CHECK(std::isfinite(seconds));
  RW_FUZZ_CHECK(seconds < 0 || seconds <= static_cast<double>(size));
  return 0;
}
