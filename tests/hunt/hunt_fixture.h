// A window on a tiny backend with a clock the test sets, for driving the
// hunt's procedures one step at a time. Sounds started are recorded.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "shell/frm_main.h"

namespace rw::test {

class FakeBackend : public Backend {
 public:
  double now = 36000.0;  // 10 in the morning
  std::deque<InputEvent> events;
  std::vector<std::string> waves;
  bool cursorVisible = true;
  bool clipped = false;

  double Now() override { return now; }
  void SleepUntil(double deadline) override {
    if (deadline > now) now = deadline;
  }
  bool PollEvent(InputEvent& ev) override {
    if (events.empty()) return false;
    ev = events.front();
    events.pop_front();
    return true;
  }
  void WaitEvent(double deadline) override { SleepUntil(deadline); }
  void ShowWindow() override {}
  void Present(const Surface&, bool) override {}
  int Dpi() override { return 96; }
  void DesktopSize(int& width, int& height) override {
    width = 1280;
    height = 1024;
  }
  bool ChangeDisplayMode(int, int) override { return true; }
  MsgAnswer MessageBox(const std::string&, MsgButtons, MsgIcon, const Surface&) override {
    return MsgAnswer::Ok;
  }
  void SetCursorVisible(bool visible) override { cursorVisible = visible; }
  void ClipCursor(const ClipRect* rect) override { clipped = rect != nullptr; }
  void SetCursorShape(CursorShape) override {}
  void WarpMouse(int, int) override {}
  void OpenUrl(const std::string&) override {}
  bool LoadImage(const std::string&, Surface&) override { return false; }
  bool SavePng(const std::string&, const Surface&) override { return true; }
  bool StartWave(const std::string& hostPath, double& length) override {
    waves.push_back(hostPath);
    length = 0.5;
    return true;
  }
  bool WavePlaying() override { return false; }
  void StopWave() override {}
  void PlayDefaultSound() override {}
  bool StartMusic(const std::string&, double, double) override { return true; }
  void StopMusic() override {}
  double MusicLength(const std::string&) override { return 100; }

  // Whether a wave whose path contains name was started.
  bool Played(const std::string& name) const {
    for (const std::string& p : waves)
      if (p.find(name) != std::string::npos) return true;
    return false;
  }
};

// A game folder holding (empty) files of every cue the hunt plays, so the
// sound call hands them to the backend, which records them.
inline const std::string& CueFolder() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/rw_hunt_cues_XXXXXX";
    std::string d = mkdtemp(pattern);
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
