// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting view: the window onto the landscape that the player swings
// round, and how far it may go.
#pragma once

#include "tables/sheet_layout.h"

namespace rw::view {

inline constexpr int kWidth = 640, kHeight = 360;
// The view's top-left corner stays within the landscape.
inline constexpr int kMaxX = sheet::kLandscapeW - kWidth;   // 1760
inline constexpr int kMaxY = sheet::kLandscapeH - kHeight;  // 440
static_assert(kMaxX == 1760 && kMaxY == 440);

}  // namespace rw::view
