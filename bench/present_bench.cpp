// SPDX-License-Identifier: GPL-3.0-or-later
// Showing the 640 x 480 window picture through the SDL backend: a picture
// whose every row changed since the last one (the worst case), and one
// where only the hunting view's 360 rows changed. Needs a display (run it
// under xvfb-run); without one it reports an error and measures nothing.
//   ms_per_present      the time of one forced present (goal: under 0.3 ms)
//   cpu_ms_per_present  the game's own processor time in it (the rest is
//                       the X server's copy and the wait for its answer)
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/surface.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using rw::Pixel;
using rw::Surface;
using Clock = std::chrono::steady_clock;

void Present(benchmark::State& state, int changedRows) {
  std::string error;
  auto backend = rw::SdlBackend::Create(error);
  if (!backend) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  backend->ShowWindow();
  Surface frames[2] = {Surface(640, 480), Surface(640, 480)};
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        frames[f].Row(y)[x] =
            y < changedRows ? Pixel((x * 7 + y * 13 + f * 101) & 0xFFFFFF) : Pixel(0x204060);
  int n = 0;
  // Untimed first: a new X server's first presents of a window (its
  // pages touched, the shared image attached) are no present of a game
  // that has been running.
  for (int i = 0; i < 200; ++i) backend->Present(frames[n++ & 1], true);
  std::vector<double> times, cpu;
  auto threadMs = [] {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
  };
  for (auto _ : state) {
    auto t0 = Clock::now();
    const double c0 = threadMs();
    backend->Present(frames[n++ & 1], true);
    cpu.push_back(threadMs() - c0);
    const double t = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    times.push_back(t);
    state.SetIterationTime(t * 1e-3);
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  std::nth_element(cpu.begin(), cpu.begin() + cpu.size() / 2, cpu.end());
  state.counters["ms_per_present"] = times[times.size() / 2];
  state.counters["cpu_ms_per_present"] = cpu[cpu.size() / 2];
  state.counters["goal_ms"] = 0.3;
}

void BM_PresentAllRows(benchmark::State& state) {
  Present(state, 480);
}
void BM_PresentViewRows(benchmark::State& state) {
  Present(state, 360);
}

BENCHMARK(BM_PresentAllRows)->UseManualTime()->Iterations(2000);
BENCHMARK(BM_PresentViewRows)->UseManualTime()->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
