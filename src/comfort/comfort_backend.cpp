// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "comfort/comfort.h"
#include "comfort/overlay.h"
#include "engine/log.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace rw {
namespace {

constexpr char kIni[] = "rwg.ini";
constexpr double kBarSeconds = 1.5;
constexpr double kNoticeSeconds = 2;
constexpr double kCaptionSeconds = 2;
constexpr int kPicW = 640, kPicH = 480;

}  // namespace

ComfortBackend::ComfortBackend(std::unique_ptr<Backend> inner) : inner_(std::move(inner)) {}

// Read at the first look for input: by then the game has named its
// settings folder.
void ComfortBackend::LoadSettings() {
  loaded_ = true;
  std::vector<std::string> errors;
  keys_ = LoadKeyBindings(kIni, errors);
  for (const std::string& e : errors) std::fprintf(stderr, "reedwing: %s\n", e.c_str());
  pauseOnFocusLoss_ = GetPrivateProfileInt("Settings", "PauseOnFocusLoss", 1, kIni) != 0;
  effects_ =
      std::clamp(GetPrivateProfileInt("Audio", "EffectsVolume", 100, kIni), 0, 100) / 10 * 10;
  music_ = std::clamp(GetPrivateProfileInt("Audio", "MusicVolume", 100, kIni), 0, 100) / 10 * 10;
  muted_ = GetPrivateProfileInt("Audio", "Mute", 0, kIni) != 0;
  captions_ = GetPrivateProfileInt("Settings", "Captions", 0, kIni) != 0;
  padSpeed_ = std::clamp(GetPrivateProfileInt("Settings", "PadSpeed", 600, kIni), 50, 5000);
  // Full volume is what the mixer starts with.
  if (effects_ != 100 || music_ != 100 || muted_) ApplyVolumes();
}

double ComfortBackend::Now() {
  return paused_ ? pausedAt_ : inner_->Now() - held_;
}

bool ComfortBackend::PollEvent(InputEvent& ev) {
  if (!loaded_) LoadSettings();
  for (;;) {
    if (!pending_.empty()) {
      ev = std::move(pending_.front());
      pending_.erase(pending_.begin());
      return true;
    }
    if (!inner_->PollEvent(ev)) {
      // The stick moves the pointer as time goes; the warp comes back as
      // the mouse move a mouse would give.
      if (stickX_ != 0 || stickY_ != 0) PadPointer();
      if (!pending_.empty()) continue;
      return false;
    }
    if (Take(ev)) continue;
    if (ev.kind == InputEvent::Kind::MouseMove || ev.kind == InputEvent::Kind::MouseDown ||
        ev.kind == InputEvent::Kind::MouseUp) {
      if (ev.x != pointerX_ || ev.y != pointerY_) padX_ = ev.x, padY_ = ev.y;
      pointerX_ = ev.x;
      pointerY_ = ev.y;
    }
    ev.shift |= padShift_;
    return true;
  }
}

void ComfortBackend::WaitEvent(double deadline) {
  // A tilted stick keeps the pointer moving a frame at a time.
  if (stickX_ != 0 || stickY_ != 0) deadline = std::min(deadline, Now() + 1.0 / 64);
  // A screen that draws nothing until the next click still loses the bar
  // or notice on time: the wait ends when the one showing is over, and the
  // game's next picture goes out without it.
  if (overlaid_) {
    const double now = inner_->Now();
    for (const double until : {barUntil_, noticeUntil_})
      if (until > now) deadline = std::min(deadline, until - held_);
  }
  inner_->WaitEvent(deadline + held_);
}

void ComfortBackend::PadPointer() {
  const double now = inner_->Now();
  const double dt = std::min(now - stickTick_, 0.1);
  if (dt < 1.0 / 128) return;
  stickTick_ = now;
  const double m = std::min(1.0, std::hypot(stickX_, stickY_));
  constexpr double kDeadZone = 0.15;
  if (m <= kDeadZone) return;
  // Fine near the centre, quick at full tilt.
  const double v = (m - kDeadZone) / (1 - kDeadZone);
  const double step = padSpeed_ * v * v * dt / m;
  padX_ = std::clamp(padX_ + stickX_ * step, 0.0, 639.0);
  padY_ = std::clamp(padY_ + stickY_ * step, 0.0, 479.0);
  const int x = static_cast<int>(std::lround(padX_)), y = static_cast<int>(std::lround(padY_));
  if (x != pointerX_ || y != pointerY_) inner_->WarpMouse(x, y);
}

void ComfortBackend::Mouse(InputEvent::Kind kind, int button) {
  InputEvent ev;
  ev.kind = kind;
  ev.x = pointerX_;
  ev.y = pointerY_;
  ev.button = button;
  ev.shift = padShift_;
  pending_.push_back(ev);
}

