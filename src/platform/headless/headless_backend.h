// SPDX-License-Identifier: GPL-3.0-or-later
// The backend for tests and automation: no display and no sound device. A
// virtual clock that moves only when the game sleeps or waits, input from a
// script, answers for message boxes, and the last presented picture kept for
// screenshots. Same options and script, same run.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display_scale.h"
#include "platform/headless/script.h"

namespace rw {

struct HeadlessOptions {
  double clockStart = 12 * 3600.0;  // --clock, seconds since midnight
  int dpi = 96;                     // --dpi
  int desktopWidth = 1920;          // --desktop WxH
  int desktopHeight = 1080;
  bool refuseDisplayMode = false;  // --refuse-display-mode
};

class HeadlessBackend : public Backend {
 public:
  // baseDir: the folder relative shot and dump paths are taken from (the
  // script's folder).
  HeadlessBackend(std::vector<ScriptLine> script, std::string baseDir,
                  const HeadlessOptions& options);

  // Reads and parses a script file; null with the errors ("FILE:LINE: ...")
  // when it cannot be read or has bad lines.
  static std::unique_ptr<HeadlessBackend> FromFile(const std::string& scriptPath,
                                                   const HeadlessOptions& options,
                                                   std::vector<std::string>& errors);

  double Now() override;
  void SleepUntil(double deadline) override;
  bool PollEvent(InputEvent& ev) override;
  void WaitEvent(double deadline) override;

  void ShowWindow() override {}
  void Present(const Surface& frame, bool force) override;
  // The density given, read as a desktop's would be (display_scale.h).
  int Dpi() override { return GameDpi(options_.dpi); }
  void DesktopSize(int& width, int& height) override;
  bool ChangeDisplayMode(int width, int height) override;

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const Surface& frame) override;
  MsgAnswer MessageBoxWithDefault(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const Surface& frame, MsgAnswer defaultAnswer) override;
  void SetCursorVisible(bool) override {}
  void ClipCursor(const ClipRect* rect) override;
  void SetCursorShape(CursorShape) override {}
  void WarpMouse(int x, int y) override;
  void OpenUrl(const std::string& address) override;

  bool LoadImage(const std::string& hostPath, Surface& out) override;
  bool SavePng(const std::string& hostPath, const Surface& picture) override;

  bool StartWave(const std::string& hostPath, double& length) override;
  bool WavePlaying() override;
  void StopWave() override;
  void PlayDefaultSound() override {}
  bool StartMusic(const std::string& hostPath, double from, double to) override;
  bool StartMusicRanges(const std::vector<MusicRange>& ranges) override;
  void StopMusic() override;
  double MusicLength(const std::string& hostPath) override;
  void PauseSound(bool paused) override;

  // ---- for tests ----
  const Surface& LastFrame() const { return lastFrame_; }
  int PresentCount() const { return presents_; }
  bool FullScreen() const { return fullScreen_; }

 private:
  // True when the next PollEvent may deliver something.
  bool InputReady() const;
  bool Held() const { return holding_ && now_ < holdUntil_; }
  std::string ResolveOutput(const std::string& path) const;
  void MovedClock();
  void StopOnSignal();

  std::vector<ScriptLine> script_;
  size_t next_ = 0;
  std::string baseDir_;
  HeadlessOptions options_;
  ScriptInput input_;
  std::deque<InputEvent> queue_;
  std::deque<MsgAnswer> answers_;
  // One script line per pass of the event pump: after a line's events the
  // pump is told "nothing more" once before the next line is taken.
  bool lineInPass_ = false;
  bool holding_ = false;
  double holdUntil_ = 0;
  bool ended_ = false;

  double now_ = 0;
  // Calls since the clock last moved; a game that spins on the clock
  // instead of sleeping would never see it move.
  long idleCalls_ = 0;
  double endedAt_ = 0;

  bool fullScreen_ = false;
  Surface lastFrame_;
  int presents_ = 0;

  double waveEnd_ = 0;
  double soundPausedAt_ = -1;
};

}  // namespace rw
