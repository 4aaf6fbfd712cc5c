// SPDX-License-Identifier: GPL-3.0-or-later
// The truck seen three ways: from outside (home), from its driver's seat
// (cab) and into its open cargo bay (tailgate). One paint and one trim, so
// the three screens show the same truck.
#pragma once

#include "canvas.h"

namespace screens {

namespace truck {
constexpr Rgb kBody = Hex(0x2F4A34);  // deep field green
constexpr Rgb kBand = Hex(0xB89A66);  // tan lower band
constexpr Rgb kChrome = Hex(0xB8BCBC);
}  // namespace truck

void DrawHomeScreen(Canvas& cv, int cover);
void DrawCabScreen(Canvas& cv, int cover);

}  // namespace screens
