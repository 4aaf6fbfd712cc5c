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

#include "platform/log.h"
#include "platform/paths.h"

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

// Temporary files of saves cut off before their rename (the game killed or
// the machine stopped) are never read; the next save clears them away. A
// young one may belong to a save of another game running at this moment,
// so only those a minute old go.
void RemoveStaleTemporaries(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string prefix = ".season.dat.";
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;
    const auto written = it->last_write_time(e2);
    if (e2 || now - written < std::chrono::minutes(1)) continue;
    fs::remove(it->path(), e2);
  }
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buf[4096];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
  }
  ::close(fd);
  return out;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FindIn(const std::string& folder) {
  auto found = FindFileNoCase(folder, kSeasonFileName);
  if (found && IsRegularFile(*found)) return found;
  return std::nullopt;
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
  if (FolderWritable(game)) return game;
  return DataDir();
}

std::optional<std::string> FindSeasonFile() {
  const std::string& game = GameDir();
  if (FolderWritable(game)) return FindIn(game);
  // A read-only game folder: the player's own season first, then one that
  // came with the folder.
  if (auto mine = FindIn(DataDir())) return mine;
  return FindIn(game);
}

std::optional<SeasonRecord> ReadSeasonFile(const std::string& hostPath) {
  auto bytes = ReadAll(hostPath);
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
  std::vector<uint8_t> tail;
  mode_t mode = 0644;
  if (auto existing = FindIn(folder)) {
    target = *existing;
    if (auto old = ReadAll(*existing); old && old->size() > kSeasonRecordSize)
      tail.assign(old->begin() + kSeasonRecordSize, old->end());
    struct stat st;
    if (::stat(existing->c_str(), &st) == 0) mode = st.st_mode & 07777;
  }

  std::string temp = Join(folder, ".season.dat.XXXXXX");
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    LogLine("file")
        .Str("op", "write-failed")
        .Str("path", target)
        .Str("error", std::strerror(errno));
    return false;
  }
  SeasonBytes record = EncodeSeason(s);
  bool ok = WriteAll(fd, record.data(), record.size()) &&
            (tail.empty() || WriteAll(fd, tail.data(), tail.size())) && ::fchmod(fd, mode) == 0 &&
            ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) PauseBeforeReplacing();
  if (ok && ::rename(name.data(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(name.data());
    LogLine("file").Str("op", "write-failed").Str("path", target).Str("error", std::strerror(err));
    return false;
  }
  // The rename itself reaches the disk with the folder.
  if (int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  LogLine("file").Str("op", "write").Str("path", target);
  RemoveStaleTemporaries(folder);
  return true;
}

}  // namespace rw
