// SPDX-License-Identifier: GPL-3.0-or-later
// The season file "season.dat": one 52-byte record, the name then 17
// little-endian 16-bit integers. The bytes are written one by one, so the
// file reads the same on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "state/game_state.h"

namespace rw {

constexpr size_t kSeasonRecordSize = 52;
// What a season file may hold after its record that a rewrite keeps. The
// game reads the record only; a longer tail is junk every save would copy,
// so only this much of it is read and kept.
constexpr size_t kMaxSeasonTail = 64 * 1024;
inline constexpr const char* kSeasonFileName = "season.dat";

using SeasonBytes = std::array<uint8_t, kSeasonRecordSize>;

SeasonBytes EncodeSeason(const SeasonRecord& s);
SeasonRecord DecodeSeason(const SeasonBytes& b);

// The folder the season lives in: the game folder when it can be written
// to and is not an installed game's, else the per-user data folder.
std::string SeasonFolder();
// The season file on disk, its name matched without regard to letter case,
// in the game folder or the data folder; of one in each, the newer (the
// other is left as a backup, and a log line names both). Nothing when there
// is none.
std::optional<std::string> FindSeasonFile();

// Reads the first record of a season file. Nothing when the file cannot be
// read or is shorter than one record (a short file is no season).
std::optional<SeasonRecord> ReadSeasonFile(const std::string& hostPath);

// Writes the record as the first 52 bytes of the season file of folder,
// keeping what a longer file holds after them (up to kMaxSeasonTail). The
// file is replaced in one step (a temporary file renamed over it), so a
// failure at any point leaves the old season. False when it could not be
// written, and the player told (ReportWriteFailure).
bool WriteSeasonFile(const std::string& folder, const SeasonRecord& s);

}  // namespace rw
