// SPDX-License-Identifier: GPL-3.0-or-later
// Colours and strokes every art drawing shares: the sheets, the raised gun
// and the help pages' pictures draw with the same few helpers.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace rw::art {

void SetColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
uint32_t MixColour(uint32_t a, uint32_t b, double t);
uint32_t ScaleColour(uint32_t c, double k);
// A vertical or slanted gradient from colour a at (x0, y0) to b at (x1, y1).
void Linear(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t a, uint32_t b);
// Strokes the current path dark and keeps the fill source that was set.
void Outline(cairo_t* cr, double w = 1.6);

}  // namespace rw::art
