// SPDX-License-Identifier: GPL-3.0-or-later
// Eight pixels at a time for the raster loops: a vector type, unaligned
// loads and stores, the attributes that build a kernel for AVX2 or AVX-512
// beside the baseline, and the kind of kernel in use. Internal to the raster
// files.
#pragma once

#include <cstring>

#include "engine/raster_isa.h"
#include "engine/surface.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define RW_X86 1
#define RW_AVX2 __attribute__((target("avx2")))
#define RW_AVX512 __attribute__((target("avx2,avx512f,avx512bw,avx512vl")))
#else
#define RW_X86 0
#define RW_AVX2
#define RW_AVX512
#endif

// A kernel built twice, name##Plain for the baseline and name##Avx2 (the
// same code in 32-byte registers).
#define RW_TWO_KINDS(name, params, body) \
  void name##Plain params body RW_AVX2 void name##Avx2 params body

namespace rw {

// Set once at start-up to the widest kind the processor has (tests change
// it); zero, the baseline, until then.
extern RasterIsa g_rasterIsa;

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
