// SPDX-License-Identifier: GPL-3.0-or-later
// The violation check at the end of an outing and the citation screen.
#include "rules/violation.h"

#include "rules/rules.h"
#include "season/season.h"
#include "text/bitmap_text.h"

namespace rw {
namespace {

using species::kBagLimits;
using species::kBagRows;

}  // namespace

ViolationCount CountViolations(const GameState& g) {
  ViolationCount c;
  for (size_t i = 0; i < g.GameBag.size(); ++i) {
    const BagEntry& b = g.GameBag[i];
    if (b.InBag == -1) {
      if (const species::Species* sp = species::Find(b.Species)) {
        ++c.bag[sp->group];
        if (sp->own != species::kNoRow) ++c.bag[sp->own];
        if (sp->hens != species::kNoRow && b.Sex == species::kHen) ++c.bag[sp->hens];
      }
    } else if (g.Ducks[i].State == kBirdDown) {
      ++c.leftBehind;
    }
  }
  return c;
}

bool AnyViolation(const ViolationCount& c) {
  if (c.leftBehind > 0) return true;
  for (int k = 0; k < kBagRows; ++k)
    if (c.bag[k] > kBagLimits[k].limit) return true;
  return false;
}

std::string FirstExceededLimit(const ViolationCount& c) {
  for (int k = 0; k < kBagRows; ++k)
    if (c.bag[k] > kBagLimits[k].limit) return kBagLimits[k].text;
  return std::string();
}

void CheckForViolation(FrmMain& w) {
  // At most one citation per check, however many rules were broken.
  if (AnyViolation(CountViolations(w)))
    w.Season.Citations = static_cast<Integer>(w.Season.Citations + 1);
}

std::vector<std::pair<Integer, std::string>> CitationLines(const GameState& g) {
  ViolationCount c = CountViolations(g);
  bool retrieval = c.leftBehind > 0;
  std::string detail;
  if (retrieval) {
    // Geese left lying are counted as ducks too.
    detail = std::to_string(c.leftBehind) + (c.leftBehind == 1 ? " duck" : " ducks");
  } else {
    detail = FirstExceededLimit(c);
  }
  Integer total = g.Season.Citations;
  std::vector<std::pair<Integer, std::string>> lines = {
      {60, retrieval ? "You are cited for" : "You are cited"},
      {80, retrieval ? "failure to retrieve" : "for exceeding the"},
      {100, retrieval ? "downed waterfowl" : "Daily Bag Limit"},
      {150, "VIOLATION"},
      {170, retrieval ? "You left behind" : "Shooting more than"},
      {190, detail},
      {220, "You have a total of "},
      {240, std::to_string(total) + (total == 1 ? " citation" : " citations")},
  };
  if (total >= 3) {
    lines.push_back({270, "Your license"});
    lines.push_back({290, "has been SUSPENDED"});
    lines.push_back({320, "You must start a"});
    lines.push_back({340, "New Season"});
  }
  return lines;
}

void DrawViolation(FrmMain& w) {
  for (const auto& [y, text] : CitationLines(w)) DrawText(w, text, 365, y, w.picMain);
  if (w.Season.Citations >= 3) {
    // The licence is suspended: the season file goes, and with it the
    // season's location, blind and gun.
    DeleteSeasonFile(w);
    w.Season.GunType = 0;
    w.Season.Blind = 0;
    w.Season.LocationType = 0;
  }
}

}  // namespace rw
