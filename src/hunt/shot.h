// SPDX-License-Identifier: GPL-3.0-or-later
// Shot resolution in field, pothole and big-water hunting, and the falling
// and the downed bird.
#pragma once

#include "state/frm_main.h"

namespace rw {

// Tests bird slot Bird against the aim point (ShotLocX, ShotLocY): a hit in
// the box DuckCBX .. DuckCBX + Size (left and top edges in, right and
// bottom out) makes it fall with a feather puff, a miss makes it flare.
// Birds already falling, down or retrieved are left alone.
void CheckHitDuckOther(FrmMain& w, Integer& Bird, Single& ShotLocX, Single& ShotLocY,
                       Integer DuckCBX, Integer DuckCBY, Integer Size);
// The shot frame's test of every bird in play, where it will be after its
// next move; nothing is in range until the flock is nearer than scale 22.
void ResolveShotOther(FrmMain& w);
// A falling bird for one frame; it lands at the ground line FlockScale + 650.
void FallingBirdStep(FrmMain& w, int slot);

}  // namespace rw
