// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the desktop's monitors the game opens on: the one the pointer is
// on when it starts, as a player launching it from a menu or a terminal on
// their second monitor expects; the first when the pointer is on none.
#pragma once

#include <SDL.h>

#include <vector>

namespace rw {

inline int DisplayContaining(const std::vector<SDL_Rect>& displays, int x, int y) {
  for (size_t i = 0; i < displays.size(); ++i) {
    const SDL_Rect& r = displays[i];
    if (r.w > 0 && r.h > 0 && x >= r.x && y >= r.y && x - r.x < r.w && y - r.y < r.h)
      return static_cast<int>(i);
  }
  return 0;
}

}  // namespace rw
