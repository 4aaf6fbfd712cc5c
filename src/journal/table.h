// SPDX-License-Identifier: GPL-3.0-or-later
// The season as a table for the terminal: one line per outing, the totals
// by species and sex, shots per bird by gun, and the citations.
#pragma once

#include <string>

#include "journal/reader.h"

namespace rw::journal {

// chapterNumber counts from 1, of chapterCount chapters in the journal.
std::string SeasonTable(const Chapter& c, int chapterNumber, int chapterCount);

}  // namespace rw::journal
