// SPDX-License-Identifier: GPL-3.0-or-later
// What must hold between two frames of an outing. Checked once per frame by
// both frame loops in debug builds, and in any build when the environment
// sets REEDWING_CHECK_INVARIANTS=1; a broken rule ends the program at once
// with a message naming it, so a random run points at the frame it broke in.
#pragma once

#include <string>

#include "state/frm_main.h"

namespace rw {

// The first broken rule as a sentence, or an empty text when all hold.
// huntFlock: the working flock of field, pothole and big-water hunting is
// in the air, so its scale must be in range too.
std::string FindHuntInvariantBreak(const FrmMain& w, bool huntFlock);

// Whether the checks are on: always without NDEBUG, else by the variable.
bool HuntInvariantsEnabled();

// Checks the rules when enabled; logs, prints and aborts on the first one
// broken. The pass-shooting loop (pass shooting and arcade) has no working
// flock and passes false.
void CheckHuntInvariants(const FrmMain& w, bool huntFlock = true);

}  // namespace rw
