// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/log.h"
#include "platform/image/image_io.h"
#include "platform/media_info.h"
#include "platform/stop_signal.h"

namespace rw {
namespace {

// A game that calls the clock this often without it moving is spinning on
// it; the virtual clock would never move, so the run is stopped.
constexpr long kSpinLimit = 50'000'000;
// After the script has ended and the window was told to close, this much
// game time may pass before the run is called stuck.
constexpr double kCloseGrace = 600.0;

[[noreturn]] void Stuck(const char* why, double now) {
  std::fprintf(stderr, "reedwing --headless: %s (game clock %.3f s)\n", why, now);
  std::exit(3);
}

// The music log's account of a play: "FILE FROM TO" per range ("gap" for
// silence), a run of equal ranges (the whole repeats of a tune) as one with
// " xN".
std::string DescribeRanges(const std::vector<MusicRange>& ranges) {
  std::string out;
  for (size_t i = 0; i < ranges.size();) {
    const MusicRange& r = ranges[i];
    size_t n = 1;
    while (i + n < ranges.size() && ranges[i + n].hostPath == r.hostPath &&
           ranges[i + n].from == r.from && ranges[i + n].to == r.to)
      ++n;
    char range[64];
    std::snprintf(range, sizeof range, " %.3f %.3f", r.from, r.to);
    out += (out.empty() ? "" : "; ") +
           (r.hostPath.empty() ? std::string("gap")
                               : std::filesystem::path(r.hostPath).filename().string()) +
           range + (n > 1 ? " x" + std::to_string(n) : "");
    i += n;
  }
  return out;
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptLine> script, std::string baseDir,
                                 const HeadlessOptions& options)
    : script_(std::move(script)), baseDir_(std::move(baseDir)), options_(options) {
  now_ = options_.clockStart;
}

std::unique_ptr<HeadlessBackend> HeadlessBackend::FromFile(const std::string& scriptPath,
                                                           const HeadlessOptions& options,
                                                           std::vector<std::string>& errors) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) {
    errors.push_back(scriptPath + ": cannot read the script");
    return nullptr;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<ScriptError> bad;
  std::vector<ScriptLine> lines = ParseScript(text, bad);
  for (const ScriptError& e : bad)
    errors.push_back(scriptPath + ":" + std::to_string(e.line) + ": " + e.message);
  if (!bad.empty()) return nullptr;
  std::string base = std::filesystem::absolute(scriptPath).parent_path().string();
  return std::make_unique<HeadlessBackend>(std::move(lines), base, options);
}

void HeadlessBackend::MovedClock() {
  idleCalls_ = 0;
}

double HeadlessBackend::Now() {
  if (++idleCalls_ > kSpinLimit) Stuck("the game waits on the clock without sleeping", now_);
  return now_;
}

// A stop signal closes the game as the close button does; without a game
// the run simply ends.
void HeadlessBackend::StopOnSignal() {
  int sig = TakeStopSignal();
  if (sig && !RunStopHandler(sig)) std::exit(0);
}

void HeadlessBackend::SleepUntil(double deadline) {
  StopOnSignal();
  if (deadline > now_) {
    now_ = deadline;
    MovedClock();
  }
}

bool HeadlessBackend::InputReady() const {
  return !queue_.empty() || !Held();
}

std::string HeadlessBackend::ResolveOutput(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_absolute() || baseDir_.empty()) return path;
  return (std::filesystem::path(baseDir_) / p).lexically_normal().string();
}

