// SPDX-License-Identifier: GPL-3.0-or-later
// The game's side of the journal: the outing's tally kept while it runs and
// the lines written when it ends, when a season starts and when the licence
// is suspended. Nothing here touches GameState, the log or the screens, but
// for a journal that cannot be written: that is told as a failed save is.
#pragma once

#include "state/frm_main.h"

namespace rw {

// journal.jsonl beside the season (SeasonFolder()).
std::string JournalPath();

// An outing begins (after its location is set up); arcade for the arcade.
void JournalOutingStart(const FrmMain& w, bool arcade);
// During the outing; ignored when no outing is running.
void JournalCall(int call);
void JournalShot(const FrmMain& w);
void JournalHit();
void JournalBirdDown(const DuckRecord& d);
void JournalBirdBagged(const DuckRecord& d);
// The outing is over and the warden has looked at the bag: one line, and a
// second one when the citation suspended the licence.
void JournalOutingEnd(const FrmMain& w);
// CreateNewSeason: a new chapter.
void JournalNewSeason(const FrmMain& w);

}  // namespace rw
