// SPDX-License-Identifier: GPL-3.0-or-later
// A home for the X input method's compiled Compose table.
//
// Opening the window opens the X input method, which reads the locale's
// whole Compose table (half a megabyte of text for a UTF-8 locale, some
// 15 ms, most of the start-up before the window shows). libX11 keeps a
// compiled copy of the same table where XCOMPOSECACHE points, rebuilt when
// the table's file is newer or the copy a day old, but has no folder for it
// unless the player made ~/.compose-cache. The game lends it a folder of its
// own cache; typing, dead keys and the Compose key work exactly as before.
#pragma once

#include <string>

namespace rw {

struct ComposeCacheFacts {
  bool alreadySet = false;     // XCOMPOSECACHE is the player's own
  bool root = false;           // libX11 keeps no copies for root
  bool systemCache = false;    // /var/cache/libx11/compose exists
  bool homeCache = false;      // ~/.compose-cache exists
  std::string home, xdgCache;  // $HOME, $XDG_CACHE_HOME
};

// The folder to lend, or empty when libX11 has one already or would not use
// one: the player's own setting, a system or home cache, root, no home.
std::string ComposeCacheFolder(const ComposeCacheFacts& facts);

// Before the window opens: makes the folder (owner only, as libX11 demands)
// and points XCOMPOSECACHE at it. False when none is lent.
bool LendComposeCache();

}  // namespace rw
