// SPDX-License-Identifier: GPL-3.0-or-later
// Which vector kernels the raster and stretch loops use: the widest this
// processor has, chosen once at start-up. Tests hold every kind to the same
// pixels by asking for each in turn.
#pragma once

namespace rw {

enum class RasterIsa {
  Plain,   // the build's baseline (SSE4.2 vectors)
  Avx2,    // 32-byte vectors
  Avx512,  // 64-byte vectors with lane masks (AVX-512 F, BW and VL)
};

// The widest kind this processor runs.
RasterIsa BestRasterIsa();
// The kind in use now.
RasterIsa RasterIsaInUse();
// Uses isa, or the widest the processor has if it has not that one; returns
// the kind now in use.
RasterIsa UseRasterIsa(RasterIsa isa);

}  // namespace rw
