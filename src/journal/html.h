// SPDX-License-Identifier: GPL-3.0-or-later
// The season as one self-contained page: inline SVG charts drawn here, no
// scripts, nothing fetched. One chart per section: the bag day by day, the
// calendar, the hit rate by gun and by flock distance, where the birds fell.
#pragma once

#include <string>

#include "journal/reader.h"

namespace rw::journal {

std::string SeasonPage(const Chapter& c, int chapterNumber, int chapterCount);

// The colour a species is drawn in on the page, "#RRGGBB": each drake's most
// telling colour in the game's own bird pictures.
std::string SpeciesColour(int species);

}  // namespace rw::journal
