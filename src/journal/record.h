// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting journal's record: one JSON object per line of journal.jsonl.
// An outing line tells one outing from the blind to the truck (or one arcade
// round); a season line opens a new chapter; a suspended line marks the
// licence taken away. Every name is written beside its number, so the file
// reads on its own, without the game's tables.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rw::journal {

inline constexpr const char* kJournalFileName = "journal.jsonl";

struct BirdDown {
  int species = 0;
  std::string name;
  bool hen = false;
  int x = 0, y = 0;  // where it lay, in the landscape (2400 x 800)
};

struct BirdCount {
  int species = 0;
  std::string name;
  bool hen = false;
  int count = 0;
};

struct Shot {
  int scale = 0;  // the flock's distance when fired: 2 far .. 40 close
  int hits = 0;
};

struct Citation {
  std::string why;     // the warden's words ("You are cited for failure to ...")
  std::string detail;  // "You left behind 1 duck", "Shooting more than 4 Canada Geese"
  int total = 0;       // the season's citations after this one
};

struct Outing {
  bool arcade = false;
  std::string player;
  int month = 0, day = 0;  // 0 October .. 3 January
  std::string date;        // "October 10"
  int weather = 0, cover = 0, wind = 0;
  std::string weatherName, coverName;
  int location = 0, blind = 0;
  std::string locationName;
  int gun = 0;
  std::string gunName;
  int decoys = 0, attraction = 0;
  std::array<int, 4> calls{};  // the four calls, by number 1..4
  std::vector<Shot> shots;
  std::vector<BirdDown> down;
  std::vector<BirdCount> retrieved, left;
  std::optional<Citation> citation;
  std::string start, end;  // real local time, "2026-12-25T12:00:06"
};

struct SeasonStart {
  std::string player;
  std::string start;
};

struct Suspension {
  std::string player;
  std::string date;
  int citations = 0;
  std::string when;
};

// One line of the journal, without its newline.
std::string OutingLine(const Outing& o);
std::string SeasonLine(const SeasonStart& s);
std::string SuspensionLine(const Suspension& s);

// One line read back. Kind is "outing", "season" or "suspended"; nothing
// when the line is not one of them (cut, junk, or a kind this game does not
// know).
struct Entry {
  std::string kind;
  Outing outing;
  SeasonStart season;
  Suspension suspension;
};
std::optional<Entry> ParseLine(const std::string& line);

// Counting helpers shared by the table and the page.
int TotalOf(const std::vector<BirdCount>& counts);
int HitsOf(const Outing& o);

}  // namespace rw::journal
