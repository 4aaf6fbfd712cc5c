// SPDX-License-Identifier: GPL-3.0-or-later
// The one laptop frame shared by the season menu, options, help pages, web
// links, name entry, duck guide and the blind maps.
#pragma once

#include <string>

#include "canvas.h"

namespace screens {

// The display inside the lid.
constexpr double kScreenX = 92, kScreenY = 36, kScreenW = 444, kScreenH = 356;

// Desk, lid, display background and keyboard base. title goes in the
// display's thin title bar.
void LaptopFrame(cairo_t* cr, const std::string& title, uint32_t seed);

// The laptop's own buttons (drawn on the display or the base).
void LaptopButton(cairo_t* cr, double x, double y, double w, double h, const std::string& label);

// A light inset area on the display (text the game lays over it, pictures).
void DisplayPanel(cairo_t* cr, double x, double y, double w, double h, bool dark);

// The base's "Close Laptop" key plate and the display's back button, at the
// hotspot rectangles the laptop screens share.
void CloseLaptopKey(cairo_t* cr, double x, double y, double w, double h);

}  // namespace screens
