// SPDX-License-Identifier: GPL-3.0-or-later
// A window on a tiny backend with a clock the test sets, for driving the
// hunt's procedures one step at a time. Sounds started are recorded.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "state/frm_main.h"
#include "support/fake_backend.h"
#include "support/noise.h"
#include "support/temp_dir.h"

namespace rw::test {

// A game folder holding (empty) files of every cue the hunt plays, so the
// sound call hands them to the backend, which records them.
inline const std::string& CueFolder() {
  static const TempDir folder("rw_hunt_cues");
  static const std::string dir = [] {
    const std::string d = folder.Path();
    std::string audio = d + "/audio";
    mkdir(audio.c_str(), 0755);
    std::vector<std::string> names = {"if", "sp1", "sp2", "zodud1", "zodud2"};
    for (int i = 1; i <= 4; ++i) {
      names.push_back("c" + std::to_string(i));
      names.push_back("ambduck" + std::to_string(i));
    }
    for (int i = 1; i <= 3; ++i) {
      names.push_back("s" + std::to_string(i));
      names.push_back("k" + std::to_string(i));
      names.push_back("r" + std::to_string(i));
    }
    for (const std::string& n : names) std::ofstream(audio + "/" + n + ".wav") << "RIFF";
    return d;
  }();
  return dir;
}

class HuntTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetBackend(&backend);
    SetGameDir(CueFolder());
    SeedRandom(12345);
    w = std::make_unique<FrmMain>();
    w->FramePace = 1;
    w->Season.GunType = 2;
    w->Season.LocationType = 3;
    w->Season.Blind = 1;
    w->Season.GunSensitivity = 5;
    w->Season.InvertY = 1;
    w->picLandscape.pic.Resize(2400, 800);
    // The built-in picture of letters, the sling and the bag is the art
    // generator's, which these tests do not wait for: noise in its place.
    Noise(w->picAlpha.pic, 404);
  }
  void TearDown() override {
    w.reset();
    SetBackend(nullptr);
  }
  // A bird of slot i in the air at (x, y) with the given size.
  DuckRecord& Bird(int i, Integer state, float x, float y, Integer size = 40) {
    DuckRecord& d = w->Ducks[i];
    d.State = state;
    d.X = x;
    d.Y = y;
    d.Size = size;
    d.Species = 1;
    return d;
  }

  FakeBackend backend;
  std::unique_ptr<FrmMain> w;
};

}  // namespace rw::test
