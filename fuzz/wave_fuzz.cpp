// SPDX-License-Identifier: GPL-3.0-or-later
// The wave readers: any bytes as a file. The length is negative, or finite
// and no longer than the file's bytes at the slowest rate allow; a cue that
// plays is an honest wave of a playable encoding, inside the cue limits.
#include <cmath>

#include "fuzz_support.h"
#include "platform/media_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = rw::fuzz::ScratchDir() + "/track02.wav";
  rw::fuzz::WriteFile(path, data, size);
  const double seconds = rw::WaveFileLength(path);
  RW_FUZZ_CHECK(std::isfinite(seconds));
  RW_FUZZ_CHECK(seconds < 0 || seconds <= static_cast<double>(size));
  rw::ForgetCueWaves();
  if (std::optional<rw::WaveLayout> cue = rw::CueWave(path)) {
    RW_FUZZ_CHECK(cue->PlayableEncoding() && cue->whole);
    RW_FUZZ_CHECK(cue->dataHeld > 0 && cue->dataOffset + cue->dataHeld <= size);
    RW_FUZZ_CHECK(cue->dataHeld <= rw::kMaxCueBytes && cue->Seconds() <= rw::kMaxCueSeconds);
    RW_FUZZ_CHECK(cue->Seconds() == seconds);
  }
  return 0;
}
