// SPDX-License-Identifier: GPL-3.0-or-later
// Eight pixels at a time for the raster loops: a vector type, unaligned
// loads and stores, and the attribute that gives a hot kernel an AVX2 clone
// picked when the program loads. Internal to the raster files.
#pragma once

#include <cstring>

#include "engine/surface.h"

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && \
    !defined(__SANITIZE_ADDRESS__)
#define RW_HOT __attribute__((target_clones("avx2", "default")))
#else
#define RW_HOT
#endif

namespace rw {

typedef Pixel V8 __attribute__((vector_size(32)));
typedef Pixel V4 __attribute__((vector_size(16)));

// Inlined into each ISA clone, so no vector ever crosses a call: the ABI
// note GCC gives for such a crossing does not apply (it reports some at the
// end of the file, so it stays off to the end).
#pragma GCC diagnostic ignored "-Wpsabi"
__attribute__((always_inline)) inline V8 Load(const Pixel* p) {
  V8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
__attribute__((always_inline)) inline void Store(Pixel* p, V8 v) {
  std::memcpy(p, &v, sizeof v);
}
__attribute__((always_inline)) inline V4 Load4(const Pixel* p) {
  V4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
__attribute__((always_inline)) inline void Store4(Pixel* p, V4 v) {
  std::memcpy(p, &v, sizeof v);
}

}  // namespace rw
