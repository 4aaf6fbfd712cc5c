// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the fuzz targets: a scratch folder in memory for the parsers
// that read only files, and a few small helpers.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace rw::fuzz {

// A folder made once per run, in /dev/shm when there is one so that the
// file a target writes for every input never reaches a disk; removed when
// the run ends normally. $REEDWING_FUZZ_SCRATCH, when set, is where it is
// made instead (scripts/fuzz.sh points it into its own scratch folder, so
// a crashed run leaves nothing behind elsewhere).
inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    const char* given = std::getenv("REEDWING_FUZZ_SCRATCH");
    std::string base = given && *given                             ? given
                       : std::filesystem::is_directory("/dev/shm") ? "/dev/shm"
                                                                   : "/tmp";
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string pattern = base + "/reedwing-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    static const std::string made = pattern;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return pattern;
  }();
  return dir;
}

// Writes the bytes as the whole file; aborts when it cannot (the run would
// test nothing).
inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

inline void WriteFile(const std::string& path, std::string_view text) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// A failed expectation: libFuzzer saves the input that caused it.
#define RW_FUZZ_CHECK(cond)                                                         \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

}  // namespace rw::fuzz
