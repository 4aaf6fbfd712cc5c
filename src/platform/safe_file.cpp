// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "engine/log.h"

namespace rw {
namespace {

std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Temporaries of saves cut off before their rename (the game killed or the
// machine stopped) are never read; the next save clears them away. A young
// one may belong to a save of another game running at this moment, so only
// those a minute old go.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code e2;
    if (it->is_symlink(e2) || !it->is_regular_file(e2)) continue;
    const auto written = it->last_write_time(e2);
    if (e2 || now - written < std::chrono::minutes(1)) continue;
    fs::remove(it->path(), e2);
  }
}

std::mutex g_reportMutex;
std::set<std::string> g_reported;
std::function<void(const std::string&)> g_notice;

}  // namespace

int OpenRegularFile(const std::string& path, ReadOutcome& why, bool followLinks) {
  why = ReadOutcome{};
  if (path.empty()) {
    why.status = ReadStatus::Missing;
    why.reason = std::strerror(ENOENT);
    return -1;
  }
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a
  // writer that never comes.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (!followLinks) flags |= O_NOFOLLOW;
  int fd;
  do fd = ::open(path.c_str(), flags);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int err = errno;
    why.reason = std::strerror(err);
    why.status = err == ENOENT || err == ENOTDIR ? ReadStatus::Missing
                 : err == ELOOP || err == ENXIO  ? ReadStatus::Refused
                                                 : ReadStatus::Failed;
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why.status = ReadStatus::Refused;
    why.reason = "not a regular file";
    return -1;
  }
  // A regular file reads the same either way; blocking again keeps reads
  // of files on slow mounts whole.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  why.status = ReadStatus::Ok;
  return fd;
}

ReadOutcome ReadFileBounded(const std::string& path, size_t maxBytes, std::string& out) {
  out.clear();
  ReadOutcome r;
  const int fd = OpenRegularFile(path, r);
  if (fd < 0) {
    if (r.status == ReadStatus::Refused)
      LogLine("file").Str("op", "refused").Str("path", path).Str("error", r.reason);
    return r;
  }
  // The size on disk, within the bound, is read in one go; a file that
  // grows meanwhile or lies about its size still stops at the bound.
  struct stat st;
  size_t want = maxBytes;
  if (::fstat(fd, &st) == 0 && st.st_size >= 0 && static_cast<uint64_t>(st.st_size) < maxBytes)
    want = static_cast<size_t>(st.st_size);
  out.resize(want);
  size_t got = 0;
  for (;;) {
    if (got == out.size()) {
      if (got >= maxBytes) break;
      out.resize(std::min(maxBytes, std::max<size_t>(got * 2, 4096)));
    }
    ssize_t n = ::read(fd, out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = ReadStatus::Failed;
      r.reason = std::strerror(errno);
      ::close(fd);
      out.clear();
      return r;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  if (got >= maxBytes) {
    char extra;
    ssize_t n;
    do n = ::read(fd, &extra, 1);
    while (n < 0 && errno == EINTR);
    r.truncated = n > 0;
  }
  ::close(fd);
  return r;
}

unsigned CurrentUmask() {
  // Linux tells it in the status file; umask() itself can only be read by
  // setting it, which would race with files other threads create.
  std::string status;
  if (ReadFileBounded("/proc/self/status", 64 * 1024, status).status == ReadStatus::Ok) {
    const size_t at = status.find("\nUmask:");
    if (at != std::string::npos)
      return static_cast<unsigned>(std::strtoul(&status[at + 7], nullptr, 8)) & 0777;
  }
  const mode_t old = ::umask(022);
  ::umask(old);
  return old & 0777;
}

WriteOutcome ReplaceFileContents(const std::string& path, std::string_view data,
                                 const std::function<void()>& beforeRename) {
  WriteOutcome w;
  w.path = path;
  auto refuse = [&](std::string reason) {
    w.reason = std::move(reason);
    return w;
  };
  struct stat st;
  bool exists = false;
  mode_t oldMode = 0;
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // A settings file linked from elsewhere (a dotfile collection) stays
      // linked: what the link points at is replaced. A link to a device, a
      // FIFO, a folder or nothing is not written through.
      char* real = ::realpath(path.c_str(), nullptr);
      if (!real)
        return refuse(std::string("a link that leads nowhere (") + std::strerror(errno) + ")");
      w.path = real;
      std::free(real);
      if (::stat(w.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return refuse("a link to something that is not a regular file");
    } else if (!S_ISREG(st.st_mode)) {
      return refuse(S_ISDIR(st.st_mode) ? "a folder has that name" : "not a regular file");
    }
    exists = true;
    oldMode = st.st_mode;
  } else if (errno != ENOENT) {
    return refuse(std::strerror(errno));
  }

  const std::string folder = Folder(w.path);
  const std::string prefix = "." + BaseName(w.path) + ".";
  std::string temp = Join(folder, prefix + "XXXXXX");
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return refuse(std::strerror(errno));
  // The old file's bits, but never wider than a new file under the user's
  // umask would get, and never an execute, setuid, setgid or sticky bit.
  const mode_t mode = (exists ? oldMode & 0666 : 0666) & ~static_cast<mode_t>(CurrentUmask());
  bool ok = WriteAll(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && beforeRename) beforeRename();
  if (ok && ::rename(temp.c_str(), w.path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return refuse(std::strerror(err));
  }
  // The rename itself reaches the disk with the folder.
  if (int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  RemoveStaleTemporaries(folder, prefix);
  w.ok = true;
  return w;
}

std::string WriteFailureText(std::string_view what, const std::string& path,
                             const std::string& reason) {
  std::string text = "The ";
  text.append(what).append(" could not be saved to ").append(path).append(": ").append(reason);
  text += ". The game goes on; the file on disk is as it was.";
  return text;
}

void ReportWriteFailure(std::string_view what, const std::string& path, const std::string& reason) {
  std::function<void(const std::string&)> notice;
  {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    if (!g_reported.insert(path).second) return;
    notice = g_notice;
  }
  const std::string text = WriteFailureText(what, path, reason);
  LogLine("save-failed").Str("what", what).Str("path", path).Str("error", reason);
  std::fprintf(stderr, "reedwing: %s\n", text.c_str());
  std::fflush(stderr);
  if (notice) notice(text);
}

void SetWriteFailureNotice(std::function<void(const std::string& text)> notice) {
  std::lock_guard<std::mutex> lock(g_reportMutex);
  g_notice = std::move(notice);
}

void ResetWriteFailureReports() {
  std::lock_guard<std::mutex> lock(g_reportMutex);
  g_reported.clear();
}

}  // namespace rw
