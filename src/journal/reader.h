// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the journal back, chapter by chapter: a season line opens a new
// chapter; lines before the first one belong to a first chapter of their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "journal/record.h"

namespace rw::journal {

struct Chapter {
  std::string player;  // from the season line, else from its first outing
  std::string started;
  std::vector<Outing> outings;
  std::vector<Suspension> suspensions;
};

struct Journal {
  std::vector<Chapter> chapters;
  int damagedLines = 0;
};

// Reads the journal text. Each damaged line (cut short, junk) is skipped and
// warn is told of it once, with its line number (from 1).
Journal ReadJournalText(const std::string& text,
                        const std::function<void(int line)>& warn = nullptr);
// The same from a file; nothing when the file cannot be read.
std::optional<Journal> ReadJournalFile(const std::string& path,
                                       const std::function<void(int line)>& warn = nullptr);

}  // namespace rw::journal
