// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the program the way a player's desktop does: a home folder of its
// own, nothing of the test's environment, and (for an installed game) as a
// player who cannot write the game's folder.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scripts.h"
#include "support/season_writer.h"

namespace rw::install {

namespace fs = std::filesystem;
using test::ToTheFieldBlind;

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The exit code of a shell command; -1 when a signal ended it.
inline int Shell(const std::string& cmd) {
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

// The sanitizers' settings of the test's environment, for a command that
// otherwise starts with nothing of it ("env -i").
inline std::string SanitizerSettings() {
  std::string out;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* v = std::getenv(name)) out += std::string(" ") + name + "=" + Quote(v);
  return out;
}

// A season of the game's own 52-byte layout: the name, then 17 little-endian
// 16-bit integers; the 10th of October with a shotgun.
inline void WriteSeason(const fs::path& path, int gun) {
  WriteText(path, support::SeasonBytes({.day = 10, .gun = gun}));
}

// A player with a home folder of their own under root. When the tests run
// as root (who may write anywhere) the player is "nobody", so a game folder
// owned by root is read-only to them as it is on a real system.
class Player {
 public:
  explicit Player(const fs::path& root) : home_(root / "home") {
    fs::create_directories(home_);
    ::chmod(root.c_str(), 0755);
    if (::geteuid() == 0) {
      for (const auto& e : fs::recursive_directory_iterator(home_)) GiveToNobody(e.path());
      GiveToNobody(home_);
    }
  }

  const fs::path& home() const { return home_; }
  fs::path dataDir() const { return home_ / ".local/share/reedwing"; }
  fs::path configDir() const { return home_ / ".config/reedwing"; }

  // Runs program with args as the player, in an environment of nothing but
  // HOME, PATH and an empty system-defaults list; stdout and stderr go to
  // files in the home folder. Returns the exit code.
  int Run(const fs::path& program, const std::string& args) const {
    std::string cmd;
    if (::geteuid() == 0) cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    cmd += "env -i" + SanitizerSettings() + " HOME=" + Quote(home_) +
           " PATH=/usr/bin:/bin XDG_CONFIG_DIRS=" + Quote(home_ / "no-system-defaults") + " " +
           Quote(program) + " " + args + " > " + Quote(home_ / "stdout.txt") + " 2> " +
           Quote(home_ / "stderr.txt");
    return Shell(cmd);
  }

  // A file the player writes (owned by them when the tests run as root).
  void Write(const fs::path& rest, const std::string& text) const {
    WriteText(home_ / rest, text);
    Own(home_ / rest);
  }
  void Own(const fs::path& p) const {
    if (::geteuid() != 0) return;
    for (fs::path q = p; q != home_ && q.has_parent_path(); q = q.parent_path()) GiveToNobody(q);
  }

 private:
  static constexpr uid_t kNobody = 65534;
  // A file the player cannot own would fail the run later, less plainly.
  static void GiveToNobody(const fs::path& p) {
    if (::lchown(p.c_str(), kNobody, kNobody) != 0) std::perror(p.c_str());
  }
  fs::path home_;
};

// Every line of a JSON-lines log that holds all the given texts.
inline std::vector<std::string> LinesWith(const std::string& log,
                                          std::initializer_list<std::string> texts) {
  std::vector<std::string> out;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    bool all = true;
    for (const std::string& t : texts) all = all && line.find(t) != std::string::npos;
    if (all) out.push_back(line);
  }
  return out;
}

}  // namespace rw::install
