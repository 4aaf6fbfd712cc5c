// SPDX-License-Identifier: GPL-3.0-or-later
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "comfort/comfort.h"

namespace rw {
namespace {

std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

// What xdg-user-dir PICTURES answers: the desktop's user-dirs.dirs, whose
// line is XDG_PICTURES_DIR="$HOME/Pictures" (or an absolute path).
std::string PicturesFolder() {
  const std::string home = Home();
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string dirs =
      (config && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::ifstream in(dirs);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    const size_t end = line.find('"', key.size());
    if (end == std::string::npos) break;
    std::string value = line.substr(key.size(), end - key.size());
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // The desktop's own rule: a folder of $HOME itself means none.
    if (value.empty() || value[0] != '/' || value == home || value == home + "/") break;
    return value;
  }
  return home + "/Pictures";
}

// reedwing-YYYY-MM-DD-HHMMSS.png in folder, -2, -3 ... after it when that
// second already has one.
std::string ScreenshotPath(const std::string& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::string path = folder + "/reedwing-" + stamp + ".png";
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(path, ec) && n < 1000; ++n)
    path = folder + "/reedwing-" + stamp + "-" + std::to_string(n) + ".png";
  return path;
}

}  // namespace rw
