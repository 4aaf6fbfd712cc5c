// SPDX-License-Identifier: GPL-3.0-or-later
// The warden's count of one outing's bag and of the birds left lying.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "state/game_state.h"
#include "tables/species.h"

namespace rw {

struct ViolationCount {
  int leftBehind = 0;
  // The birds counted against each bag limit (species::BagRow).
  int bag[species::kBagRows] = {};
};

ViolationCount CountViolations(const GameState& g);
// Whether any count is over its limit.
bool AnyViolation(const ViolationCount& c);
// The limit text of the first bag limit exceeded ("4 Canada Geese"), empty
// when none is.
std::string FirstExceededLimit(const ViolationCount& c);

// The lines of the citation screen, top to bottom: (y, text), all at x 365,
// the suspension lines included when the season's citations reach three.
std::vector<std::pair<Integer, std::string>> CitationLines(const GameState& g);

}  // namespace rw
