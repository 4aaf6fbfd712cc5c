// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own 14 x 14 bitmap font, drawn from the picture of picAlpha.
#pragma once

#include <string_view>

#include "state/frm_main.h"

namespace rw {

// White letters with a thin black outline on a transparent background; only
// A-Z, a-z, 0-9 and the blank exist, every other character vanishes.
void DrawText(FrmMain& w, std::string_view strText, Integer SX, Integer SY, Control& Dest);

}  // namespace rw