// The pad gives the game the mouse and key events a mouse and keyboard
// would: the triggers are the buttons, the left shoulder Shift, B Escape.
void ComfortBackend::PadButton(int code, bool down) {
  using K = InputEvent::Kind;
  auto button = [&](int b) {
    if (down == ((padButtons_ & b) != 0)) return;
    padButtons_ ^= b;
    Mouse(down ? K::MouseDown : K::MouseUp, b);
  };
  auto key = [&](K kind, int code) {
    InputEvent ev;
    ev.kind = kind;
    ev.key = code;
    ev.ch = code;
    ev.shift = padShift_;
    pending_.push_back(ev);
  };
  switch (code) {
    case kPadRightTrigger:
    case kPadA:
      button(kButtonLeft);
      break;
    case kPadLeftTrigger:
    case kPadX:
      button(kButtonRight);
      break;
    case kPadLeftShoulder:
      if (down == (padShift_ != 0)) break;
      padShift_ = down ? kShiftMask : 0;
      key(down ? K::KeyDown : K::KeyUp, kKeyShift);
      break;
    case kPadB:
      if (down) {
        key(K::KeyDown, kKeyEscape);
        key(K::Char, kKeyEscape);
      } else {
        key(K::KeyUp, kKeyEscape);
      }
      break;
    case kPadStart:
      if (down) RunPause(kByKey);
      break;
    case kPadBack:
      if (down) RunPause(kControlsCard);
      break;
    case kPadUp:
    case kPadDown:
    case kPadLeft:
    case kPadRight:
      if (down) PadToHotspot(code);
      break;
    default:
      break;
  }
}

// The nearest hotspot in the pressed direction, its centre weighed by how
// far it lies off that direction.
void ComfortBackend::PadToHotspot(int code) {
  if (!hotspots_) return;
  const int dx = code == kPadLeft ? -1 : code == kPadRight ? 1 : 0;
  const int dy = code == kPadUp ? -1 : code == kPadDown ? 1 : 0;
  double best = 1e18;
  int bx = -1, by = -1;
  for (const ClipRect& r : hotspots_()) {
    // The hotspot the pointer is on is where it leaves from.
    if (pointerX_ >= r.left && pointerX_ < r.right && pointerY_ >= r.top && pointerY_ < r.bottom)
      continue;
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const double along = (cx - pointerX_) * dx + (cy - pointerY_) * dy;
    const double across = std::abs((cx - pointerX_) * dy - (cy - pointerY_) * dx);
    if (along <= 0) continue;
    const double score = along + 2 * across;
    if (score < best) best = score, bx = cx, by = cy;
  }
  if (bx >= 0) inner_->WarpMouse(bx, by);
}

bool ComfortBackend::Take(const InputEvent& ev) {
  using K = InputEvent::Kind;
  switch (ev.kind) {
    case K::FocusLost:
      if (pauseOnFocusLoss_) RunPause(kByFocus);
      return true;
    case K::FocusGained:
      return true;
    case K::PadButton:
      PadButton(ev.key, ev.button != 0);
      return true;
    case K::PadStick:
      if (stickX_ == 0 && stickY_ == 0) stickTick_ = inner_->Now();
      stickX_ = ev.x / 1000.0;
      stickY_ = ev.y / 1000.0;
      return true;
    case K::KeyUp:
      if (swallowKey_ && ev.key == swallowKey_) {
        swallowKey_ = 0;
        return true;
      }
      return false;
    case K::Char:
      // Alt+Enter's Enter is ours.
      return swallowKey_ == kKeyEnter && ev.ch == kKeyEnter;
    case K::MouseUp:
      if (swallowButton_ & ev.button) {
        swallowButton_ &= ~ev.button;
        return true;
      }
      return false;
    case K::KeyDown:
      break;
    default:
      return false;
  }
  // A key of ours held down repeats: one press, one action.
  if (swallowKey_ && ev.key == swallowKey_) return true;
  int action = -1;
  if (ev.key == kKeyEnter && (ev.shift & kAltMask)) {
    action = static_cast<int>(ComfortAction::FullScreen);
  } else {
    for (int i = 0; i < kComfortActions && action < 0; ++i)
      if (keys_[i] == ev.key) action = i;
    // The keyboard's own Pause key pauses unless it was given to another.
    if (action < 0 && ev.key == kKeyPause) action = static_cast<int>(ComfortAction::Pause);
  }
  if (action < 0) return false;
  swallowKey_ = ev.key;
  switch (static_cast<ComfortAction>(action)) {
    case ComfortAction::Pause:
      RunPause(kByKey);
      break;
    case ComfortAction::FullScreen: {
      InputEvent fs;
      fs.kind = K::FullScreenKey;
      pending_.push_back(fs);
      break;
    }
    case ComfortAction::EffectsDown:
    case ComfortAction::EffectsUp:
    case ComfortAction::MusicDown:
    case ComfortAction::MusicUp:
    case ComfortAction::Mute:
      ChangeVolume(static_cast<ComfortAction>(action));
      break;
    case ComfortAction::Screenshot:
      TakeScreenshot();
      break;
    case ComfortAction::Captions:
      ToggleCaptions();
      break;
    case ComfortAction::Controls:
      RunPause(kControlsCard);
      break;
    default:
      break;
  }
  return true;
}

