// SPDX-License-Identifier: GPL-3.0-or-later
// Things that appear on several screens and must look the same on each: the
// three shotguns, sign boards, duck calls, decoys, a blind seen from above.
#pragma once

#include "canvas.h"

namespace screens {

// A shotgun seen from the side, butt at x, muzzle at x + len, centred on y.
// type 1 over-and-under, 2 pump action, 3 automatic.
void DrawShotgun(cairo_t* cr, int type, double x, double y, double len, double scale = 1.0);

// A painted plank sign on one or two posts. arrow: -1 points left, +1 right,
// 0 none. The plank fills the rectangle exactly.
void SignBoard(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
               int arrow, Rgb paint, double postsTo);

// A wooden duck call lying on its side, mouthpiece at x, length len.
void DrawDuckCall(cairo_t* cr, double x, double y, double len, Rgb wood);

// A floating decoy seen from the side, facing right; hen true for brown.
void DrawDecoySide(cairo_t* cr, double cx, double cy, double len, bool hen);

// A blind seen from above (a brush hide), filling the square (x, y, s, s).
void DrawBlindTop(cairo_t* cr, double x, double y, double s, int number, int cover);

}  // namespace screens
