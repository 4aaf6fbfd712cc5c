// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/outing.h"

#include <ctime>
#include <map>
#include <tuple>

#include "journal/appender.h"
#include "journal/record.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/safe_file.h"
#include "rules/violation.h"
#include "season/calendar.h"
#include "season/season.h"
#include "season/season_file.h"
#include "tables/guns.h"

namespace rw {
namespace {

// Gathers one outing's figures in a single static tally and turns them into journal text when the
// outing ends. The start call resets the tally and sets running; the calls, shots, hits and birds
// reported afterwards are added while running is true; the end call clears it, fills in names,
// place and citation from the form, and appends the result. A shot must be reported before its
// hits, since a hit goes to the last shot held. The season line takes a shorter way to the file
// and leaves the tally alone.
struct Tally {
  bool running = false;
  journal::Outing outing;
  Integer citationsAtStart = 0;
};

Tally& Current() {
  static Tally t;
  return t;
}

// The game's single-byte text (Latin-1) as UTF-8, without the blanks and
// NULs that pad the fixed-length name.
std::string Utf8(const std::string& text) {
  std::string s = text;
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  std::string out;
  // Read as unsigned: where char is signed, a byte from 0x80 up would be negative and pass for
  // plain ASCII.
  for (unsigned char ch : s) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else {
      // Two bytes carry the eight bits: 0xE9 becomes 0xC3 (top two bits) and 0xA9 (low six bits).
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

// The real local time of a game clock reading. The clock counts seconds
// from the midnight of the day the program started; that midnight is found
// once from the system's time.
std::string RealTime(double clock) {
  // Worked out from the first reading passed in and then kept, so later readings share one base:
  // 90000 gives the following day, about 01:00.
  static const std::time_t midnight = [clock] {
    std::time_t start = std::time(nullptr) - static_cast<std::time_t>(clock);
    std::tm t{};
    localtime_r(&start, &t);
    t.tm_hour = t.tm_min = t.tm_sec = 0;
    // Lets mktime decide whether summer time held at midnight instead of keeping the flag of the
    // hour just read.
    t.tm_isdst = -1;
    return std::mktime(&t);
  }();
  const std::time_t at = midnight + static_cast<std::time_t>(clock);
  std::tm t{};
  localtime_r(&at, &t);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &t);
  return buf;
}

std::string SeasonDate(const SeasonRecord& s) {
  const char* month = MonthName(s.SeasonMonth);
  return std::string(*month ? month : "Unknown") + " " + std::to_string(s.SeasonDay);
}

void Append(const std::string& lines) {
  std::string error;
  const std::string path = JournalPath();
  // Told once a run, as a failed save is: the game goes on without its
  // journal.
  if (!journal::AppendLines(path, lines, error)) ReportWriteFailure("hunting journal", path, error);
}

// The map's order makes the list: by species, drakes before hens. A species outside the name table
// keeps its number and gets an empty name.
std::vector<journal::BirdCount> Counts(const FrmMain& w,
                                       const std::map<std::pair<int, bool>, int>& n) {
  std::vector<journal::BirdCount> out;
  for (const auto& [key, count] : n) {
    const int sp = key.first;
    const std::string name =
        sp >= 0 && sp < static_cast<int>(w.SpeciesNames.size()) ? w.SpeciesNames[sp] : "";
    out.push_back({sp, name, key.second, count});
  }
  return out;
}

}  // namespace

std::string JournalPath() {
  return SeasonFolder() + "/" + journal::kJournalFileName;
}

void JournalOutingStart(const FrmMain& w, bool arcade) {
  Tally& t = Current();
  // A fresh tally drops whatever an earlier outing left, even one that was never ended.
  t = Tally{};
  t.running = true;
  // The end call compares against this to tell a new citation from older ones.
  t.citationsAtStart = w.Season.Citations;
  t.outing.arcade = arcade;
  t.outing.start = RealTime(Clock());
}

void JournalCall(int call) {
  Tally& t = Current();
  // Calls 1 to 4 land in slots 0 to 3; another number is dropped.
  if (t.running && call >= 1 && call <= 4) ++t.outing.calls[call - 1];
}

void JournalShot(const FrmMain& w) {
  Tally& t = Current();
  if (!t.running) return;
  // Passing birds are all shot at their full size.
  const bool pass = t.outing.arcade || w.Season.LocationType == kLocationPass;
  t.outing.shots.push_back({pass ? 40 : w.FlockScale, 0});
}

void JournalHit() {
  Tally& t = Current();
  // One shot may gather several hits; a hit before the first shot is ignored.
  if (t.running && !t.outing.shots.empty()) ++t.outing.shots.back().hits;
}

void JournalBirdDown(const DuckRecord& d) {
  Tally& t = Current();
  if (!t.running) return;
  // The name stays empty until the end call looks it up. A Sex of 40 is a hen.
  t.outing.down.push_back(
      {d.Species, "", d.Sex == 40, static_cast<int>(d.X), static_cast<int>(d.Y)});
}

void JournalBirdBagged(const DuckRecord& d) {
  Tally& t = Current();
  if (!t.running) return;
  // One entry of count 1 per bird; the end call merges them by species and sex.
  t.outing.retrieved.push_back({d.Species, "", d.Sex == 40, 1});
}

void JournalOutingEnd(const FrmMain& w) {
  Tally& t = Current();
  if (!t.running) return;
  // Cleared first, so a second end call writes nothing.
  t.running = false;
  journal::Outing& o = t.outing;
  const SeasonRecord& s = w.Season;
  o.player = Utf8(NameText(s));
  o.month = s.SeasonMonth;
  o.day = s.SeasonDay;
  o.date = SeasonDate(s);
  o.weather = s.Weather;
  o.weatherName = WeatherName(s.Weather);
  o.cover = s.GroundCover;
  o.coverName = GroundCoverName(s.GroundCover);
  o.wind = s.WindDirection;
  o.location = o.arcade ? static_cast<int>(kLocationPass) : s.LocationType;
  o.locationName = o.arcade ? "Arcade" : LocationName(s.LocationType);
  o.blind = o.arcade ? 0 : s.Blind;
  o.gun = s.GunType;
  o.gunName = guns::DisplayName(s.GunType);
  o.decoys = o.arcade ? 0 : w.DecoyCount;
  o.attraction = o.arcade ? 0 : w.DecoyAttraction;
  for (journal::BirdDown& d : o.down)
    if (d.species >= 0 && d.species < static_cast<int>(w.SpeciesNames.size()))
      d.name = w.SpeciesNames[d.species];
  // Two drakes and a hen of species 3 become two entries, counts 2 and 1. Ducks and GameBag are
  // matched by index.
  std::map<std::pair<int, bool>, int> bagged, left;
  for (const journal::BirdCount& b : o.retrieved) bagged[{b.species, b.hen}] += b.count;
  // Left behind as the warden counts them: down and never brought in.
  for (size_t i = 0; i < w.Ducks.size(); ++i)
    if (w.GameBag[i].InBag != kTrue && w.Ducks[i].State == kBirdDown)
      ++left[{w.Ducks[i].Species, w.Ducks[i].Sex == 40}];
  o.retrieved = Counts(w, bagged);
  o.left = Counts(w, left);
  const bool cited = !o.arcade && s.Citations > t.citationsAtStart;
  if (cited) {
    // The warden's own words from the citation screen.
    const auto lines = CitationLines(w);
    journal::Citation c;
    // Entry 3 is passed over; at least six entries are needed.
    c.why = lines[0].second + " " + lines[1].second + " " + lines[2].second;
    c.detail = lines[4].second + " " + lines[5].second;
    c.total = s.Citations;
    o.citation = c;
  }
  o.end = RealTime(Clock());
  // Both lines go out in one append. Without a new citation, a total already at 3 adds no second
  // suspended line.
  std::string text = journal::OutingLine(o);
  if (cited && s.Citations >= 3)
    text += "\n" + journal::SuspensionLine({o.player, o.date, s.Citations, o.end});
  Append(text);
}

void JournalNewSeason(const FrmMain& w) {
  Append(journal::SeasonLine({Utf8(NameText(w.Season)), RealTime(Clock())}));
}

}  // namespace rw
