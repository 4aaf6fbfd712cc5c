// SPDX-License-Identifier: GPL-3.0-or-later
// Our pictures over the game's: drawn into a copy of the picture the game
// gave, never into the game's own.
#pragma once

#include <array>
#include <string>

#include "engine/surface.h"

namespace rw {

// The picture dimmed with "Paused" across it.
void DrawPausedPicture(Surface& picture);
// A small bar at the top right: the name, ten steps lit up to value
// (0 .. 100), "Muted" when muted.
void DrawVolumeBar(Surface& picture, const std::string& name, int value, bool muted);

// The card of the controls over the dimmed picture: the mouse, the keys
// (keys: each action's key name, in ComfortAction order) and the pad.
void DrawControlsCard(Surface& picture, const std::array<std::string, 10>& keys);
// One line on a dark strip at the foot of the picture.
void DrawNotice(Surface& picture, const std::string& text);

}  // namespace rw
