// The violation check at the end of an outing and the citation screen.
#include "rules/violation.h"

#include "rules/rules.h"
#include "season/season.h"
#include "text/bitmap_text.h"

namespace rw {
namespace {

struct BagLimit {
  int limit;
  const char* text;
};

constexpr BagLimit kLimits[9] = {
    {4, "4 Canada Geese"}, {10, "10 Snow Geese"}, {6, "6 Ducks"},
    {5, "5 Mallards"},     {2, "2 Hen Mallards"}, {2, "2 Pintails"},
    {2, "2 Redheads"},     {1, "1 Canvasback"},   {2, "2 Wood Ducks"},
};

}  // namespace

ViolationCount CountViolations(const GameState& g) {
  ViolationCount c;
  for (size_t i = 0; i < g.GameBag.size(); ++i) {
    const BagEntry& b = g.GameBag[i];
    if (b.InBag == -1) {
      int sp = b.Species;
      if (sp == 12) ++c.bag[0];
      if (sp == 13) ++c.bag[1];
      if (sp >= 1 && sp <= 11) ++c.bag[2];
      if (sp == 1) ++c.bag[3];
      if (sp == 1 && b.Sex == 40) ++c.bag[4];
      if (sp == 11) ++c.bag[5];
      if (sp == 10) ++c.bag[6];
      if (sp == 9) ++c.bag[7];
      if (sp == 5) ++c.bag[8];
    } else if (g.Ducks[i].State == kBirdDown) {
      ++c.leftBehind;
    }
  }
  return c;
}

bool AnyViolation(const ViolationCount& c) {
  if (c.leftBehind > 0) return true;
  for (int k = 0; k < 9; ++k)
    if (c.bag[k] > kLimits[k].limit) return true;
  return false;
}

std::string FirstExceededLimit(const ViolationCount& c) {
  for (int k = 0; k < 9; ++k)
    if (c.bag[k] > kLimits[k].limit) return kLimits[k].text;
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
