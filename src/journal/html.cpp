// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/html.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "journal/season_sums.h"

namespace rw::journal {
namespace {

// Turns one chapter of the journal into a single web page with its charts drawn as inline SVG.
// SeasonPage is the way in: it sums the chapter, folds its outings into days and joins the strings
// the chart functions return. The bag chart and the calendar share the same days, which leave out
// arcade outings, while the hit rates by distance and the fall map read the outings themselves.
// Text taken from the journal passes through Esc before it enters the markup.
std::string Esc(const std::string& s) {
  std::string out;
  // Each input character is looked at once, so the ampersand of an entity just written is not
  // escaped again. The bytes of a multi-byte UTF-8 character match no case and pass through
  // unchanged.
  for (char ch : s) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// One decimal is enough for SVG coordinates and keeps the page short.
std::string F(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Adding half of whole before the integer division rounds to the nearest percent: 2 of 3 gives
// (200 + 1) / 3 = 67, where plain division would give 66. With nothing to divide by, the result is
// a dash.
std::string Percent(int part, int whole) {
  if (whole == 0) return "-";
  return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

// Indexed by the journal's month number, which counts from the start of the season: 0 is October
// and 3 is January. kMonthDays goes by the same index.
const char* const kMonths[4] = {"October", "November", "December", "January"};
// The season runs from October to January 16.
constexpr int kMonthDays[4] = {31, 30, 31, 16};

// Ground cover as the landscapes show it: dry straw, wet slate, snow.
const char* CoverColour(int cover) {
  switch (cover) {
    case 1:
      return "#9fb2bd";
    case 2:
      return "#f4f4f8";
    default:
      return "#e8d9a8";
  }
}

// One day of the season: its season outings' bag and its weather.
struct Day {
  // month is an index into kMonths, not a calendar month.
  int month = 0, day = 0;
  std::string date;
  int weather = 0, cover = 0;
  std::map<int, int> bag;  // species -> birds brought in
  int total = 0;
  int outings = 0;
};

// Folds the outings into one entry per day hunted. The map's key of month and day puts the result
// in season order, whatever the order of the outings, because January is month 3 and so sorts
// after December.
std::vector<Day> Days(const Chapter& c) {
  std::map<std::pair<int, int>, Day> days;
  for (const Outing& o : c.outings) {
    if (o.arcade) continue;
    Day& d = days[{o.month, o.day}];
    d.month = o.month;
    d.day = o.day;
    d.date = o.date;
    // With several outings on one day, the weather and cover of the last one stand for the day,
    // while the birds and outings add up.
    d.weather = o.weather;
    d.cover = o.cover;
    ++d.outings;
    for (const BirdCount& b : o.retrieved) {
      d.bag[b.species] += b.count;
      d.total += b.count;
    }
  }
  std::vector<Day> out;
  // The days can be moved out because the map is dropped right after; the key is not needed, as
  // each day holds its own month and day.
  for (auto& [key, d] : days) out.push_back(std::move(d));
  return out;
}

// The set gives the order by species number. A species without a name is shown as a question mark.
std::string Legend(const std::set<int>& species, const std::map<int, std::string>& names) {
  std::ostringstream s;
  s << "<p class=\"legend\">";
  for (int sp : species) {
    auto it = names.find(sp);
    s << "<span><svg width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\" fill=\""
      << SpeciesColour(sp) << "\" stroke=\"#444\" stroke-width=\"1\"/></svg> "
      << Esc(it == names.end() ? "?" : it->second) << "</span> ";
  }
  s << "</p>";
  return s.str();
}

// Draws one stacked bar per day hunted, with a segment for each species. Days without an outing
// leave no gap, so neighbouring bars need not be neighbouring dates.
std::string BagChart(const std::vector<Day>& days) {
  std::ostringstream s;
  // Starts at 1, not 0, because the scale and the bar heights are divided by it; a season without
  // a bird still gets a valid chart.
  int most = 1;
  for (const Day& d : days) most = std::max(most, d.total);
  const int barW = 36, gap = 12, left = 40, top = 10, h = 200;
  // Each day takes 48 pixels: 6 days need 40 + 288 + 10 = 338. The minimum of 300 leaves room for
  // the message of an empty season.
  const int width = std::max(300, left + static_cast<int>(days.size()) * (barW + gap) + 10);
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
    << top + h + 60 << "\" role=\"img\" aria-label=\"Bag per day\">";
  // The scale: a line at every whole bird when few, else at every fifth.
  const int step = most <= 10 ? 1 : 5;
  // With a best day of 12 the lines stand at 0, 5 and 10; the top of the chart is still 12, so the
  // highest line need not touch it.
  for (int v = 0; v <= most; v += step) {
    const double y = top + h - static_cast<double>(v) * h / most;
    s << "<line x1=\"" << left << "\" x2=\"" << width - 5 << "\" y1=\"" << F(y) << "\" y2=\""
      << F(y) << "\" stroke=\"#d8cfb8\"/><text x=\"" << left - 6 << "\" y=\"" << F(y + 4)
      << "\" text-anchor=\"end\">" << v << "</text>";
  }
  int x = left + gap;
  for (const Day& d : days) {
    // SVG's y grows downward, so the stack starts at the base line and each segment first moves y
    // up by its own height. With a best day of 10, a segment of 3 birds is 60 pixels high.
    double y = top + h;
    for (const auto& [sp, n] : d.bag) {
      const double bh = static_cast<double>(n) * h / most;
      y -= bh;
      s << "<rect x=\"" << x << "\" y=\"" << F(y) << "\" width=\"" << barW << "\" height=\""
        << F(bh) << "\" fill=\"" << SpeciesColour(sp) << "\" stroke=\"#444\" stroke-width=\"0.5\">"
        << "<title>" << Esc(d.date) << ": " << n << "</title></rect>";
    }
    s << "<text x=\"" << x + barW / 2 << "\" y=\"" << top + h + 14 << "\" text-anchor=\"middle\">"
      << d.day << "</text>";
    // The mask keeps the index within the four names whatever month the journal holds.
    s << "<text x=\"" << x + barW / 2 << "\" y=\"" << top + h + 28
      << "\" text-anchor=\"middle\" class=\"small\">" << Esc(kMonths[d.month & 3]).substr(0, 3)
      << "</text>";
    x += barW + gap;
  }
  if (days.empty())
    s << "<text x=\"" << left + 10 << "\" y=\"" << top + h / 2 << "\">No days hunted yet</text>";
  s << "</svg>";
  return s.str();
}

// A small picture of the day's weather in a cell at (x, y).
std::string WeatherGlyph(int weather, int x, int y) {
  std::ostringstream s;
  switch (weather) {
    case 1:  // rain
      s << "<g stroke=\"#3a5f8a\" stroke-width=\"1.5\">";
      for (int i = 0; i < 3; ++i)
        s << "<line x1=\"" << x + 4 + i * 5 << "\" y1=\"" << y << "\" x2=\"" << x + 1 + i * 5
          << "\" y2=\"" << y + 8 << "\"/>";
      s << "</g>";
      break;
    case 2:  // snow
      s << "<g stroke=\"#6a7f99\" stroke-width=\"1.2\"><line x1=\"" << x + 2 << "\" y1=\"" << y + 4
        << "\" x2=\"" << x + 14 << "\" y2=\"" << y + 4 << "\"/><line x1=\"" << x + 8 << "\" y1=\""
        << y - 2 << "\" x2=\"" << x + 8 << "\" y2=\"" << y + 10 << "\"/><line x1=\"" << x + 4
        << "\" y1=\"" << y << "\" x2=\"" << x + 12 << "\" y2=\"" << y + 8 << "\"/><line x1=\""
        << x + 12 << "\" y1=\"" << y << "\" x2=\"" << x + 4 << "\" y2=\"" << y + 8 << "\"/></g>";
      break;
    default:  // clear
      s << "<circle cx=\"" << x + 8 << "\" cy=\"" << y + 4 << "\" r=\"4.5\" fill=\"#e8b530\"/>";
  }
  return s.str();
}

// Draws the four months side by side, a cell for each day of the season. The rows of seven count
// from the first of the month and do not follow weekdays. Cells are drawn from kMonthDays, so an
// entry dated outside it does not appear.
std::string CalendarChart(const std::vector<Day>& days) {
  std::map<std::pair<int, int>, const Day*> byDate;
  // The map points into days, which must stay unchanged until the chart is done.
  for (const Day& d : days) byDate[{d.month, d.day}] = &d;
  // Five rows hold the longest month: day 31 falls in row (31 - 1) / 7 = 4, counted from 0.
  const int cell = 34, monthW = 7 * cell + 20, top = 24;
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << 4 * monthW << "\" height=\""
    << top + 5 * cell + 10 << "\" role=\"img\" aria-label=\"The season's calendar\">";
  for (int m = 0; m < 4; ++m) {
    const int ox = m * monthW;
    s << "<text x=\"" << ox + 2 << "\" y=\"16\" class=\"month\">" << kMonths[m] << "</text>";
    for (int day = 1; day <= kMonthDays[m]; ++day) {
      // Day 9, for example, lands in column 1 of row 1, just below day 2.
      const int col = (day - 1) % 7, row = (day - 1) / 7;
      const int x = ox + col * cell, y = top + row * cell;
      auto it = byDate.find({m, day});
      const Day* d = it == byDate.end() ? nullptr : it->second;
      s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << cell - 2 << "\" height=\""
        << cell - 2 << "\" rx=\"3\" fill=\"" << (d ? CoverColour(d->cover) : "#faf6ec")
        << "\" stroke=\"" << (d ? "#6b4a2b" : "#e0d8c4") << "\"/>";
      s << "<text x=\"" << x + 3 << "\" y=\"" << y + 11 << "\" class=\"small\">" << day
        << "</text>";
      if (d) {
        s << WeatherGlyph(d->weather, x + 20, y + 4);
        s << "<text x=\"" << x + cell / 2 - 1 << "\" y=\"" << y + cell - 7
          << "\" text-anchor=\"middle\" class=\"bag\">" << d->total << "</text>";
      }
    }
  }
  s << "</svg>";
  return s.str();
}

// Flock distance in bands of the flock's size on screen (2 far .. 40 close):
// below 22 the shot cannot reach.
struct Band {
  const char* name;
  int from, to;
};
// Both ends are inclusive and the bands neither overlap nor leave a gap between them: scale 28 is
// long, 29 is middle. A scale above 40 falls in no band and is left out of that panel.
constexpr Band kBands[] = {
    {"out of range", 0, 21}, {"long", 22, 28}, {"middle", 29, 34}, {"close", 35, 40}};

// Draws two panels of bars in one picture. The figures by gun come ready from the sums; those by
// distance are counted here from each shot, arcade outings included.
std::string HitRateChart(const Chapter& c, const SeasonSums& sums) {
  struct Bar {
    std::string label;
    int shots = 0, hits = 0;
  };
  std::vector<Bar> guns, bands;
  for (const auto& [gun, g] : sums.byGun) guns.push_back({g.name, g.shots, g.hits});
  for (const Band& b : kBands) bands.push_back({b.name, 0, 0});
  for (const Outing& o : c.outings)
    for (const Shot& shot : o.shots)
      for (size_t i = 0; i < bands.size(); ++i)
        if (shot.scale >= kBands[i].from && shot.scale <= kBands[i].to) {
          ++bands[i].shots;
          // Adds 1 for a shot that hit, however many birds it brought down, so a band's hits
          // cannot exceed its shots.
          bands[i].hits += shot.hits > 0;
        }
  const int gunBarW = 140, bandBarW = 90, gap = 16, h = 160, top = 30, panelGap = 50;
  // An empty list of guns still keeps the width of one bar, so the title of the left panel does
  // not run into the right one.
  const int gunsW = std::max(1, static_cast<int>(guns.size())) * (gunBarW + gap);
  const int bandsW = static_cast<int>(bands.size()) * (bandBarW + gap);
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << gunsW + bandsW + panelGap + 20
    << "\" height=\"" << top + h + 50 << "\" role=\"img\" aria-label=\"Hit rate\">";
  // Shared by both panels, so they keep the same base line and scale; ox is the panel's left edge.
  // Each bar carries its percentage above it and its label and number of shots below.
  auto panel = [&](const std::vector<Bar>& bars, int ox, int barW, const char* title,
                   const char* fill) {
    s << "<text x=\"" << ox << "\" y=\"16\" class=\"month\">" << title << "</text>";
    s << "<line x1=\"" << ox << "\" x2=\"" << ox + static_cast<int>(bars.size()) * (barW + gap)
      << "\" y1=\"" << top + h << "\" y2=\"" << top + h << "\" stroke=\"#6b4a2b\"/>";
    int x = ox;
    for (const Bar& b : bars) {
      // The share of shots that brought a bird down.
      const double rate = b.shots ? std::min(1.0, static_cast<double>(b.hits) / b.shots) : 0;
      const double bh = rate * h;
      s << "<rect x=\"" << x << "\" y=\"" << F(top + h - bh) << "\" width=\"" << barW
        << "\" height=\"" << F(bh) << "\" fill=\"" << fill << "\"/>";
      s << "<text x=\"" << x + barW / 2 << "\" y=\"" << F(top + h - bh - 5)
        << "\" text-anchor=\"middle\">" << Percent(b.hits, b.shots) << "</text>";
      s << "<text x=\"" << x + barW / 2 << "\" y=\"" << top + h + 15
        << "\" text-anchor=\"middle\" class=\"small\">" << Esc(b.label) << "</text>";
      s << "<text x=\"" << x + barW / 2 << "\" y=\"" << top + h + 29
        << "\" text-anchor=\"middle\" class=\"small\">" << b.shots
        << (b.shots == 1 ? " shot" : " shots") << "</text>";
      x += barW + gap;
    }
  };
  panel(guns, 0, gunBarW, "By gun", "#6e7b3a");
  panel(bands, gunsW + panelGap, bandBarW, "By flock distance", "#4a6a7a");
  s << "</svg>";
  return s.str();
}

// The lower part of a blind's landscape (2400 x 800), where the birds come
// down, at a quarter of its size, with a dot where each bird lay: drakes
// filled, hens ringed.
constexpr int kMapTop = 480, kHorizon = 640;

// Draws one strip for each blind where a bird came down, with the birds of all its outings
// together. Arcade outings share the key 0, 0 and so make a single strip, whatever place they were
// played at.
std::string FallMapChart(const Chapter& c) {
  std::map<std::pair<int, int>, std::pair<std::string, std::vector<BirdDown>>> blinds;
  for (const Outing& o : c.outings) {
    if (o.down.empty()) continue;
    auto& entry = blinds[{o.arcade ? 0 : o.location, o.arcade ? 0 : o.blind}];
    entry.first =
        o.arcade ? std::string("Arcade") : o.locationName + ", blind " + std::to_string(o.blind);
    entry.second.insert(entry.second.end(), o.down.begin(), o.down.end());
  }
  // A strip is 600 by 80 pixels, and with its title and gap it takes 114.
  const int w = 2400 / 4, h = (800 - kMapTop) / 4, titleH = 20, gap = 14;
  // At least one row, so the message for no birds has room to show.
  const int rows = std::max(1, static_cast<int>(blinds.size()));
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w + 2 << "\" height=\""
    << rows * (h + titleH + gap) << "\" role=\"img\" aria-label=\"Where the birds fell\">";
  // The strips refer to these two gradients by id, so they are defined once, and no other element
  // on the page may use the ids sky and marsh.
  s << "<defs><linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#9cb8d0\"/><stop offset=\"1\" stop-color=\"#e8e0c8\"/>"
       "</linearGradient><linearGradient id=\"marsh\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
       "<stop offset=\"0\" stop-color=\"#6e7b3a\"/><stop offset=\"0.35\" stop-color=\"#c8a860\"/>"
       "<stop offset=\"1\" stop-color=\"#a08448\"/></linearGradient></defs>";
  int y = 0;
  for (const auto& [key, entry] : blinds) {
    s << "<text x=\"1\" y=\"" << y + 14 << "\" class=\"month\">" << Esc(entry.first) << "</text>";
    const int oy = y + titleH;
    const int horizon = (kHorizon - kMapTop) / 4;
    // Sky above the horizon, marsh below, as the blinds' landscapes lie.
    s << "<rect x=\"1\" y=\"" << oy << "\" width=\"" << w << "\" height=\"" << horizon
      << "\" fill=\"url(#sky)\"/>";
    s << "<rect x=\"1\" y=\"" << oy + horizon << "\" width=\"" << w << "\" height=\"" << h - horizon
      << "\" fill=\"url(#marsh)\"/>";
    s << "<rect x=\"1\" y=\"" << oy << "\" width=\"" << w << "\" height=\"" << h
      << "\" fill=\"none\" stroke=\"#6b4a2b\"/>";
    for (const BirdDown& d : entry.second) {
      // Clamped first, so a bird that fell outside the landscape is drawn on the edge of its
      // strip. A bird at x 1200, y 640 lands at 301, in the middle, and 40 below the strip's top,
      // right on the horizon. The added 1 matches the frame's left edge.
      const double cx = 1 + std::clamp(d.x, 0, 2400) / 4.0;
      const double cy = oy + (std::clamp(d.y, kMapTop, 800) - kMapTop) / 4.0;
      s << "<circle cx=\"" << F(cx) << "\" cy=\"" << F(cy) << "\" r=\"5\" fill=\""
        << (d.hen ? "none" : SpeciesColour(d.species)) << "\" stroke=\""
        << (d.hen ? SpeciesColour(d.species) : std::string("#222")) << "\" stroke-width=\""
        << (d.hen ? "2.5" : "1") << "\"><title>" << Esc(d.name) << (d.hen ? " hen" : " drake")
        << "</title></circle>";
    }
    y += h + titleH + gap;
  }
  if (blinds.empty()) s << "<text x=\"10\" y=\"40\">No birds down yet</text>";
  s << "</svg>";
  return s.str();
}

// The class names here are the ones the chart functions write into their text elements; renaming
// one means changing both.
const char kStyle[] =
    "body{font-family:'DejaVu Sans',sans-serif;background:#f6f1e3;color:#3b2a18;margin:24px;}"
    "h1{font-size:22px;margin:0 0 4px;}h2{font-size:17px;margin:28px 0 8px;color:#6b4a2b;}"
    "section{background:#fffdf6;border:1px solid #d8cfb8;border-radius:6px;padding:10px 16px;"
    "margin-bottom:16px;overflow-x:auto;}"
    "p.sub{margin:0;color:#6e5a40;}.legend span{margin-right:12px;white-space:nowrap;}"
    "svg text{font-family:'DejaVu Sans',sans-serif;font-size:12px;fill:#3b2a18;}"
    "svg text.small{font-size:10px;}svg text.month{font-size:13px;font-weight:bold;}"
    "svg text.bag{font-size:14px;font-weight:bold;}";

}  // namespace

// Entry 0 is the grey for a species number outside 1 to 13, so the others can be indexed by the
// number itself. The strings go into attributes unescaped and must stay plain colour values.
std::string SpeciesColour(int species) {
  static const char* const kColours[14] = {
      "#888888",
      "#1e5e34",  // mallard: the green head
      "#3c2e22",  // black duck: the sooty body
      "#8c7c68",  // gadwall: the brown-grey head
      "#b8806c",  // wigeon: the pinkish flanks
      "#c8b07a",  // wood duck: the buff flanks
      "#4a5878",  // blue-winged teal: the slate head
      "#1e8a50",  // green-winged teal: the speculum
      "#8cb4dc",  // cinnamon teal: the pale blue forewing
      "#8a2e16",  // canvasback: the chestnut head
      "#b03a1a",  // redhead: the red head
      "#a2a2a0",  // pintail: the grey flanks
      "#141414",  // Canada goose: the black head and neck
      "#f4f2ec",  // snow goose: white
  };
  return kColours[species >= 1 && species <= 13 ? species : 0];
}

// Gathers the figures first and then writes the page from top to bottom. An empty chapter still
// gives a whole page, as each chart copes with having nothing to draw.
std::string SeasonPage(const Chapter& c, int chapterNumber, int chapterCount) {
  const std::vector<Day> days = Days(c);
  const SeasonSums sums = SumSeason(c);
  std::set<int> species;
  std::map<int, std::string> names;
  // The key's first part is the species, and one species may have several entries; the set and the
  // map reduce them to one legend entry each.
  for (const auto& [key, s] : sums.bySpecies) {
    species.insert(key.first);
    names[key.first] = s.name;
  }
  int bagged = 0, down = 0, shots = 0;
  for (const auto& [key, s] : sums.bySpecies) {
    bagged += s.retrieved;
    down += s.down;
  }
  for (const auto& [gun, g] : sums.byGun) shots += g.shots;
  // The largest total is taken and not the sum, treating each as a running count: outings with
  // totals 1, 2 and 3 give 3, not 6.
  int citations = 0;
  for (const Outing& o : c.outings)
    if (o.citation) citations = std::max(citations, o.citation->total);

  const std::string who = c.player.empty() ? "an unnamed hunter" : c.player;
  std::ostringstream p;
  p << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
    << "<title>Hunting journal of " << Esc(who) << "</title>\n<style>" << kStyle
    << "</style>\n</head>\n<body>\n";
  // The number of outings includes arcade ones, but the number of days does not, so a chapter can
  // show outings and 0 days.
  p << "<h1>Hunting journal of " << Esc(who) << "</h1>\n<p class=\"sub\">Season " << chapterNumber
    << " of " << chapterCount << ": " << c.outings.size()
    << (c.outings.size() == 1 ? " outing, " : " outings, ") << days.size()
    << (days.size() == 1 ? " day" : " days") << " in the marsh, " << shots << " shots, " << down
    << " birds down, " << bagged << " brought in, " << citations
    << (citations == 1 ? " citation" : " citations");
  if (!c.suspensions.empty()) p << "; licence suspended on " << Esc(c.suspensions.back().date);
  p << ".</p>\n";
  p << "<section id=\"bag\">\n<h2>The bag, day by day</h2>\n"
    << Legend(species, names) << "\n"
    << BagChart(days) << "\n</section>\n";
  p << "<section id=\"calendar\">\n<h2>The season's calendar</h2>\n"
    << "<p class=\"sub\">Each day hunted with its weather, its ground cover and the birds "
       "brought in.</p>\n"
    << CalendarChart(days) << "\n</section>\n";
  p << "<section id=\"hits\">\n<h2>Hit rate by gun and by flock distance</h2>\n"
    << HitRateChart(c, sums) << "\n</section>\n";
  p << "<section id=\"falls\">\n<h2>Where the birds fell</h2>\n"
    << "<p class=\"sub\">Each blind's landscape; drakes filled, hens ringed.</p>\n"
    << FallMapChart(c) << "\n</section>\n";
  p << "</body>\n</html>\n";
  return p.str();
}

}  // namespace rw::journal
