// SPDX-License-Identifier: GPL-3.0-or-later
// Where the four blinds of each hunting place lie on its map: the same
// numbers go into the location files l1.txt .. l4.txt.
#pragma once

namespace screens {

struct BlindSpot {
  int left, top;  // of the 38 x 38 hotspot
};

// Index 1..4 by location (1 pass shooting, 2 field, 3 pothole, 4 big water).
extern const BlindSpot kBlinds[5][4];
constexpr int kBlindSize = 38;

}  // namespace screens
