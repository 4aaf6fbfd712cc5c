// SPDX-License-Identifier: GPL-3.0-or-later
// The menu screens, one row each: the state, the picture, the hotspots with
// their rectangles and tooltips, and what a press on one of them does.
// Adding a screen is a row here, its picture in tools/screengen and a
// number in the screen enum.
#pragma once

#include <span>
#include <string>

#include "frontend/screens.h"
#include "state/frm_main.h"

namespace rw {

struct ScreenSpec {
  Integer state;
  // The screen's bitmap as the game names it; null for none.
  std::string (*art)(const GameState& g);
  // The fixed hotspots; none for a screen that lays out its own (the blind
  // map's come from its location data file).
  std::span<const HotspotPlace> hotspots;
  // A press on hotspot `index`; null for none.
  void (*press)(FrmMain& w, int index);
};

// The row of a screen state, or null.
const ScreenSpec* FindScreen(Integer state);

// The presses of the menu screens (commands.cpp).
namespace press {
void Home(FrmMain& w, int Index);
void Cab(FrmMain& w, int Index);
void Tailgate(FrmMain& w, int Index);
void Booklet(FrmMain& w, int Index);
void BlindMap(FrmMain& w, int Index);
void Laptop(FrmMain& w, int Index);
void Options(FrmMain& w, int Index);
void WebLinks(FrmMain& w, int Index);
void Help(FrmMain& w, int Index);
void Citation(FrmMain& w, int Index);
void DecoyScreen(FrmMain& w, int Index);
void NewSeason(FrmMain& w, int Index);
void Barbecue(FrmMain& w, int Index);
void SeasonOver(FrmMain& w, int Index);
void DuckGuide(FrmMain& w, int Index);
}  // namespace press

}  // namespace rw