// The game is held inside its own look for input: nothing of it runs, its
// clock stands, and the time the player spent is taken off its clock after.
void ComfortBackend::RunPause(PauseWhy why) {
  const bool byFocus = why == kByFocus;
  using K = InputEvent::Kind;
  pausedAt_ = inner_->Now() - held_;
  paused_ = true;
  const double start = inner_->Now();
  inner_->PauseSound(true);
  LogLine("pause")
      .Str("op", "start")
      .Str("by", byFocus         ? "focus"
                 : why == kByKey ? "key"
                                 : "controls");
  Surface dimmed = GamePicture();
  if (why == kControlsCard) {
    std::array<std::string, kComfortActions> names;
    for (int i = 0; i < kComfortActions; ++i) names[i] = ComfortKeyName(keys_[i]);
    DrawControlsCard(dimmed, names);
  } else {
    DrawPausedPicture(dimmed);
  }
  inner_->Present(dimmed, true);
  overlaid_ = true;
  bool resume = false;
  while (!resume) {
    InputEvent ev;
    if (!inner_->PollEvent(ev)) {
      inner_->WaitEvent(inner_->Now() + 0.25);
      continue;
    }
    switch (ev.kind) {
      case K::Quit:
      case K::Dump:
        // The game looks only after the pause, with nothing of it changed.
        pending_.push_back(ev);
        resume = ev.kind == K::Quit;
        break;
      case K::Screenshot:
        if (!inner_->SavePng(ev.path, dimmed))
          LogLine("file").Str("op", "write").Str("path", ev.path).Str("result", "failed");
        break;
      case K::KeyDown:
        if (ev.key == swallowKey_) break;  // the pause key still held
        swallowKey_ = ev.key;
        resume = true;
        break;
      case K::MouseDown:
        swallowButton_ |= ev.button;
        resume = true;
        break;
      case K::KeyUp:
        if (ev.key == swallowKey_)
          swallowKey_ = 0;
        else
          pending_.push_back(ev);  // a key held from before lets go
        break;
      case K::MouseUp:
      case K::MouseMove:
        pending_.push_back(ev);
        break;
      case K::FocusGained:
        resume = byFocus;
        break;
      case K::PadButton:
        resume = ev.button != 0;
        break;
      case K::PadStick:
        stickX_ = ev.x / 1000.0;
        stickY_ = ev.y / 1000.0;
        break;
      default:
        break;
    }
  }
  held_ += inner_->Now() - start;
  paused_ = false;
  inner_->PauseSound(false);
  LogLine("pause").Str("op", "end");
  inner_->Present(picture_, true);
  overlaid_ = false;
}

void ComfortBackend::ChangeVolume(ComfortAction action) {
  const char* key = "Mute";
  int value = 0;
  switch (action) {
    case ComfortAction::EffectsDown:
    case ComfortAction::EffectsUp:
      effects_ = std::clamp(effects_ + (action == ComfortAction::EffectsUp ? 10 : -10), 0, 100);
      key = "EffectsVolume";
      value = effects_;
      break;
    case ComfortAction::MusicDown:
    case ComfortAction::MusicUp:
      music_ = std::clamp(music_ + (action == ComfortAction::MusicUp ? 10 : -10), 0, 100);
      key = "MusicVolume";
      value = music_;
      break;
    default:
      muted_ = !muted_;
      value = muted_ ? 1 : 0;
      break;
  }
  ApplyVolumes();
  LogLine("volume").Int("effects", effects_).Int("music", music_).Bool("mute", muted_);
  WritePrivateProfileString("Audio", key, std::to_string(value), kIni);
  bar_ = action;
  barUntil_ = inner_->Now() + kBarSeconds;
  ShowOverlay();
}

// The picture as the game drew it, without ours over it.
void ComfortBackend::TakeScreenshot() {
  const std::string folder = PicturesFolder() + "/Reedwing";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = ScreenshotPath(folder);
  const Surface& picture = GamePicture();
  const bool saved = picture.Width() > 0 && inner_->SavePng(path, picture);
  LogLine("screenshot").Str("path", path).Bool("saved", saved);
  const std::string name = path.substr(path.rfind('/') + 1);
  Notice(saved ? "Saved " + name : "Could not save " + name, kNoticeSeconds);
}

