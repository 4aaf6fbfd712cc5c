// SPDX-License-Identifier: GPL-3.0-or-later
// reedwing-soundgen: writes every wave cue into GAME/audio and the five
// tunes into MEDIA/music. Deterministic; unchanged files keep their bytes.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cues.h"
#include "media_file.h"
#include "music.h"
#include "ogg_encode.h"

namespace {

// Builds a list of independent render jobs, one per tune or cue, and runs them on a small pool of
// threads. Each job renders a buffer, sets its level, encodes it and hands the bytes to
// WriteIfChanged, returning false if it got nothing to write. The list must be complete before the
// threads start, because they read it without a lock and share only an atomic index. One failed
// job doesn't stop the rest, but it does change the exit code.
struct Job {
  std::string label;
  std::function<bool()> run;
};

void Report(const std::string& path, const sg::Buffer& b, int channels) {
  std::fprintf(stderr, "%-60s %7.2f s  rms %6.1f dB  peak %6.1f dB\n", path.c_str(),
               static_cast<double>(b.size()) / channels / sg::kRate, sg::ActiveRmsDb(b),
               sg::PeakDb(b));
}

void Usage() {
  std::fprintf(stderr, "usage: reedwing-soundgen --game-dir DIR --media-dir DIR\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string gameDir, mediaDir;
  bool report = false;
  // An option given last without its value falls through to the usage message and exit code 2.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--game-dir" && i + 1 < argc) {
      gameDir = argv[++i];
    } else if (a == "--media-dir" && i + 1 < argc) {
      mediaDir = argv[++i];
    } else if (a == "--report") {
      report = true;  // levels of each file, for checking the mix by numbers
    } else {
      Usage();
      return 2;
    }
  }
  if (gameDir.empty() || mediaDir.empty()) {
    Usage();
    return 2;
  }

  std::vector<Job> jobs;
  // The tunes take longest: start them first.
  for (int track = 2; track <= 6; ++track) {
    char name[32];
    std::snprintf(name, sizeof name, "track%02d.ogg", track);
    std::string path = mediaDir + "/music/" + name;
    // Captured by copy, because the job runs after this iteration's locals are gone.
    jobs.push_back({name, [track, path, report] {
                      sg::Buffer music = sg::RenderTrack(track);
                      // The music sits well under the cues.
                      sg::Normalise(music, -26.0f, -1.0f);
                      if (report) Report(path, music, 2);
                      std::vector<uint8_t> ogg =
                          sg::EncodeOggVorbis(music, 2, sg::kRate, 0.3f, 0x52570000 + track);
                      if (ogg.empty()) return false;
                      media::WriteIfChanged(path, ogg);
                      return true;
                    }});
  }
  for (const sg::CueSpec& cue : sg::AllCues()) {
    std::string path = gameDir + "/audio/" + cue.name + ".wav";
    jobs.push_back({cue.name + ".wav", [cue, path, report] {
                      sg::Buffer b = cue.make();
                      if (b.empty()) return false;
                      // Each cue brings its own target level, while the tunes share one.
                      sg::Normalise(b, cue.rmsDb, -1.0f);
                      if (report) Report(path, b, 1);
                      media::WriteIfChanged(path, sg::EncodeWav16(b, 1, sg::kRate));
                      return true;
                    }});
  }

  // The captions beside the cues, one "name=caption" line each.
  std::string captions;
  for (const sg::CueSpec& cue : sg::AllCues()) captions += cue.name + "=" + cue.caption + "\n";
  media::WriteIfChanged(gameDir + "/audio/captions.txt",
                        std::vector<uint8_t>(captions.begin(), captions.end()));

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex printMutex;
  auto worker = [&] {
    for (;;) {
      // Each index is handed out once. With three jobs and two workers, 0 to 2 run, and 3 and 4
      // end the loops.
      size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      if (!jobs[i].run()) {
        std::lock_guard<std::mutex> lock(printMutex);
        std::fprintf(stderr, "reedwing-soundgen: could not make %s (is espeak-ng installed?)\n",
                     jobs[i].label.c_str());
        failed = true;
      }
    }
  };
  // hardware_concurrency may return 0, which still gives one worker; 16 cores give eight.
  unsigned n = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
  // Joining must come before failed is read and before the locals the workers hold by reference go
  // away.
  for (std::thread& t : threads) t.join();
  return failed ? 1 : 0;
}
