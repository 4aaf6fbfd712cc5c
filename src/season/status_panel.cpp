// SPDX-License-Identifier: GPL-3.0-or-later
// The player status column of the laptop screen.
#include <string>

#include "season/calendar.h"
#include "season/season.h"
#include "text/bitmap_text.h"

namespace rw {
namespace {

// A member only a damaged season file can put out of range reads "Unknown".
const char* Pick(Integer v, std::initializer_list<const char*> names) {
  // Indexing an initializer_list has no bounds check, so both ends are tested first. With three
  // names, 0 to 2 pass, while -1 and 3 give "Unknown".
  if (v < 0 || v >= static_cast<Integer>(names.size())) return "Unknown";
  return names.begin()[v];
}

}  // namespace

const char* LocationName(Integer location) {
  return Pick(location, {"No Location", "Pass Shooting", "Field Hunting", "Pothole Hunting",
                         "Big Water Hunting"});
}
const char* WeatherName(Integer weather) {
  return Pick(weather, {"Clear", "Rain", "Snow"});
}
const char* GroundCoverName(Integer cover) {
  return Pick(cover, {"Dry", "Wet", "Snowy"});
}

// Draws label and value pairs down one column of picMain: a value sits 20 pixels under its label
// (the date 22), and the next label 30 or less below that.
void SetupPlayerText(FrmMain& w) {
  const SeasonRecord& s = w.Season;
  constexpr Integer kX = 255;
  auto line = [&](const std::string& text, Integer y) { DrawText(w, text, kX, y, w.picMain); };

  line("Name:", 70);
  line(NameText(s), 90);
  line("Location:", 120);
  line(LocationName(s.LocationType), 140);
  line("Date", 170);
  const char* month = MonthName(s.SeasonMonth);
  // An empty month name counts as unknown, so MonthName must not return null here. The day is
  // printed unchecked.
  line(std::string(*month ? month : "Unknown") + " " + std::to_string(s.SeasonDay), 190);
  line("Weather:", 220);
  line(WeatherName(s.Weather), 240);
  line("Ground cover:", 270);
  line(GroundCoverName(s.GroundCover), 290);
  line("Citations " + std::to_string(s.Citations), 320);
}

}  // namespace rw
