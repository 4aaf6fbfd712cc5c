// SPDX-License-Identifier: GPL-3.0-or-later
// The thirteen species of the game: the name it writes in the game sling,
// the bag and on the barbecue, the name the duck guide prints, and the rows
// of the warden's bag limits each bird counts in. The art generator draws
// each species' own field marks for the same index (bird_render.cpp).
#pragma once

#include <array>
#include <cstddef>

namespace rw::species {

// The rows of the bag limits, in the order the warden reads them: the first
// row over its limit is the one the citation names.
enum BagRow : int {
  kCanadaGeese,
  kSnowGeese,
  kDucks,
  kMallards,
  kHenMallards,
  kPintails,
  kRedheads,
  kCanvasbacks,
  kWoodDucks,
  kBagRows,
  kNoRow = -1,
};

struct BagLimit {
  int limit;
  const char* text;  // as the citation writes it
};

inline constexpr std::array<BagLimit, kBagRows> kBagLimits = {{
    {4, "4 Canada Geese"},
    {10, "10 Snow Geese"},
    {6, "6 Ducks"},
    {5, "5 Mallards"},
    {2, "2 Hen Mallards"},
    {2, "2 Pintails"},
    {2, "2 Redheads"},
    {1, "1 Canvasback"},
    {2, "2 Wood Ducks"},
}};

struct Species {
  int index;              // as the game state and the sheets number it
  const char* name;       // as the game writes it
  const char* guideName;  // as the duck guide prints it
  BagRow group;           // geese by kind, every duck in kDucks
  BagRow own;             // a limit of the species itself, or kNoRow
  BagRow hens;            // a limit of its hens only, or kNoRow
};

inline constexpr int kCount = 13;

// A bird's sex, which is also its row on the bird sheet.
inline constexpr int kDrake = 0, kHen = 40;

// Index 0 is no bird.
inline constexpr std::array<Species, kCount + 1> kTable = {{
    {0, "", "", kNoRow, kNoRow, kNoRow},
    {1, "Mallard", "Mallard", kDucks, kMallards, kHenMallards},
    {2, "BlackDuck", "Black Duck", kDucks, kNoRow, kNoRow},
    {3, "Gadwall", "Gadwall", kDucks, kNoRow, kNoRow},
    {4, "Wigeon", "Wigeon", kDucks, kNoRow, kNoRow},
    {5, "Wood Duck", "Wood Duck", kDucks, kWoodDucks, kNoRow},
    {6, "Blue Teal", "Blue-winged Teal", kDucks, kNoRow, kNoRow},
    {7, "Green Teal", "Green-winged Teal", kDucks, kNoRow, kNoRow},
    {8, "Cinnamon Teal", "Cinnamon Teal", kDucks, kNoRow, kNoRow},
    {9, "Canvasback", "Canvasback", kDucks, kCanvasbacks, kNoRow},
    {10, "Redhead", "Redhead", kDucks, kRedheads, kNoRow},
    {11, "Pintail", "Pintail", kDucks, kPintails, kNoRow},
    {12, "Canada Goose", "Canada Goose", kCanadaGeese, kNoRow, kNoRow},
    {13, "Snow Goose", "Snow Goose", kSnowGeese, kNoRow, kNoRow},
}};

// The species numbers by name, for code and tests that mean one bird.
enum Index : int {
  kMallard = 1,
  kBlackDuck,
  kGadwall,
  kWigeon,
  kWoodDuck,
  kBlueTeal,
  kGreenTeal,
  kCinnamonTeal,
  kCanvasback,
  kRedhead,
  kPintail,
  kCanadaGoose,
  kSnowGoose,
};

// The row of a species number, or nothing for numbers outside the table.
constexpr const Species* Find(int index) {
  return index >= 1 && index <= kCount ? &kTable[static_cast<std::size_t>(index)] : nullptr;
}

static_assert([] {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].index != static_cast<int>(i)) return false;
  return true;
}());

}  // namespace rw::species
