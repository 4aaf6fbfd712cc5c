// SPDX-License-Identifier: GPL-3.0-or-later
// What the menu screens are made of: their art files, their hotspot layout
// and the location data file of the blind maps.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "state/frm_main.h"

namespace rw {

// The bitmap of the current screen as the game names it ("\Art\if12.bmp"),
// empty for the screens that have none (10, 11, 12 and unknown values).
std::string ScreenArtFile(const GameState& g);

// The home screen's three status lines: gun, player, location and date.
std::array<std::string, 3> HomeStatusLines(const GameState& g);

// One hotspot of a screen's layout.
struct HotspotPlace {
  int index, left, top, width, height;
  const char* tooltip;
};
// The fixed layout of a screen; nothing for the screens without one.
// The blind map's four blinds come from its location data file.
std::optional<std::vector<HotspotPlace>> ScreenLayout(Integer state);

// The eight numbers of a location data file (left and top of blinds 1 to 4),
// or nothing when the file is missing, empty or does not begin with eight
// numbers.
std::optional<std::array<double, 8>> ReadLocationFile(const std::string& hostPath);

// The address opened by web-link hotspot 2..5 ("" for any other).
std::string WebLinkAddress(int Index);

// Plays a menu cue by its file, "\audio\if.wav" and the like (the hunt's
// cues go by their name: PlayCueNamed).
void PlayCueFile(const char* gamePath);

// Hides or shows the six hotspots.
void ShowHotspots(FrmMain& w, bool visible);
// Switches the ambient-sound timer.
void SetAmbientTimer(FrmMain& w, bool on);

// A new season for the name typed: the record made and saved, then the
// journal's new chapter.
void BeginSeason(FrmMain& w);

// Whether a typed player name counts as no name at all.
bool NameIsEmpty(const std::string& name);

// The help book: open at page 0, and the two paging commands.
void OpenHelp(FrmMain& w);
void HelpPageDown(FrmMain& w);
void HelpPageUp(FrmMain& w);

}  // namespace rw
