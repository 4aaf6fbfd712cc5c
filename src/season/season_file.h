// The season file "season.dat": one 52-byte record, the name then 17
// little-endian 16-bit integers. The bytes are written one by one, so the
// file reads the same on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "shell/game_state.h"

namespace rw {

constexpr size_t kSeasonRecordSize = 52;
inline constexpr const char* kSeasonFileName = "season.dat";

using SeasonBytes = std::array<uint8_t, kSeasonRecordSize>;

SeasonBytes EncodeSeason(const SeasonRecord& s);
SeasonRecord DecodeSeason(const SeasonBytes& b);

// The folder the season lives in: the game folder when it can be written
// to, else the per-user data folder.
std::string SeasonFolder();
// The season file on disk, its name matched without regard to letter case:
// in the season folder, and when the game folder is read-only also a file
// shipped there. Nothing when there is none.
std::optional<std::string> FindSeasonFile();

// Reads the first record of a season file. Nothing when the file cannot be
// read or is shorter than one record (a short file is no season).
std::optional<SeasonRecord> ReadSeasonFile(const std::string& hostPath);

// Writes the record as the first 52 bytes of the season file of folder,
// keeping what a longer file holds after them. The file is replaced in one
// step (a temporary file renamed over it), so a failure at any point leaves
// the old season. False when it could not be written.
bool WriteSeasonFile(const std::string& folder, const SeasonRecord& s);

}  // namespace rw
