// SPDX-License-Identifier: GPL-3.0-or-later
// A backend that stands in for a machine: a clock the test sets (a sleep
// jumps it), input queued by the test, every wave started recorded, every
// picture dropped. Whole-game runs go through the headless backend instead.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace rw::test {

class FakeBackend : public Backend {
 public:
  double now = 36000.0;  // 10 in the morning
  std::deque<InputEvent> events;
  std::vector<std::string> waves;
  bool cursorVisible = true;
  bool clipped = false;
  // Once the queue is empty: the window is closed at every later poll.
  bool quitWhenIdle = false;

  double Now() override { return now; }
  void SleepUntil(double deadline) override {
    if (deadline > now) now = deadline;
  }
  bool PollEvent(InputEvent& ev) override {
    if (events.empty()) {
      if (!quitWhenIdle) return false;
      ev = InputEvent{};
      ev.kind = InputEvent::Kind::Quit;
      return true;
    }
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

}  // namespace rw::test
