// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/compose_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rw {

// Points XCOMPOSECACHE at a per-user folder unless it is already set, the ids are privileged or a
// cache folder exists. LendComposeCache gathers those facts, and ComposeCacheFolder picks the path
// from them alone, empty meaning no change. The folder is created and checked before the variable
// is set.
std::string ComposeCacheFolder(const ComposeCacheFacts& f) {
  if (f.alreadySet || f.root || f.systemCache || f.homeCache) return {};
  // A relative XDG_CACHE_HOME counts as unset.
  if (!f.xdgCache.empty() && f.xdgCache[0] == '/') return f.xdgCache + "/reedwing/compose";
  if (!f.home.empty() && f.home[0] == '/') return f.home + "/.cache/reedwing/compose";
  return {};
}

bool LendComposeCache() {
  namespace fs = std::filesystem;
  std::error_code ec;
  ComposeCacheFacts f;
  f.alreadySet = std::getenv("XCOMPOSECACHE") != nullptr;
  // Also true when real and effective ids differ, as in a setuid run.
  f.root = geteuid() == 0 || getuid() != geteuid() || getgid() != getegid();
  f.systemCache = fs::is_directory("/var/cache/libx11/compose", ec);
  if (const char* home = std::getenv("HOME")) f.home = home;
  if (const char* cache = std::getenv("XDG_CACHE_HOME")) f.xdgCache = cache;
  f.homeCache = !f.home.empty() && fs::is_directory(f.home + "/.compose-cache", ec);
  const std::string folder = ComposeCacheFolder(f);
  if (folder.empty()) return false;
  // The stat below catches a failure here, so ec goes unread.
  fs::create_directories(folder, ec);
  // libX11 uses the folder only when it is the player's and no one else may
  // write to it.
  struct stat st;
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
    return false;
  // Mode 0755 leaves 055 under the mask, so it is tightened to 0700.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return ::setenv("XCOMPOSECACHE", folder.c_str(), 0) == 0;
}

}  // namespace rw
