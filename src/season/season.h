// SPDX-License-Identifier: GPL-3.0-or-later
// The season: its record on disk, the day advance with calendar and weather,
// and the player status panel of the laptop screen.
#pragma once

#include "state/frm_main.h"

namespace rw {

// Starts a new season for the name in txtPlayerName and saves it.
void CreateNewSeason(FrmMain& w);
// Reads the season file into Season (then the defaults of an old file).
void DataLoad(FrmMain& w);
// Writes Season as the season file.
void DataSave(FrmMain& w);
// Whether a season file exists (the name matched without regard to case).
bool SeasonFileExists(FrmMain& w);
// Deletes the season file (the licence is suspended); a missing file is fine.
void DeleteSeasonFile(FrmMain& w);

// One hunting day on; may set ScreenState 15 (season over).
void AdvanceDay(FrmMain& w);
void InitWeather(FrmMain& w);

// The status lines of the laptop screen, drawn onto picMain.
void SetupPlayerText(FrmMain& w);
// The invert-Y box of the options screen writes the season's aim sense.
void chkInvertY_Click(FrmMain& w);
// The panel's words for the kind of hunting, the weather and the ground
// cover; "Unknown" out of range.
const char* LocationName(Integer location);
const char* WeatherName(Integer weather);
const char* GroundCoverName(Integer cover);

}  // namespace rw
