// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/appender.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rw::journal {

// Adds text to a file in a single append, first closing a last line that was cut short.
bool AppendLines(const std::string& path, const std::string& text, std::string& error) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::string buffer;
  buffer.reserve(text.size() + 2);
  struct stat st {};
  char last = '\n';
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    // fd is open for writing alone, so the last byte is read through a second descriptor. If that
    // fails, the file counts as ending cleanly.
    const int rd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (rd >= 0) {
      if (::pread(rd, &last, 1, st.st_size - 1) != 1) last = '\n';
      ::close(rd);
    }
  }
  if (last != '\n') buffer += '\n';
  buffer += text;
  buffer += '\n';
  bool ok = true;
  const ssize_t n = ::write(fd, buffer.data(), buffer.size());
  // A short write is reported and not continued; the next call ends the cut line.
  if (n < 0 || static_cast<size_t>(n) != buffer.size()) {
    error = n < 0 ? std::strerror(errno) : "the disk took only part of the line";
    ok = false;
  }
  // A failed close counts too, but must not replace an earlier error message.
  if (::close(fd) != 0 && ok) {
    error = std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace rw::journal
