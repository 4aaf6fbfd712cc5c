// SPDX-License-Identifier: GPL-3.0-or-later
// The shape every outing shares, from the gun laid down to the panel given
// back, and what sets one kind of outing apart: its ground, its frame loop
// and what leaving it means.
#pragma once

#include "state/frm_main.h"

namespace rw {

struct OutingKind {
  // As the journal counts it: the arcade, or a day from the blind map.
  bool arcade;
  // The ground and the gun, before the flocks are made.
  void (*prepare)(FrmMain& w);
  // Once the weather's music plays; null for nothing more.
  void (*started)(FrmMain& w);
  // The frame loop of the ground, until the hunter leaves it.
  void (*frames)(FrmMain& w);
  // Where the hunter left the frame loop for (ScreenState): the outing may
  // end there, or go on after a detour.
  void (*left)(FrmMain& w);
  // Once the panel and the ambient sounds are back; null for nothing more.
  void (*ended)(FrmMain& w);
};

// The ambient sounds off and the gun down, the kind's ground, the flocks,
// the journal and the weather's music; the frame loop until the outing is
// over; then the panel and the ambient sounds back.
void RunOuting(FrmMain& w, const OutingKind& kind);

// The outing ends: the music stops, its pictures go, the warden checks the
// bag where he walks, and the journal closes the outing.
void EndOuting(FrmMain& w, bool warden);
// From the hunting surface back to the menu screen of ScreenState.
void ShowMenuAgain(FrmMain& w);

}  // namespace rw