bool HeadlessBackend::PollEvent(InputEvent& ev) {
  StopOnSignal();
  if (++idleCalls_ > kSpinLimit) Stuck("the game polls for input without sleeping", now_);
  if (!queue_.empty()) {
    ev = std::move(queue_.front());
    queue_.pop_front();
    return true;
  }
  if (lineInPass_) {
    lineInPass_ = false;
    return false;
  }
  if (Held()) return false;
  holding_ = false;
  if (next_ >= script_.size()) {
    // The script is over: the window is closed, as often as the game asks.
    if (!ended_) {
      ended_ = true;
      endedAt_ = now_;
    } else if (now_ - endedAt_ > kCloseGrace) {
      Stuck("the game did not close after the script ended", now_);
    }
    ev = InputEvent();
    ev.kind = InputEvent::Kind::Quit;
    lineInPass_ = true;
    return true;
  }
  ScriptLine line = script_[next_++];
  idleCalls_ = 0;
  switch (line.op) {
    case ScriptLine::Op::Wait:
      holding_ = true;
      holdUntil_ = now_ + line.seconds;
      break;
    case ScriptLine::Op::Answer:
      answers_.push_back(line.answer);
      break;
    case ScriptLine::Op::Shot:
    case ScriptLine::Op::Dump:
      line.text = ResolveOutput(line.text);
      input_.Expand(line, queue_);
      break;
    default:
      input_.Expand(line, queue_);
  }
  if (queue_.empty()) return false;
  lineInPass_ = true;
  ev = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void HeadlessBackend::WaitEvent(double deadline) {
  StopOnSignal();
  if (InputReady()) return;
  if (std::isnan(deadline)) deadline = std::numeric_limits<double>::infinity();
  // Held by a wait line: time passes up to the deadline or the wait's end.
  double target = std::min(deadline, holdUntil_);
  if (target > now_) {
    now_ = target;
    MovedClock();
  }
}

void HeadlessBackend::Present(const Surface& frame, bool force) {
  lastFrame_ = frame;
  ++presents_;
}

void HeadlessBackend::DesktopSize(int& width, int& height) {
  width = options_.desktopWidth;
  height = options_.desktopHeight;
}

bool HeadlessBackend::ChangeDisplayMode(int width, int height) {
  bool ok = !options_.refuseDisplayMode;
  if (ok) fullScreen_ = width == 640 && height == 480;
  return ok;
}

MsgAnswer HeadlessBackend::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                      const Surface& frame) {
  return MessageBoxWithDefault(text, buttons, icon, frame,
                               buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
}

MsgAnswer HeadlessBackend::MessageBoxWithDefault(const std::string& text, MsgButtons buttons,
                                                 MsgIcon icon, const Surface& frame,
                                                 MsgAnswer defaultAnswer) {
  // A box that appears while the script's next line is its answer takes it,
  // so an answer may be written just after the step that opens the box.
  if (answers_.empty() && !Held() && next_ < script_.size() &&
      script_[next_].op == ScriptLine::Op::Answer) {
    answers_.push_back(script_[next_++].answer);
  }
  MsgAnswer def = buttons == MsgButtons::Ok ? MsgAnswer::Ok : defaultAnswer;
  if (answers_.empty()) return def;
  MsgAnswer a = answers_.front();
  answers_.pop_front();
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  return a == MsgAnswer::Ok ? def : a;
}

void HeadlessBackend::ClipCursor(const ClipRect* rect) {
  input_.SetClip(rect);
}

void HeadlessBackend::WarpMouse(int x, int y) {
  // Moving the pointer is seen by the game as a mouse move, as on a desktop.
  input_.Warp(x, y);
  InputEvent ev;
  ev.kind = InputEvent::Kind::MouseMove;
  ev.x = input_.X();
  ev.y = input_.Y();
  ev.button = input_.Buttons();
  ev.shift = input_.Shift();
  queue_.push_back(ev);
}

// The window services log the address; a test run opens no browser.
void HeadlessBackend::OpenUrl(const std::string& address) {}

bool HeadlessBackend::LoadImage(const std::string& hostPath, Surface& out) {
  return LoadImageFile(hostPath, out);
}

bool HeadlessBackend::SavePng(const std::string& hostPath, const Surface& picture) {
  return SavePngFile(hostPath, picture);
}

bool HeadlessBackend::StartWave(const std::string& hostPath, double& length) {
  // The same judgement as the SDL backend's, so the log says what a player
  // would hear.
  std::optional<WaveLayout> wave = CueWave(hostPath);
  if (!wave) return false;
  const double seconds = wave->Seconds();
  length = seconds;
  waveEnd_ = now_ + seconds;
  return true;
}

bool HeadlessBackend::WavePlaying() {
  return now_ < waveEnd_;
}

void HeadlessBackend::StopWave() {
  waveEnd_ = std::min(waveEnd_, now_);
}

bool HeadlessBackend::StartMusic(const std::string& hostPath, double from, double to) {
  LogLine("music").Str("op", "start").Str("ranges", DescribeRanges({{hostPath, from, to}}));
  return MusicLength(hostPath) >= 0;
}

bool HeadlessBackend::StartMusicRanges(const std::vector<MusicRange>& ranges) {
  bool playable = false;
  for (const MusicRange& r : ranges)
    if (!r.hostPath.empty() && MusicLength(r.hostPath) >= 0) playable = true;
  LogLine("music").Str("op", "start").Str("ranges", DescribeRanges(ranges));
  return playable;
}

void HeadlessBackend::StopMusic() {
  LogLine("music").Str("op", "stop");
}

double HeadlessBackend::MusicLength(const std::string& hostPath) {
  double seconds = WaveFileLength(hostPath);
  return seconds >= 0 ? seconds : OggFileLength(hostPath);
}

}  // namespace rw

namespace rw {

// A held wave goes on for what it had left.
void HeadlessBackend::PauseSound(bool paused) {
  if (paused) {
    soundPausedAt_ = now_;
  } else if (soundPausedAt_ >= 0) {
    if (waveEnd_ > soundPausedAt_) waveEnd_ += now_ - soundPausedAt_;
    soundPausedAt_ = -1;
  }
}

}  // namespace rw
