// SPDX-License-Identifier: GPL-3.0-or-later
// The state dump: all of GameState and every control of the window as one
// JSON object, written by the headless "dump" step (docs/headless.md).
#pragma once

#include <string>

#include "state/frm_main.h"

namespace rw {

// {"GameState": {...every field...}, "controls": {"picPlay": {...}, ...}}
std::string DumpState(const FrmMain& w);

}  // namespace rw
