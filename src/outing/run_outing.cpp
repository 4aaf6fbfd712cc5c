// SPDX-License-Identifier: GPL-3.0-or-later
#include "outing/run_outing.h"

#include <string>

#include "audio/audio.h"
#include "hunt/hunt.h"
#include "journal/outing.h"
#include "outing/outing.h"
#include "rules/rules.h"

namespace rw {

// Runs any kind of outing as fixed setup and teardown around the kind's callbacks. The loop
// alternates the kind's frame loop with its left callback until OutingOver is set, which EndOuting
// does. A left callback that returns without ending the outing, as after a decoy detour, sends the
// hunter back into the frames.
void EnableDecoyAndCalls(FrmMain& w, bool enabled) {
  w.lblHuntingScreen[3].enabled = enabled;
  for (int i = 6; i <= 9; ++i) w.lblHuntingScreen[i].enabled = enabled;
}

void EndOuting(FrmMain& w, bool warden) {
  StopCDAudio(w);
  w.OutingOver = kTrue;
  LoadPicture(w.picLandscape, "");
  LoadPicture(w.picMain, "");
  if (warden) CheckForViolation(w);
  JournalOutingEnd(w);
}

void ShowMenuAgain(FrmMain& w) {
  w.picPlay.visible = false;
  w.picMain.visible = true;
  Refresh(w);
  w.setupScreenLabels();
}

void RunOuting(FrmMain& w, const OutingKind& kind) {
  Refresh(w);
  w.tmrAmbient.enabled = false;
  w.OutingOver = kFalse;
  w.GunLowered = kTrue;
  kind.prepare(w);
  InitDucks(w);
  JournalOutingStart(w, kind.arcade);
  PlayCDAudio(w, static_cast<Integer>(w.Season.Weather + 2));
  // The arcade is pass shooting too: no decoys and no calls.
  if (kind.arcade || w.Season.LocationType == kLocationPass) EnableDecoyAndCalls(w, false);
  if (kind.started) kind.started(w);

  while (!w.OutingOver) {
    w.lblRounds.caption = std::to_string(w.ShellsInGun);
    kind.frames(w);
    kind.left(w);
  }

  // Done for every kind, so labels switched off for pass shooting or the arcade don't stay off
  // afterwards.
  EnableDecoyAndCalls(w, true);
  w.tmrAmbient.enabled = true;
  if (kind.ended) kind.ended(w);
}

}  // namespace rw
