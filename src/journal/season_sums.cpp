// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/season_sums.h"

namespace rw::journal {

// Folds a chapter's outings into both maps in one pass. An entry starts at zero the first time its
// key turns up, and the name seen last for a key is the one kept.
SeasonSums SumSeason(const Chapter& c) {
  SeasonSums s;
  for (const Outing& o : c.outings) {
    for (const BirdDown& d : o.down) {
      SpeciesSums& e = s.bySpecies[{d.species, d.hen}];
      e.name = d.name;
      ++e.down;
    }
    for (const BirdCount& b : o.retrieved) {
      SpeciesSums& e = s.bySpecies[{b.species, b.hen}];
      e.name = b.name;
      e.retrieved += b.count;
    }
    for (const BirdCount& b : o.left) {
      SpeciesSums& e = s.bySpecies[{b.species, b.hen}];
      e.name = b.name;
      e.left += b.count;
    }
    // Birds retrieved or left are already counted by now; this only keeps a gun without shots or
    // downed birds out of byGun.
    if (o.shots.empty() && o.down.empty()) continue;
    GunSums& g = s.byGun[o.gun];
    g.name = o.gunName;
    g.shots += static_cast<int>(o.shots.size());
    for (const Shot& shot : o.shots) g.hits += shot.hits > 0;
    g.down += static_cast<int>(o.down.size());
  }
  return s;
}

}  // namespace rw::journal
