// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file "rwg.ini" and the one call that writes an entry of it,
// for the shell and the options screen alike.
#pragma once

#include <string>

#include "platform/profile.h"
#include "state/game_state.h"

namespace rw {

inline const char* kSettingsFile = "rwg.ini";

// 1 when the entry was written, 0 when the file could not be.
inline Integer WriteSetting(const std::string& Section, const std::string& Key,
                            const std::string& Value, const std::string& FileName) {
  return WritePrivateProfileString(Section, Key, Value, FileName) ? 1 : 0;
}

}  // namespace rw
