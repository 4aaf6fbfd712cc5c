// SPDX-License-Identifier: GPL-3.0-or-later
// The birds of pass shooting: a small flock launched at one edge of the
// landscape crosses it flapping and gliding; a miss makes every flying bird
// flare, a hit bird tumbles down and waits for the retriever.
#pragma once

#include "state/frm_main.h"

namespace rw {

// Launches the next flock from the side PassDirection says (+1 from the
// left, -1 from the right), with the voice cue, and schedules the next.
void LaunchPassFlock(FrmMain& w, Integer PassDirection);
// Draws bird slot i and applies the rule of its state for one frame.
void PassBirdStep(FrmMain& w, int i, Integer PassDirection);
// The hit test of one bird, tested where it will be after its next move.
void CheckHitDuck(FrmMain& w, Integer& Bird, Single& ShotLocX, Single& ShotLocY, Integer& DuckCBX,
                  Integer& DuckCBY);
// The shot frame's test of every bird that is not free.
void ResolveShotPass(FrmMain& w);

}  // namespace rw
