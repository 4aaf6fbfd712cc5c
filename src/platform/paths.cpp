// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/ascii.h"

namespace rw {
namespace {

// Builds host paths in two steps: ResolvePath picks a base folder, a drive's or the game's, and
// ResolveUnder walks down from it, asking FindFileNoCase for the real spelling of each component.
// The folders and the drive table are plain globals shared by all callers, with no lock around
// them. Paths are worked out afresh on each call, so a setter affects later lookups but not
// strings already returned.
std::string g_gameDir = ".";
std::string g_configDir;
std::string g_dataDir;
std::array<std::optional<std::string>, 256> g_drives;

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // The password entry steps in when HOME is unset or empty.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

// $VAR/reedwing when VAR holds an absolute path (relative ones are ignored),
// else ~/fallback/reedwing.
std::string XdgFolder(const char* var, const char* fallback) {
  if (const char* v = std::getenv(var); v && v[0] == '/') return std::string(v) + "/reedwing";
  return HomeDir() + "/" + fallback + "/reedwing";
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (out.empty() || out.back() != '/') out += '/';
  out += name;
  return out;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// rest resolved component by component under base.
std::string ResolveUnder(const std::string& base, std::string_view rest) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsSeparator(rest[i])) ++i;
    size_t j = i;
    while (j < rest.size() && !IsSeparator(rest[j])) ++j;
    std::string_view comp = rest.substr(i, j - i);
    i = j;
    if (comp.empty() || comp == ".") continue;
    if (comp == "..") {
      // Dots are settled on the text before the disk is looked at, so "art\..\x.bmp" becomes just
      // "x.bmp" even when art does not exist. With no component left to drop, ".." does nothing.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(comp);
  }

  std::string path = base;
  bool matching = IsDirectory(base);  // once a folder is missing, keep the rest as given
  for (const std::string& comp : parts) {
    if (matching) {
      if (auto found = FindFileNoCase(path, comp)) {
        path = *found;
        continue;
      }
      // Nothing can exist below a missing component, so the search stops here. With only Art under
      // /g, "\art\New\x.bmp" gives "/g/Art/New/x.bmp".
      matching = false;
    }
    path = Join(path, comp);
  }
  return path;
}

}  // namespace

void SetGameDir(std::string folder) {
  g_gameDir = folder.empty() ? "." : std::move(folder);
}
const std::string& GameDir() {
  return g_gameDir;
}

bool IsInstalledLayout(const std::string& programFolder, const std::string& gameFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Both paths are made canonical because they are compared as paths below, where a link or ".."
  // would hide a match.
  const fs::path program = fs::weakly_canonical(programFolder, ec);
  if (ec) return false;
  fs::path game = fs::weakly_canonical(gameFolder, ec);
  if (ec) return false;
  if (game.filename().empty()) game = game.parent_path();  // a trailing separator
  const std::string name = program.filename().string();
  if (name != "bin" && name != "games") return false;
  const fs::path prefix = program.parent_path();
  // The two choices are independent: /usr/bin goes with /usr/share/games/reedwing as well as with
  // /usr/share/reedwing.
  return game == prefix / "share" / "reedwing" || game == prefix / "share" / "games" / "reedwing";
}

bool GameFolderIsInstalled() {
  std::error_code ec;
  // The link leads to the executable itself, so a start through a symbolic link still gives the
  // real folder. If it cannot be read, the game counts as not installed.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return !ec && IsInstalledLayout(exe.parent_path().string(), g_gameDir);
}

void SetConfigDir(std::string folder) {
  g_configDir = std::move(folder);
}
std::string ConfigDir() {
  return g_configDir.empty() ? XdgFolder("XDG_CONFIG_HOME", ".config") : g_configDir;
}

void SetDataDir(std::string folder) {
  g_dataDir = std::move(folder);
}
std::string DataDir() {
  return g_dataDir.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : g_dataDir;
}

void SetDrive(char letter, std::string hostFolder) {
  // The cast keeps a character above 0x7F from being passed on as a negative number where char is
  // signed.
  auto& slot = g_drives[LowerChar(static_cast<unsigned char>(letter))];
  if (hostFolder.empty()) {
    slot.reset();  // no folder is no drive, never the file system's root
  } else {
    slot = std::move(hostFolder);
  }
}
void ClearDrives() {
  for (auto& d : g_drives) d.reset();
}
std::optional<std::string> DriveFolder(char letter) {
  const auto& slot = g_drives[LowerChar(static_cast<unsigned char>(letter))];
  // Joined at lookup, not in SetDrive, so drives may be set before the game folder. Reading the
  // first character relies on SetDrive never storing an empty string.
  if (slot && (*slot)[0] != '/') return Join(g_gameDir, *slot);
  return slot;
}

std::string ResolvePath(std::string_view gamePath) {
  // A drive: any single character before a colon ("E:", and also the "0:"
  // of a media root that was never set, which is then simply not found).
  if (gamePath.size() >= 2 && gamePath[1] == ':' && !IsSeparator(gamePath[0])) {
    auto folder = DriveFolder(gamePath[0]);
    // FileExists answers false for this empty path.
    if (!folder) return std::string();
    return ResolveUnder(*folder, gamePath.substr(2));
  }
  // The game folder joined with a name, as the program's own folder plus
  // "\art\..." arrives.
  const std::string& game = g_gameDir;
  // The character after the prefix must end a component: with "/g", "/g/art" matches but "/gold"
  // does not. A game folder ending in a slash has its separator inside the prefix already.
  if (game != "." && gamePath.size() >= game.size() && gamePath.substr(0, game.size()) == game &&
      (gamePath.size() == game.size() || IsSeparator(gamePath[game.size()]) ||
       game.back() == '/')) {
    return ResolveUnder(game, gamePath.substr(game.size()));
  }
  return ResolveUnder(game, gamePath);
}

std::string GamePath(std::string_view rest) {
  // No drive test here: a leading "E:" would be an ordinary component.
  return ResolveUnder(g_gameDir, rest);
}

bool FileExists(const std::string& hostPath) {
  struct stat st;
  return !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::string exact = Join(folder, name);
  if (Exists(exact)) return exact;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* e = ::readdir(dir)) {
    std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    // Folder order is arbitrary, so the smallest name by bytes keeps the choice stable: "ART" wins
    // over "Art".
    if (EqualNoCase(entry, name) && (!best || entry < *best)) best = std::string(entry);
  }
  ::closedir(dir);
  if (!best) return std::nullopt;
  return Join(folder, *best);
}

}  // namespace rw
