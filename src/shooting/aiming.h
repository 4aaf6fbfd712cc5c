// SPDX-License-Identifier: GPL-3.0-or-later
// The gun on the hunting view: aiming, firing, picking a downed bird for
// the retriever, raising and lowering the gun, and the cursor that goes
// with the posture.
#pragma once

#include "state/frm_main.h"

namespace rw {

// The cursor: hidden and held inside the hunting view while the gun is up,
// free and shown while it is down. The display counter is brought back to
// exactly -1 (hidden) or 0 (shown), whatever it was.
void HideMouseCursor(FrmMain& w);
void ShowMouseCursor(FrmMain& w);
void LockCursorToView(FrmMain& w);
void ReleaseCursor(FrmMain& w);

// Sends the retriever out (a splash and a bark on water, a rustle in the
// field); it comes back after 10 seconds.
void StartRetriever(FrmMain& w);

}  // namespace rw
