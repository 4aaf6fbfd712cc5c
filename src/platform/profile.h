// SPDX-License-Identifier: GPL-3.0-or-later
// Private profile (INI) files: sections of key=value lines, read and written
// one key at a time, with the rules the game's settings file was written for.
// A line ends at CR LF, LF, or a CR alone. A file that is not a regular file,
// or is over 16 MB, is read as absent and never rewritten.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rw {

// The host file of a profile: a bare name ("rwg.ini") lives in ConfigDir();
// a name with a folder is used as it is.
std::string ProfilePath(std::string_view fileName);

// Defaults without a setup step: a key that the user's file of a bare name
// lacks is read from the system's defaults instead, the first that has it
// of
//   each folder of $XDG_CONFIG_DIRS (default /etc/xdg) + "/reedwing/" + name,
//   the game folder's "<stem>-defaults<ext>" ("rwg-defaults.ini"),
// in that order. A key the user's file holds, even empty, is the user's.
// Writes go to the user's file only. A name with a folder has no defaults.
std::vector<std::string> ProfileDefaultsPaths(std::string_view fileName);

// The key's value as an integer: leading blanks, an optional sign, then the
// decimal digits up to the first other character (wrapping at 32 bits); 0
// for text without digits ("abc"). def when the key, section or file is
// absent, or the value is empty.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int def,
                         std::string_view fileName);

// The key's value, blanks around it removed and one pair of matching quotes
// ('...' or "...") around it stripped; def (without its trailing blanks)
// when the key, section or file is absent. At most size - 1 characters, as
// a buffer of size characters would hold.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view def, int size, std::string_view fileName);

// Every key=value line of the section, in file order (values as
// GetPrivateProfileString reads them, keys as spelt in the file), then the
// keys only the defaults hold, in the order of the defaults files.
std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(
    std::string_view section, std::string_view fileName);

// Sets one key. Only that key's line changes (or a line is added at the end
// of its section, or the section at the end of the file, ending as the
// file's first line does); every other byte of the file stays. The config
// folder and the file are created when needed; the file is replaced
// atomically (ReplaceFileContents: a link to a regular file is written where
// it points). False (and a log line) when the file cannot be read or
// written; a disk that refuses it is told to the player once
// (ReportWriteFailure).
bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view fileName);

}  // namespace rw
