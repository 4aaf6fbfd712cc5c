// SPDX-License-Identifier: GPL-3.0-or-later
// The three shotguns of the tailgate: what the home screen calls each, where
// it lies in the gun case with its tooltip and name plate, its magazine,
// reload and recoil, its sounds, its sprite sheet and how its spent shells
// leave it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace rw::guns {

// How the spent shells come out.
enum class Ejection {
  kBrokenOpen,  // both together, when the gun is broken open to reload
  kEachShot,    // one at every shot, thrown out of the side
};

// A gun's row in the open gun case: the tailgate picture draws it there and
// the click area is the same rectangle.
struct CaseRow {
  int left, top, width, height;
};

struct Gun {
  int index;                // as the season file stores it
  const char* name;         // the home screen's status line
  const char* tailgateTip;  // the tailgate hotspot's tooltip
  CaseRow caseRow;
  const char* plate;    // the brass plate beside it in the case
  int shells;           // a full magazine
  float reloadSeconds;  // the reload banner's time
  int recoil;           // the view's kick at a shot
  const char* fireCue;  // audio\<cue>.wav
  const char* reloadCue;
  const char* emptyCue;  // the click of a gun that cannot fire
  const char* sheet;     // the hunting sprite sheet (sheet_layout.h)
  Ejection ejection;
  int shellRise;   // a thrown shell's climb per frame
  bool pumpSlide;  // the slide is drawn working while the shell flies
};

inline constexpr int kCount = 3;

// Index 0 is no gun chosen yet; only its name is ever shown.
inline constexpr std::array<Gun, kCount + 1> kTable = {{
    {0, "None Selected", "", {}, "", 0, 0.0f, 0, "", "", "", "", Ejection::kEachShot, 0, false},
    {1,
     "12-ga. Over and Under",
     "2 Shots - Fastest Firing - Fast Reload",
     {182, 142, 390, 33},
     "Over & Under",
     2,
     2.9f,
     10,
     "s1",
     "r1",
     "k1",
     "\\art\\g1.bmp",
     Ejection::kBrokenOpen,
     0,
     false},
    {2,
     "12-ga. Pump Action",
     "3 Shots - Slow Firing - Slow Reload",
     {170, 176, 402, 29},
     "Pump Action",
     3,
     4.7f,
     12,
     "s2",
     "r2",
     "k2",
     "\\art\\g2.bmp",
     Ejection::kEachShot,
     10,
     true},
    {3,
     "12-ga. Automatic",
     "3 Shots - Fast Firing - Fast Reload",
     {162, 204, 390, 30},
     "Automatic",
     3,
     2.9f,
     6,
     "s3",
     "r3",
     "k3",
     "\\art\\g3.bmp",
     Ejection::kEachShot,
     8,
     false},
}};

// The gun the arcade hands out when none was chosen.
inline constexpr int kArcadeDefault = 1;

// The row of a gun number 1..kCount, or nothing.
constexpr const Gun* Find(int index) {
  return index >= 1 && index <= kCount ? &kTable[static_cast<std::size_t>(index)] : nullptr;
}

// The largest magazine of any gun: what a gun number outside the table may
// hold.
inline constexpr int kMaxShells = [] {
  int most = 0;
  for (const Gun& g : kTable) most = std::max(most, g.shells);
  return most;
}();

static_assert([] {
  for (std::size_t i = 0; i < kTable.size(); ++i)
    if (kTable[i].index != static_cast<int>(i)) return false;
  return true;
}());

// The gun's name as the home screen and the journal show it
// ("12-ga. Pump Action"); "Unknown" for a number outside the table.
inline const char* DisplayName(int gun) {
  return gun >= 0 && gun <= kCount ? kTable[static_cast<size_t>(gun)].name : "Unknown";
}

}  // namespace rw::guns
