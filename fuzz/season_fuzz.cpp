// SPDX-License-Identifier: GPL-3.0-or-later
// The season file: any bytes as "season.dat". A file of at least one record
// reads as that record; writing a season over it keeps whatever follows the
// record (up to 64 KB of it) and reads back as written.
#include <algorithm>
#include <cstring>
#include <filesystem>

#include "fuzz_support.h"
#include "platform/paths.h"
#include "season/season_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    std::string d = rw::fuzz::ScratchDir() + "/game";
    std::filesystem::create_directories(d);
    rw::SetGameDir(d);
    // A season of the machine's own data folder must not take part.
    rw::SetDataDir(rw::fuzz::ScratchDir() + "/data");
    return d;
  }();
  const std::string path = dir + "/" + rw::kSeasonFileName;
  rw::fuzz::WriteFile(path, data, size);

  auto read = rw::ReadSeasonFile(path);
  RW_FUZZ_CHECK(read.has_value() == (size >= rw::kSeasonRecordSize));
  if (!read) return 0;
  const rw::SeasonBytes bytes = rw::EncodeSeason(*read);
  RW_FUZZ_CHECK(std::memcmp(bytes.data(), data, rw::kSeasonRecordSize) == 0);

  // Write a different season over it: the bytes after the record stay.
  rw::SeasonRecord next = *read;
  next.SeasonDay = static_cast<rw::Integer>(next.SeasonDay + 1);
  next.PlayerName[0] = static_cast<char>(next.PlayerName[0] ^ 0x55);
  RW_FUZZ_CHECK(rw::WriteSeasonFile(rw::SeasonFolder(), next));
  auto found = rw::FindSeasonFile();
  RW_FUZZ_CHECK(found.has_value());
  auto again = rw::ReadSeasonFile(*found);
  RW_FUZZ_CHECK(again.has_value());
  RW_FUZZ_CHECK(rw::EncodeSeason(*again) == rw::EncodeSeason(next));
  std::error_code ec;
  // A rewrite keeps up to 64 KB after the record.
  RW_FUZZ_CHECK(std::filesystem::file_size(*found, ec) ==
                std::min<size_t>(size, rw::kSeasonRecordSize + rw::kMaxSeasonTail));
  return 0;
}
