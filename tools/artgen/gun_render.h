// SPDX-License-Identifier: GPL-3.0-or-later
// The raised shotgun seen from behind, drawn into a 140 x 180 box at the
// origin with its bead at the top centre (70, 4), where the shot goes.
#pragma once

#include <cairo.h>

namespace rw::art {

// 1 over-and-under, 2 pump action, 3 automatic.
void DrawRaisedGun(cairo_t* cr, int gun);
// The pump's slide pulled back towards the receiver, laid over the gun while
// a shell is ejected.
void DrawPumpSlideBack(cairo_t* cr);

}  // namespace rw::art
