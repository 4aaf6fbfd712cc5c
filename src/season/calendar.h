// SPDX-License-Identifier: GPL-3.0-or-later
// The month calendar of the laptop screen.
#pragma once

#include "state/game_state.h"

namespace rw {

// The calendar marker's cell for a day of the season (month 0 October .. 3
// January). False for the days without a cell (October 1 to 3, and anything
// outside the season), which leave the marker where it is.
bool CalendarCell(Integer month, Integer day, Integer& x, Integer& y);

// The month's name, empty for a value outside 0..3.
const char* MonthName(Integer month);

}  // namespace rw
