// SPDX-License-Identifier: GPL-3.0-or-later
// A chapter's sums, shared by the table and the page.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "journal/reader.h"

namespace rw::journal {

struct SpeciesSums {
  std::string name;
  int down = 0, retrieved = 0, left = 0;
};

struct GunSums {
  std::string name;
  int shots = 0, hits = 0, down = 0;  // hits: the shots that brought a bird down
};

struct SeasonSums {
  // By (species, hen).
  std::map<std::pair<int, bool>, SpeciesSums> bySpecies;
  std::map<int, GunSums> byGun;
};

SeasonSums SumSeason(const Chapter& c);

}  // namespace rw::journal
