// SPDX-License-Identifier: GPL-3.0-or-later
#include "season/season_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/log.h"
#include "platform/paths.h"
#include "platform/safe_file.h"

namespace rw {
namespace {

// The integer members in file order, from offset 18 on.
template <typename Record, typename F>
void ForEachInteger(Record& s, F f) {
  f(s.LocationType);
  f(s.Blind);
  f(s.GroundCover);
  f(s.Reserved1);
  f(s.SeasonMonth);
  f(s.SeasonDay);
  f(s.Reserved2);
  f(s.Weather);
  f(s.Citations);
  f(s.GunSensitivity);
  f(s.InvertY);
  f(s.GunType);
  f(s.Reserved3);
  f(s.Reserved4);
  f(s.Reserved5);
  f(s.WindDirection);
  f(s.Reserved6);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Whether a file can be created in folder: tried, since permission bits say
// little to a privileged user and nothing about a read-only mount.
bool FolderWritable(const std::string& folder) {
  std::string probe = Join(folder, ".season-probe-XXXXXX");
  std::vector<char> name(probe.begin(), probe.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(name.data());
  return true;
}

// The record and what follows it, up to the kept tail; nothing when the
// file cannot be read or is not a regular file (then logged as refused).
std::optional<std::string> ReadBounded(const std::string& path, bool* cut = nullptr) {
  std::string bytes;
  const ReadOutcome r = ReadFileBounded(path, kSeasonRecordSize + kMaxSeasonTail, bytes);
  if (r.status != ReadStatus::Ok) return std::nullopt;
  if (cut) *cut = r.truncated;
  return bytes;
}

std::optional<std::string> FindIn(const std::string& folder) {
  auto found = FindFileNoCase(folder, kSeasonFileName);
  if (!found) return std::nullopt;
  struct stat st;
  if (::stat(found->c_str(), &st) == 0 && S_ISREG(st.st_mode)) return found;
  // A FIFO, device or folder of that name is no season, and is never
  // read or written through.
  LogLine("file").Str("op", "refused").Str("path", *found).Str("error", "not a regular file");
  return std::nullopt;
}

// The modification time of a file, for telling two seasons apart.
std::chrono::nanoseconds ModifiedAt(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::chrono::nanoseconds::min();
  return std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
}

// A pause point for the tests of an interrupted save, off unless the
// environment asks: REEDWING_TEST_PAUSE_SAVE=kill dies here as a killed
// program would, =stop stops here until the test kills it. Either way the
// new season is written in full and the old one is still in place.
void PauseBeforeReplacing() {
  const char* how = std::getenv("REEDWING_TEST_PAUSE_SAVE");
  if (!how) return;
  if (std::strcmp(how, "kill") == 0) ::raise(SIGKILL);
  if (std::strcmp(how, "stop") == 0) ::raise(SIGSTOP);
}

}  // namespace

SeasonBytes EncodeSeason(const SeasonRecord& s) {
  SeasonBytes b{};
  for (size_t i = 0; i < s.PlayerName.size(); ++i) b[i] = static_cast<uint8_t>(s.PlayerName[i]);
  size_t at = s.PlayerName.size();
  ForEachInteger(s, [&](const Integer& v) {
    uint16_t u = static_cast<uint16_t>(v);
    b[at++] = static_cast<uint8_t>(u & 0xFF);
    b[at++] = static_cast<uint8_t>(u >> 8);
  });
  return b;
}

SeasonRecord DecodeSeason(const SeasonBytes& b) {
  SeasonRecord s;
  for (size_t i = 0; i < s.PlayerName.size(); ++i) s.PlayerName[i] = static_cast<char>(b[i]);
  size_t at = s.PlayerName.size();
  ForEachInteger(s, [&](Integer& v) {
    uint16_t u = static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
    v = static_cast<Integer>(u);
    at += 2;
  });
  return s;
}

std::string SeasonFolder() {
  const std::string& game = GameDir();
  // An installed game's folder belongs to the package, whoever plays.
  if (!GameFolderIsInstalled() && FolderWritable(game)) return game;
  return DataDir();
}

std::optional<std::string> FindSeasonFile() {
  const std::string& game = GameDir();
  const std::string data = DataDir();
  auto inGame = FindIn(game);
  auto inData = data == game ? std::nullopt : FindIn(data);
  if (!inGame || !inData) return inGame ? inGame : inData;
  // A season in each folder (the game folder was read-only for a while, or
  // a portable copy met an installed game's season): the one saved last is
  // the player's; the other stays where it is as a backup. On a tie, the
  // folder saves go to.
  const auto gameTime = ModifiedAt(*inGame), dataTime = ModifiedAt(*inData);
  const bool gameWins = gameTime != dataTime ? gameTime > dataTime : SeasonFolder() == game;
  const std::string& played = gameWins ? *inGame : *inData;
  const std::string& backup = gameWins ? *inData : *inGame;
  // Said once a run for each pair: start-up looks for the season often.
  static std::string said;
  if (said != played + '\n' + backup) {
    said = played + '\n' + backup;
    LogLine("season")
        .Str("note", "two season files, the newer is played, the older kept as a backup")
        .Str("path", played)
        .Str("backup", backup);
  }
  return played;
}

std::optional<SeasonRecord> ReadSeasonFile(const std::string& hostPath) {
  auto bytes = ReadBounded(hostPath);
  if (!bytes) {
    LogLine("file").Str("op", "unreadable").Str("path", hostPath);
    return std::nullopt;
  }
  if (bytes->size() < kSeasonRecordSize) {
    LogLine("file").Str("op", "short").Str("path", hostPath).Int("size", bytes->size());
    return std::nullopt;
  }
  LogLine("file").Str("op", "read").Str("path", hostPath);
  SeasonBytes record;
  std::memcpy(record.data(), bytes->data(), kSeasonRecordSize);
  return DecodeSeason(record);
}

bool WriteSeasonFile(const std::string& folder, const SeasonRecord& s) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  // Keep the name as it is spelt on disk, and whatever a longer file holds
  // after the record.
  std::string target = Join(folder, kSeasonFileName);
  const SeasonBytes record = EncodeSeason(s);
  std::string bytes(record.begin(), record.end());
  if (auto existing = FindIn(folder)) {
    target = *existing;
    bool cut = false;
    if (auto old = ReadBounded(*existing, &cut); old && old->size() > kSeasonRecordSize)
      bytes.append(*old, kSeasonRecordSize, std::string::npos);
    if (cut)
      LogLine("file")
          .Str("op", "tail-cut")
          .Str("path", target)
          .Int("kept", static_cast<int64_t>(kMaxSeasonTail));
  }

  const WriteOutcome w = ReplaceFileContents(target, bytes, PauseBeforeReplacing);
  if (!w.ok) {
    // A folder that cannot be made shows in the write's own error; its
    // cause is the clearer reason.
    const std::string reason = ec ? ec.message() : w.reason;
    LogLine("file").Str("op", "write-failed").Str("path", w.path).Str("error", reason);
    ReportWriteFailure("season", w.path, reason);
    return false;
  }
  LogLine("file").Str("op", "write").Str("path", w.path);
  return true;
}

}  // namespace rw
