// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/reader.h"

#include <fstream>
#include <sstream>

namespace rw::journal {

// Turns journal text into chapters in one pass: ParseLine reads a line, a season entry opens a
// chapter, and outings and suspensions join the latest one. The file reader loads everything and
// hands it to this same function. Blank lines count in the numbering but not as damage.
Journal ReadJournalText(const std::string& text, const std::function<void(int line)>& warn) {
  Journal j;
  auto current = [&]() -> Chapter& {
    if (j.chapters.empty()) j.chapters.emplace_back();
    return j.chapters.back();
  };
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of a CRLF ending in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    auto entry = ParseLine(line);
    if (!entry) {
      ++j.damagedLines;
      if (warn) warn(number);
      continue;
    }
    if (entry->kind == "season") {
      Chapter c;
      c.player = entry->season.player;
      c.started = entry->season.start;
      j.chapters.push_back(std::move(c));
    } else if (entry->kind == "outing") {
      Chapter& c = current();
      if (c.player.empty()) c.player = entry->outing.player;
      c.outings.push_back(std::move(entry->outing));
    } else {
      current().suspensions.push_back(std::move(entry->suspension));
    }
  }
  return j;
}

std::optional<Journal> ReadJournalFile(const std::string& path,
                                       const std::function<void(int line)>& warn) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  // An empty file sets the fail state on s, not on in, and so gives a journal without chapters.
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ReadJournalText(s.str(), warn);
}

}  // namespace rw::journal
