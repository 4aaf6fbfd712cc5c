// SPDX-License-Identifier: GPL-3.0-or-later
// Where files live. The game names its files the Windows way: "\art\da3.bmp"
// and "art\x.bmp" are in the game folder, "E:\terrain\l320.bmp" is on the
// media drive, and it spells one folder "Art" in one place and "art" in
// another. This module turns such names into host paths; nothing else in
// the program builds paths from game names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rw {

// The program's folder: art, audio, texts, season.dat. Default: the current
// directory.
void SetGameDir(std::string folder);
const std::string& GameDir();

// Whether programFolder and gameFolder are an installed game's: the program
// in a prefix's bin/ or games/, the game folder that same prefix's
// share/reedwing or share/games/reedwing. A build folder or a copied
// portable folder is not.
bool IsInstalledLayout(const std::string& programFolder, const std::string& gameFolder);
// IsInstalledLayout for this program (/proc/self/exe) and GameDir(). An
// installed game's folder belongs to the package: the game never writes
// there, whoever runs it.
bool GameFolderIsInstalled();

// Per-user settings (rwg.ini). Default: $XDG_CONFIG_HOME/reedwing, else
// ~/.config/reedwing. Setting an empty folder returns to the default.
void SetConfigDir(std::string folder);
std::string ConfigDir();

// Per-user data. Default: $XDG_DATA_HOME/reedwing, else
// ~/.local/share/reedwing. Setting an empty folder returns to the default.
void SetDataDir(std::string folder);
std::string DataDir();

// Drive letters (case-insensitive) and the host folders they stand for.
// An empty folder forgets the drive; a relative one lies in the game folder
// (so "R=media" names the media folder shipped with the game wherever the
// game folder is).
void SetDrive(char letter, std::string hostFolder);
void ClearDrives();
// The host folder of a drive, if the drive is known.
std::optional<std::string> DriveFolder(char letter);

// A game path as a host path:
// - "X:\rest" or "X:rest": rest under the folder of drive X; an unknown drive
//   gives "" (not found).
// - anything else: relative to the game folder, with or without a leading
//   separator. A path that already starts with GameDir() (the game folder
//   joined with a name, as the game builds them) is taken relative to it.
// Backslashes and slashes both separate. Each component is matched against
// the folder's entries without regard to ASCII case, an exact match first;
// where nothing matches, the rest is kept as given, so a writer can create
// the file. "." is ignored; ".." goes up, but never above the base folder.
std::string ResolvePath(std::string_view gamePath);

// ResolvePath(rest) in the game folder: GamePath("\art\ifd.bmp").
std::string GamePath(std::string_view rest);

// True when hostPath names an existing regular file (symbolic links followed).
bool FileExists(const std::string& hostPath);

// The entry of folder whose name equals name without regard to ASCII case
// (an exact match first; among several others, the smallest name), as
// folder + "/" + entry; nothing when there is none or the folder is
// unreadable.
std::optional<std::string> FindFileNoCase(const std::string& folder, std::string_view name);

}  // namespace rw
