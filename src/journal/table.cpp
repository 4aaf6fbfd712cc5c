// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/table.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <tuple>

#include "journal/season_sums.h"

namespace rw::journal {
namespace {

// Pads to width by characters, not bytes, so names with accents line up.
std::string Pad(const std::string& s, size_t width, bool right = false) {
  size_t chars = 0;
  // UTF-8 continuation bytes have 10 as their top two bits. Skipping them counts a character once:
  // an accented e takes two bytes but adds 1.
  for (unsigned char ch : s) chars += (ch & 0xC0) != 0x80;
  // Text that fills or exceeds the width comes back whole, so a long name pushes the rest of its
  // row to the right instead of being cut.
  if (chars >= width) return s;
  const std::string fill(width - chars, ' ');
  return right ? fill + s : s + fill;
}

std::string N(int v, size_t width) {
  return Pad(std::to_string(v), width, true);
}

// Gives one decimal, so 7 shots for 2 birds read "3.5". With no birds down a dash stands in, which
// also avoids dividing by zero.
std::string Ratio(int shots, int birds) {
  if (birds == 0) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(shots) / birds);
  return buf;
}

}  // namespace

std::string SeasonTable(const Chapter& c, int chapterNumber, int chapterCount) {
  std::ostringstream out;
  out << "Hunting journal of " << (c.player.empty() ? "an unnamed hunter" : c.player) << ", season "
      << chapterNumber << " of " << chapterCount;
  // Keeps the first ten characters, the length of a YYYY-MM-DD date; shorter text is printed
  // whole.
  if (!c.started.empty()) out << " (begun " << c.started.substr(0, 10) << ")";
  out << "\n\n";
  if (c.outings.empty()) out << "No outings yet.\n";

  if (!c.outings.empty()) {
    out << Pad("Date", 12) << " " << Pad("Hunting", 18) << " " << Pad("Blind", 5) << " "
        << Pad("Gun", 22) << " " << Pad("Weather", 12) << " " << Pad("Shots", 5, true) << " "
        << Pad("Down", 4, true) << " " << Pad("Bagged", 6, true) << " " << Pad("Left", 4, true)
        << "  Warden\n";
    for (const Outing& o : c.outings) {
      const std::string place = o.arcade ? "Arcade" : o.locationName;
      // A dash marks an outing without a numbered blind: the arcade, or blind 0.
      const std::string blind = o.arcade || o.blind == 0 ? "-" : std::to_string(o.blind);
      out << Pad(o.date, 12) << " " << Pad(place, 18) << " " << Pad(blind, 5) << " "
          << Pad(o.gunName, 22) << " " << Pad(o.weatherName + ", " + o.coverName, 12) << " "
          << N(static_cast<int>(o.shots.size()), 5) << " " << N(static_cast<int>(o.down.size()), 4)
          << " " << N(TotalOf(o.retrieved), 6) << " " << N(TotalOf(o.left), 4)
          << (o.citation ? "  cited" : "") << "\n";
    }
  }

  // An empty map drops its whole section below, heading included.
  const SeasonSums sums = SumSeason(c);
  if (!sums.bySpecies.empty()) {
    out << "\n"
        << Pad("Species", 14) << " " << Pad("Sex", 5) << " " << Pad("Down", 4, true) << " "
        << Pad("Bagged", 6, true) << " " << Pad("Left", 4, true) << "\n";
    SpeciesSums total;
    // The map's order sets the rows: by species number, then drake before hen, since false sorts
    // before true.
    for (const auto& [key, s] : sums.bySpecies) {
      out << Pad(s.name, 14) << " " << Pad(key.second ? "hen" : "drake", 5) << " " << N(s.down, 4)
          << " " << N(s.retrieved, 6) << " " << N(s.left, 4) << "\n";
      total.down += s.down;
      total.retrieved += s.retrieved;
      total.left += s.left;
    }
    // 20 spans the Species and Sex columns with the space between them (14 + 1 + 5), so the totals
    // land under their own columns.
    out << Pad("All birds", 20) << " " << N(total.down, 4) << " " << N(total.retrieved, 6) << " "
        << N(total.left, 4) << "\n";
  }

  if (!sums.byGun.empty()) {
    out << "\n"
        << Pad("Gun", 22) << " " << Pad("Shots", 5, true) << " " << Pad("Down", 4, true) << " "
        << Pad("Shots per bird", 14, true) << "\n";
    for (const auto& [gun, g] : sums.byGun)
      out << Pad(g.name, 22) << " " << N(g.shots, 5) << " " << N(g.down, 4) << " "
          << Pad(Ratio(g.shots, g.down), 14, true) << "\n";
  }

  // Set at the first citation, so the heading is printed once, and not at all in a season without
  // one.
  bool anyCitation = false;
  for (const Outing& o : c.outings) {
    if (!o.citation) continue;
    if (!anyCitation) out << "\nCitations\n";
    anyCitation = true;
    out << "  " << o.date << ": " << o.citation->why << ". " << o.citation->detail << ". "
        << o.citation->total << (o.citation->total == 1 ? " citation" : " citations")
        << " this season.\n";
  }
  for (const Suspension& s : c.suspensions)
    out << "\nLicence suspended on " << s.date << " after " << s.citations << " citations.\n";
  return out.str();
}

}  // namespace rw::journal
