// SPDX-License-Identifier: GPL-3.0-or-later
// Starting, loading, saving and ending a season.
#include "season/season.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/log.h"
#include "platform/paths.h"
#include "season/season_file.h"

namespace rw {
namespace {

// An old season file may hold zeros where the options were never set.
void ApplyOptionDefaults(SeasonRecord& s) {
  if (s.GunSensitivity == 0) s.GunSensitivity = 10;
  if (s.InvertY == 0) s.InvertY = 1;
}

}  // namespace

void CreateNewSeason(FrmMain& w) {
  SetName(w.Season, w.txtPlayerName.text);
  w.Season.SeasonDay = 3;
  w.Season.LocationType = 0;
  w.Season.Blind = 0;
  w.Season.SeasonMonth = 0;
  w.Season.Citations = 0;
  ApplyOptionDefaults(w.Season);
  // The calendar cell of October 3.
  w.CalendarMarkerY = 209;
  w.CalendarMarkerX = 221;
  w.lblCal.left = 221;
  w.lblCal.top = 209;
  DataSave(w);
}

void DataLoad(FrmMain& w) {
  auto path = FindSeasonFile();
  if (path) {
    if (auto record = ReadSeasonFile(*path)) w.Season = *record;
  } else {
    LogLine("file").Str("op", "missing").Str("path", kSeasonFileName);
  }
  ApplyOptionDefaults(w.Season);
  int want = w.chkInvertY.value;
  if (w.Season.InvertY == -1) want = 1;
  if (w.Season.InvertY == 1) want = 0;
  if (want != w.chkInvertY.value) {
    w.chkInvertY.value = want;
    chkInvertY_Click(w);
  }
}

void DataSave(FrmMain& w) {
  const std::string& game = GameDir();
  std::string folder = SeasonFolder();
  if (folder != game)
    LogLine("season")
        .Str("note", "game folder is read-only, saving in the data folder")
        .Str("folder", folder);
  if (!WriteSeasonFile(folder, w.Season))
    LogLine("season").Str("error", "the season could not be saved").Str("folder", folder);
}

bool SeasonFileExists(FrmMain& w) {
  auto path = FindSeasonFile();
  if (!path) {
    LogLine("file").Str("op", "missing").Str("path", kSeasonFileName);
    return false;
  }
  // A file too short to hold a season, or one that cannot be read, counts as
  // none: the player is asked for a new season and the file is left alone.
  return ReadSeasonFile(*path).has_value();
}

void DeleteSeasonFile(FrmMain& w) {
  auto path = FindSeasonFile();
  if (!path) return;
  if (::unlink(path->c_str()) == 0) {
    LogLine("file").Str("op", "delete").Str("path", *path);
  } else {
    LogLine("file")
        .Str("op", "delete-failed")
        .Str("path", *path)
        .Str("error", std::strerror(errno));
  }
}

void chkInvertY_Click(FrmMain& w) {
  w.Season.InvertY = w.chkInvertY.value == 1 ? -1 : 1;
}

}  // namespace rw
