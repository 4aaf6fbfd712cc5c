// SPDX-License-Identifier: GPL-3.0-or-later
// The one species renderer of the game: every duck and goose picture (the
// flying sheets, the game sling, the duck guide) is drawn through it, so a
// bird looks the same on every screen.
#pragma once

#include <cairo.h>

#include "tables/species.h"

namespace rw::art {

constexpr int kSpeciesCount = species::kCount;
constexpr int kDrake = 0;
constexpr int kHen = 40;

// Draws one bird into the size x size square whose top-left corner is (x, y).
// species 1..13 (Mallard .. Snow Goose), sex 0 drake or 40 hen, pose 0..10
// (0..7 the flight ring: 0 crossing left, 2 coming at the hunter, 4 crossing
// right, 6 going away; 8 and 9 tumbling; 10 lying on its side), wingFrame
// 0..3 (up, level, down, level). The bird is drawn with its own dark outline
// and nothing else of the square is touched.
void DrawBird(cairo_t* cr, int species, int sex /*0 drake, 40 hen*/, int pose /*0..10*/,
              int wingFrame /*0..3*/, double x, double y, double size);

// A bagged bird hanging head up by the neck from the game sling, wings
// folded, in the w x h box at (x, y) (40 x 80 on the sling).
void DrawHangingBird(cairo_t* cr, int species, int sex, double x, double y, double w, double h);

// A bird standing side-on, facing left, as a field guide shows it (for the
// duck guide), filling the size x size square at (x, y).
void DrawStandingBird(cairo_t* cr, int species, int sex, double x, double y, double size);

// The species' name as the game writes it ("Mallard" .. "Snow Goose").
const char* SpeciesName(int species);

}  // namespace rw::art
