// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting journal's line at the end of an outing: the line made and
// appended to a file of a long season, as the way back to the truck pays
// for it, and the look for the season's folder that finds where the journal
// goes. Each reports ms_per_call; the two together are held to a millisecond.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "journal/appender.h"
#include "journal/record.h"
#include "platform/paths.h"
#include "season/season_file.h"

namespace {

// A full day: twenty birds down, sixty shots.
rw::journal::Outing FullOuting() {
  rw::journal::Outing o;
  o.player = "Al";
  o.date = "December 12";
  o.weatherName = "Snow";
  o.coverName = "Snowy";
  o.locationName = "Big Water Hunting";
  o.gunName = "12-ga. Automatic";
  o.calls = {12, 4, 3, 2};
  for (int i = 0; i < 60; ++i) o.shots.push_back({20 + i % 20, i % 3 == 0});
  for (int i = 0; i < 20; ++i) {
    o.down.push_back({1 + i % 13, "Canada Goose", i % 2 == 1, 100 * i, 700 + i});
    o.retrieved.push_back({1 + i % 13, "Canada Goose", i % 2 == 1, 1});
  }
  o.start = "2026-12-25T07:00:00";
  o.end = "2026-12-25T08:00:00";
  return o;
}

void BM_OutingLineAppended(benchmark::State& state) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") /
                                    ("reedwing-journal-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "journal.jsonl").string();
  const rw::journal::Outing o = FullOuting();
  std::string error;
  // A season's worth of lines already there.
  for (int i = 0; i < 300; ++i) rw::journal::AppendLines(path, rw::journal::OutingLine(o), error);
  for (auto _ : state) {
    if (!rw::journal::AppendLines(path, rw::journal::OutingLine(o), error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.counters["ms_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutingLineAppended)->Iterations(2000)->Repetitions(3)->UseRealTime();

// SeasonFolder() tries a file in the game folder to see that it can be
// written.
void BM_SeasonFolder(benchmark::State& state) {
  const char* tmp = std::getenv("TMPDIR");
  const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") /
                                    ("reedwing-folder-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  rw::SetGameDir(dir.string());
  for (auto _ : state) benchmark::DoNotOptimize(rw::SeasonFolder());
  state.counters["ms_per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SeasonFolder)->Iterations(2000)->Repetitions(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