void ComfortBackend::Notice(const std::string& text, double seconds) {
  notice_ = text;
  noticeUntil_ = inner_->Now() + seconds;
  ShowOverlay();
}

void ComfortBackend::ToggleCaptions() {
  captions_ = !captions_;
  WritePrivateProfileString("Settings", "Captions", captions_ ? "1" : "0", kIni);
  Notice(captions_ ? "Captions on" : "Captions off", kNoticeSeconds);
}

bool ComfortBackend::StartWave(const std::string& hostPath, double& length) {
  const bool started = inner_->StartWave(hostPath, length);
  if (!started || !captions_) return started;
  if (captionOf_.empty()) captionOf_ = ReadCaptions(GamePath("\\audio\\captions.txt"));
  std::string name = hostPath.substr(hostPath.find_last_of("/\\") + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0)
    name.resize(name.size() - 4);
  const auto it = captionOf_.find(name);
  const std::string text = it != captionOf_.end() ? it->second : "";
  LogLine("caption").Str("cue", name).Str("text", text);
  // Drawn with the game's next picture: the cue starts mid-frame.
  if (!text.empty()) {
    notice_ = text;
    noticeUntil_ = inner_->Now() + kCaptionSeconds;
  }
  return started;
}

std::map<std::string, std::string> ReadCaptions(const std::string& path) {
  std::map<std::string, std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string name = line.substr(0, eq);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out[name] = line.substr(eq + 1);
  }
  return out;
}

void ComfortBackend::ApplyVolumes() {
  inner_->SetVolumes(muted_ ? 0 : effects_, muted_ ? 0 : music_);
}

bool ComfortBackend::OverlayDue() {
  const double now = inner_->Now();
  return now < barUntil_ || now < noticeUntil_;
}

const Surface& ComfortBackend::GamePicture() {
  if (!kept_ && anyShown_ && inner_->KeepsPicture()) {
    inner_->CopyPicture(picture_);
    stamps_.assign(kPicH, 0);
    kept_ = true;
  }
  return picture_;
}

void ComfortBackend::ShowOverlay() {
  Surface shown = GamePicture();
  const double now = inner_->Now();
  const bool music = bar_ == ComfortAction::MusicDown || bar_ == ComfortAction::MusicUp;
  if (now < barUntil_)
    DrawVolumeBar(shown, music ? "Music" : "Effects", music ? music_ : effects_, muted_);
  if (now < noticeUntil_) DrawNotice(shown, notice_);
  inner_->Present(shown, true);
  overlaid_ = true;
}

void ComfortBackend::Present(const Surface& frame, bool force) {
  picture_ = frame;
  stamps_.assign(kPicH, 0);
  kept_ = anyShown_ = true;
  if (OverlayDue()) {
    ShowOverlay();
    return;
  }
  inner_->Present(frame, force || overlaid_);
  overlaid_ = false;
}

void ComfortBackend::KeepRows(const Pixel* const* rows, const uint64_t* stamps) {
  if (!kept_ || picture_.Width() != kPicW || picture_.Height() != kPicH) {
    if (picture_.Width() != kPicW || picture_.Height() != kPicH) picture_.Resize(kPicW, kPicH);
    stamps_.assign(kPicH, 0);
  }
  // Only rows that changed since the last picture are copied, each run of
  // them that lies row after row in the game's picture (the view while
  // hunting) in one copy: row by row, the library's copy is entered 360
  // times a frame.
  auto unchanged = [&](int y) {
    return stamps && stamps[y] != 0 && stamps[y] == stamps_[y] && rows[y] == rowOf_[y];
  };
  Pixel* to = picture_.Row(0);
  for (int y = 0; y < kPicH;) {
    if (unchanged(y)) {
      ++y;
      continue;
    }
    int end = y + 1;
    while (end < kPicH && !unchanged(end) && rows[end] == rows[end - 1] + kPicW) ++end;
    std::memcpy(to + static_cast<size_t>(y) * kPicW, rows[y],
                static_cast<size_t>(end - y) * kPicW * sizeof(Pixel));
    for (; y < end; ++y) {
      stamps_[y] = stamps ? stamps[y] : 0;
      rowOf_[y] = rows[y];
    }
  }
  kept_ = true;
}

void ComfortBackend::PresentRows(const Pixel* const* rows, const uint64_t* stamps, bool force) {
  anyShown_ = true;
  // The rows are the game's only during this call: what our overlay is
  // drawn over is kept now, and without it the backend keeps the picture.
  const bool overlay = OverlayDue();
  if (overlay || !inner_->KeepsPicture())
    KeepRows(rows, stamps);
  else
    kept_ = false;
  if (overlay) {
    ShowOverlay();
    return;
  }
  // After our overlay every row is compared again.
  inner_->PresentRows(rows, overlaid_ ? nullptr : stamps, force || overlaid_);
  overlaid_ = false;
}

}  // namespace rw
