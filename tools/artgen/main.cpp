// SPDX-License-Identifier: GPL-3.0-or-later
// reedwing-artgen: draws the game's sprite sheets, landscapes and the
// embedded font picture into the build's game folder.
//   reedwing-artgen --game-dir DIR --media-dir DIR --alpha FILE [--only NAME]
//   reedwing-artgen --sheet OUTDIR ... (overview pictures of what was drawn)
#include <fontconfig/fontconfig.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "jobs.h"

int main(int argc, char** argv) {
  rw::art::Paths paths;
  std::string sheetDir, only;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--game-dir")
      paths.gameDir = argv[i + 1];
    else if (a == "--media-dir")
      paths.mediaDir = argv[i + 1];
    else if (a == "--alpha")
      paths.alphaFile = argv[i + 1];
    else if (a == "--sheet")
      sheetDir = argv[i + 1];
    else if (a == "--only")
      only = argv[i + 1];
    else {
      std::fprintf(stderr, "reedwing-artgen: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  if (paths.gameDir.empty() || paths.mediaDir.empty() || paths.alphaFile.empty()) {
    std::fprintf(stderr,
                 "usage: reedwing-artgen --game-dir DIR --media-dir DIR --alpha FILE "
                 "[--sheet OUTDIR] [--only NAME]\n");
    return 2;
  }
  // Font set-up once, before the threads share it.
  FcInit();
  if (!sheetDir.empty()) {
    rw::art::WriteOverviews(paths, sheetDir);
    return 0;
  }
  std::vector<rw::art::Job> jobs;
  rw::art::AddAlphaJobs(jobs, paths);
  rw::art::AddBirdSheetJobs(jobs, paths);
  rw::art::AddGunSheetJobs(jobs, paths);
  rw::art::AddDecoySheetJobs(jobs, paths);
  rw::art::AddBbqSheetJobs(jobs, paths);
  rw::art::AddLandscapeJobs(jobs, paths);
  if (!only.empty()) {
    std::vector<rw::art::Job> picked;
    for (auto& j : jobs)
      if (j.name.find(only) != std::string::npos) picked.push_back(j);
    jobs.swap(picked);
  }
  std::atomic<size_t> next{0};
  unsigned n = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < n; ++t)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < jobs.size();) jobs[i].run();
    });
  for (auto& w : workers) w.join();
  return 0;
}
