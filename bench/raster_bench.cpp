// SPDX-License-Identifier: GPL-3.0-or-later
// The raster operations on the sizes the game draws, each timed in the same
// loop as a memcpy of the same number of bytes, so the ratio holds however
// fast the machine happens to be this minute. Every case reports
//   x_memcpy  its time over the time of memcpy of its bytes (for a sprite,
//             the bytes of both its copies, mask and picture: 2 * w * h * 4),
//   x_frame   its time over a memcpy of one 640 x 360 x 4 frame,
// and the goal it is held to, when it has one. Sprites also report
//   x_sprite_bytes  their time over a memcpy of one block (w * h * 4).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/raster_isa.h"
#include "engine/surface.h"

namespace {

using rw::Pixel;
using rw::Rop;
using rw::Surface;
using Clock = std::chrono::steady_clock;

constexpr int kViewW = 640, kViewH = 360;
constexpr size_t kFrameBytes = size_t(kViewW) * kViewH * sizeof(Pixel);

Surface Noise(int w, int h, uint32_t seed) {
  Surface s(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Row(y)[x] = rng() & 0xFFFFFF;
  return s;
}

// A sheet of sprite cells: picture rows in the top half, their masks (black
// on the sprite, white around it) below.
Surface Sheet(int cellW, int cellH, int cells) {
  Surface s(cellW * cells, cellH * 2);
  std::mt19937 rng(3);
  for (int y = 0; y < cellH; ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const int cx = x % cellW - cellW / 2, cy = y - cellH / 2;
      const bool opaque = cx * cx + cy * cy < cellW * cellH / 5;
      s.Row(y)[x] = opaque ? (rng() & 0xFFFFFF) : rw::kBlack;
      s.Row(y + cellH)[x] = opaque ? rw::kBlack : rw::kWhite;
    }
  return s;
}

// Room for the largest block (the whole 1680 x 160 sheet) in the memcpy's
// own source and destination.
constexpr size_t kCopyRoom = size_t(1680) * 160 * sizeof(Pixel);

struct Buffers {
  Surface landscape = Noise(2400, 800, 1);
  Surface frame = Noise(kViewW, kViewH, 2);
  Surface birds = Sheet(40, 40, 42);  // 1680 x 80 (picture and mask rows)
  Surface gun = Sheet(140, 180, 2);
  Surface duckSheet = Noise(1680, 160, 4);
  Surface stretched = Surface(1680, 160);
  std::vector<unsigned char> from = std::vector<unsigned char>(kCopyRoom, 1),
                             to = std::vector<unsigned char>(kCopyRoom, 2);
};

Buffers& B() {
  static Buffers b;
  return b;
}

// Times op(call) and a memcpy of bytes in alternation and reports the op's
// time per call and its ratios. The memcpy of a sprite-sized block goes
// between frame-sized buffers at the same offsets as the sprite lands in
// the view (offsets[call % n]), so it meets the same caches the sprite's
// destination does; without offsets it copies from the buffers' start.
// With spriteBytes, a memcpy of that many bytes at the same offsets is timed
// in the same rounds too (x_sprite_bytes).
void Paired(benchmark::State& state, const std::function<void(int)>& op, size_t bytes,
            double goalMemcpy, double goalFrame, const std::vector<size_t>& offsets = {},
            size_t spriteBytes = 0) {
  Buffers& b = B();
  int call = 0;
  auto copyOf = [&](int c, size_t n) {
    const size_t off = offsets.empty() ? 0 : offsets[size_t(c) % offsets.size()];
    std::memcpy(b.to.data() + off, b.from.data() + off, n);
    benchmark::ClobberMemory();
  };
  auto copy = [&](int c) { copyOf(c, bytes); };
  // Enough calls per timing that the clock's own cost does not count.
  int reps = 1;
  for (;;) {
    auto t0 = Clock::now();
    for (int r = 0; r < reps; ++r) op(call++);
    if (Clock::now() - t0 > std::chrono::microseconds(50) || reps >= (1 << 16)) break;
    reps *= 2;
  }
  double opNs = 0, copyNs = 0, frameNs = 0, spriteNs = 0;
  bool opFirst = true;
  for (auto _ : state) {
    double tOp = 0, tCopy = 0;
    for (int pass = 0; pass < 2; ++pass) {
      const bool doOp = (pass == 0) == opFirst;
      auto t0 = Clock::now();
      if (doOp) {
        for (int r = 0; r < reps; ++r) op(call + r);
        benchmark::ClobberMemory();
        tOp = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / reps;
      } else {
        for (int r = 0; r < reps; ++r) copy(call + r);
        tCopy = std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / reps;
      }
    }
    if (spriteBytes > 0) {
      auto t0 = Clock::now();
      for (int r = 0; r < reps; ++r) copyOf(call + r, spriteBytes);
      spriteNs += std::chrono::duration<double, std::nano>(Clock::now() - t0).count() / reps;
    }
    call += reps;
    auto t0 = Clock::now();
    std::memcpy(b.to.data(), b.from.data(), kFrameBytes);
    benchmark::ClobberMemory();
    const double tFrame = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    opFirst = !opFirst;
    opNs += tOp;
    copyNs += tCopy;
    frameNs += tFrame;
    state.SetIterationTime(tOp * reps * 1e-9);  // one iteration = reps calls
  }
  state.counters["ns_per_call"] = opNs / double(state.iterations());
  state.counters["x_memcpy"] = opNs / copyNs;
  state.counters["x_frame"] = opNs / frameNs;
  if (spriteBytes > 0) state.counters["x_sprite_bytes"] = opNs / spriteNs;
  if (goalMemcpy > 0) state.counters["goal_x_memcpy"] = goalMemcpy;
  if (goalFrame > 0) state.counters["goal_x_frame"] = goalFrame;
  state.counters["calls_per_iteration"] = reps;
}

// Twenty sprite positions spread over the view, as a flock is.
struct Spots {
  int x[20], y[20];
  std::vector<size_t> offsets;  // the same places in a frame-sized buffer
  Spots(int w, int h) {
    std::mt19937 rng(9);
    // Room for the memcpy of both copies' bytes at each place.
    const size_t bytes = 2 * size_t(w) * h * sizeof(Pixel);
    for (int i = 0; i < 20; ++i) {
      x[i] = int(rng() % unsigned(kViewW - w));
      y[i] = int(rng() % unsigned(kViewH - h));
      offsets.push_back(
          std::min((size_t(y[i]) * kViewW + x[i]) * sizeof(Pixel), kFrameBytes - bytes));
    }
  }
};

// The hunting view out of the landscape.
void BM_ViewCopy(benchmark::State& state) {
  Buffers& b = B();
  Paired(
      state, [&](int) { rw::Blt(b.frame, 0, 0, kViewW, kViewH, b.landscape, 880, 300, Rop::Copy); },
      kFrameBytes, 1.3, 0);
}

// One sprite a call, mask then picture, at the twenty places of a flock. Its
// memcpy is of the bytes both copies take, the mask's and the picture's.
void SpritePair(benchmark::State& state, const Surface& sheet, int w, int h, bool fused) {
  Buffers& b = B();
  const Spots spots(w, h);
  auto op = [&](int call) {
    const int i = call % 20, cell = (i % 4) * w;
    if (fused) {
      rw::BltMasked(b.frame, spots.x[i], spots.y[i], w, h, sheet, cell, h, cell, 0);
    } else {
      rw::Blt(b.frame, spots.x[i], spots.y[i], w, h, sheet, cell, h, Rop::And);
      rw::Blt(b.frame, spots.x[i], spots.y[i], w, h, sheet, cell, 0, Rop::Paint);
    }
  };
  const size_t block = size_t(w) * h * sizeof(Pixel);
  Paired(state, op, 2 * block, fused ? 1.0 : 1.3, 0, spots.offsets, block);
}

void BM_Bird40x40_AndPaint(benchmark::State& s) {
  SpritePair(s, B().birds, 40, 40, false);
}
void BM_Bird40x40_Fused(benchmark::State& s) {
  SpritePair(s, B().birds, 40, 40, true);
}
void BM_Gun140x180_AndPaint(benchmark::State& s) {
  SpritePair(s, B().gun, 140, 180, false);
}
void BM_Gun140x180_Fused(benchmark::State& s) {
  SpritePair(s, B().gun, 140, 180, true);
}

// The bird sheet scaled to scale/40, as the flock's apparent size changes;
// its memcpy is of the visible part of the result.
void BM_StretchSheet(benchmark::State& state) {
  Buffers& b = B();
  const int scale = int(state.range(0));
  const int w = 1680 * scale / 40, h = 160 * scale / 40;
  const size_t bytes = size_t(std::min(w, 1680)) * std::min(h, 160) * sizeof(Pixel);
  Paired(
      state, [&](int) { rw::StretchBlt(b.stretched, 0, 0, w, h, b.duckSheet, 0, 0, 1680, 160); },
      bytes, 0, 1.0);
}

// What the stretch cannot do without: the same source rows read as far as
// it reads them and its destination rows written, by plain row copies (the
// part of a source row past the destination's width goes to a scratch row
// that stays in the first-level cache). The stretch's own floor at each
// scale, against the same frame memcpy.
void BM_StretchSheetFloor(benchmark::State& state) {
  Buffers& b = B();
  const int scale = int(state.range(0));
  const int w = 1680 * scale / 40, h = 160 * scale / 40;
  const int n = std::min(w, 1680), rows = std::min(h, 160);
  const int used = int(int64_t(n - 1) * 1680 / w) + 1;  // source columns read
  static Pixel scratch[1680];
  Paired(
      state,
      [&](int) {
        for (int j = 0; j < rows; ++j) {
          const Pixel* from = b.duckSheet.Row(int(int64_t(j) * 160 / h));
          std::memcpy(b.stretched.Row(j), from, size_t(n) * sizeof(Pixel));
          if (used > n) std::memcpy(scratch, from + n, size_t(used - n) * sizeof(Pixel));
        }
        benchmark::ClobberMemory();
      },
      size_t(n) * rows * sizeof(Pixel), 0, 1.0);
}

// The 400 rain streaks of a downpour, 1 x 20..60 pixels, each its own
// call: drops fall anywhere across the 2400 x 800 landscape, so only those
// within the view's columns land in it (the rest are clipped away).
struct Streaks {
  int x[400], y[400], len[400];
  size_t bytes = 0;  // of the pixels inside the view
  Streaks() {
    std::mt19937 rng(5);
    constexpr int kViewX = 880, kViewY = 300;
    for (int i = 0; i < 400; ++i) {
      x[i] = int(rng() % 2400) - kViewX;
      y[i] = int(rng() % 800) - kViewY;
      len[i] = 20 * int(1 + rng() % 3);
      if (x[i] >= 0 && x[i] < kViewW)
        bytes += sizeof(Pixel) *
                 size_t(std::clamp(y[i] + len[i], 0, kViewH) - std::clamp(y[i], 0, kViewH));
    }
  }
};

// As the rain is drawn: copies of the streak column of the sprite sheet.
void BM_Rain400_Blt(benchmark::State& state) {
  Buffers& b = B();
  const Streaks r;
  Paired(
      state,
      [&](int) {
        for (int i = 0; i < 400; ++i)
          rw::Blt(b.frame, r.x[i], r.y[i], 1, r.len[i], b.gun, 70, 0, Rop::Copy);
      },
      r.bytes, 0, 0);
}

// The same streaks as one-pixel lines.
void BM_Rain400_Line(benchmark::State& state) {
  Buffers& b = B();
  const Streaks r;
  Paired(
      state,
      [&](int) {
        for (int i = 0; i < 400; ++i)
          rw::Line(b.frame, r.x[i], r.y[i], r.x[i], r.y[i] + r.len[i], 0xC0C0C0);
      },
      r.bytes, 0, 0);
}

BENCHMARK(BM_ViewCopy)->UseManualTime();
BENCHMARK(BM_Bird40x40_AndPaint)->UseManualTime();
BENCHMARK(BM_Bird40x40_Fused)->UseManualTime();
BENCHMARK(BM_Gun140x180_AndPaint)->UseManualTime();
BENCHMARK(BM_Gun140x180_Fused)->UseManualTime();
// Every scale the flock takes, 2/40 to 41/40, each a fixed count of
// rounds (about a tenth of a second) so the sweep stays short.
BENCHMARK(BM_StretchSheet)->UseManualTime()->DenseRange(2, 41)->Iterations(1000);
BENCHMARK(BM_StretchSheetFloor)->UseManualTime()->DenseRange(2, 41)->Iterations(1000);
BENCHMARK(BM_Rain400_Blt)->UseManualTime();
BENCHMARK(BM_Rain400_Line)->UseManualTime();

}  // namespace

// --kind=plain|avx2|avx512 runs the kernels of that kind (where the
// processor has it) in place of the widest, to compare them on one machine.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--kind=", 0) != 0) continue;
    const std::string k = a.substr(7);
    rw::UseRasterIsa(k == "plain"  ? rw::RasterIsa::Plain
                     : k == "avx2" ? rw::RasterIsa::Avx2
                                   : rw::RasterIsa::Avx512);
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    --i;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
