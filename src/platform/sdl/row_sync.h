// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of the window picture into the window surface: the present's inner
// loops, kept apart so their every case can be checked.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "engine/surface.h"

namespace rw {

// A row of the picture into a window surface with an alpha channel, its
// alpha bits set. Four pixels at a time: GCC leaves the plain loop scalar at
// -O2, and it was most of the time of a present.
inline void OpaqueRow(Uint32* d, const Pixel* s, int n, Uint32 opaque) {
  typedef Uint32 V4 __attribute__((vector_size(16)));
  const V4 bits = {opaque, opaque, opaque, opaque};
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    V4 v;
    std::memcpy(&v, s + x, sizeof v);
    v |= bits;
    std::memcpy(d + x, &v, sizeof v);
  }
  for (; x < n; ++x) d[x] = s[x] | opaque;
}

// Row y of the picture over a row as it stands (in the window surface, its
// alpha bits set, or in the kept copy), reading each row once: compared up
// to the first difference, then written from there. True when it changed.
inline bool SyncRow(Uint32* d, const Pixel* s, int n, Uint32 opaque) {
  int x = 0;
  if (!opaque) {
    // The library's compare is the widest the processor has.
    if (std::memcmp(d, s, static_cast<size_t>(n) * sizeof(Pixel)) == 0) return false;
  } else {
    typedef Uint32 V4 __attribute__((vector_size(16)));
    const V4 bits = {opaque, opaque, opaque, opaque};
    for (; x + 8 <= n; x += 8) {
      V4 a0, a1, b0, b1;
      std::memcpy(&a0, s + x, sizeof a0);
      std::memcpy(&a1, s + x + 4, sizeof a1);
      std::memcpy(&b0, d + x, sizeof b0);
      std::memcpy(&b1, d + x + 4, sizeof b1);
      const V4 diff = ((a0 | bits) ^ b0) | ((a1 | bits) ^ b1);
      uint64_t half[2];
      std::memcpy(half, &diff, sizeof half);
      if (half[0] | half[1]) break;
    }
    for (; x < n && d[x] == (s[x] | opaque); ++x) {
    }
    if (x >= n) return false;
  }
  if (!opaque)
    std::memcpy(d + x, s + x, static_cast<size_t>(n - x) * sizeof(Pixel));
  else
    OpaqueRow(d + x, s + x, n - x, opaque);
  return true;
}

}  // namespace rw
