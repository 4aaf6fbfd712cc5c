// SPDX-License-Identifier: GPL-3.0-or-later
// What lives around the game rather than in it: the player's own keys for
// pause, full screen and the volumes, read from the "Keys" and "Audio"
// sections of rwg.ini. The layer wraps the chosen backend, so the game
// sees only the mouse and key events it always did and a clock that holds
// still while the player has paused.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace rw {

enum class ComfortAction {
  Pause,
  FullScreen,
  Screenshot,
  EffectsDown,
  EffectsUp,
  MusicDown,
  MusicUp,
  Mute,
  Captions,
  Controls,
};
constexpr int kComfortActions = 10;

// The setting's name in the "Keys" section and the default key's name.
struct ComfortKey {
  const char* setting;
  const char* defaultKey;
};
extern const std::array<ComfortKey, kComfortActions> kComfortKeys;

// The game's code of a key named as SDL names it ("F9", "Pause", "Page Up"),
// case aside; 0 for a name that is no key of ours (every key the game or the
// name box uses is left out).
int ComfortKeyCode(const std::string& name);
// The name of a key of ours as the controls card shows it ("F9").
std::string ComfortKeyName(int code);

// The key of each action: the "Keys" section's name where it is a key,
// else the default, with one line on errors for each name that is not.
std::array<int, kComfortActions> LoadKeyBindings(const std::string& fileName,
                                                 std::vector<std::string>& errors);

// Where screenshots go: $(xdg-user-dir PICTURES), else ~/Pictures.
std::string PicturesFolder();
// A new file name in folder, by the date and time.
std::string ScreenshotPath(const std::string& folder);

// The captions file beside the waves: "name=caption" lines, names taken
// in lower case.
std::map<std::string, std::string> ReadCaptions(const std::string& path);

class ComfortBackend : public Backend {
 public:
  explicit ComfortBackend(std::unique_ptr<Backend> inner);

  double Now() override;
  void SleepUntil(double deadline) override { inner_->SleepUntil(deadline + held_); }
  bool PollEvent(InputEvent& ev) override;
  void WaitEvent(double deadline) override;

  void ShowWindow() override { inner_->ShowWindow(); }
  void Present(const Surface& frame, bool force) override;
  bool TakesRows() const override { return inner_->TakesRows(); }
  void PresentRows(const Pixel* const* rows, const uint64_t* stamps, bool force) override;
  int Dpi() override { return inner_->Dpi(); }
  void DesktopSize(int& width, int& height) override { inner_->DesktopSize(width, height); }
  bool ChangeDisplayMode(int width, int height) override {
    return inner_->ChangeDisplayMode(width, height);
  }
  void SetPictureScale(int scale) override { inner_->SetPictureScale(scale); }

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const Surface& frame) override {
    return inner_->MessageBox(text, buttons, icon, frame);
  }
  MsgAnswer MessageBoxWithDefault(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const Surface& frame, MsgAnswer defaultAnswer) override {
    return inner_->MessageBoxWithDefault(text, buttons, icon, frame, defaultAnswer);
  }
  void SetCursorVisible(bool visible) override { inner_->SetCursorVisible(visible); }
  void ClipCursor(const ClipRect* rect) override { inner_->ClipCursor(rect); }
  void SetCursorShape(CursorShape shape) override { inner_->SetCursorShape(shape); }
  void WarpMouse(int x, int y) override { inner_->WarpMouse(x, y); }
  void OpenUrl(const std::string& address) override { inner_->OpenUrl(address); }

  bool LoadImage(const std::string& hostPath, Surface& out) override {
    return inner_->LoadImage(hostPath, out);
  }
  bool SavePng(const std::string& hostPath, const Surface& picture) override {
    return inner_->SavePng(hostPath, picture);
  }

  bool StartWave(const std::string& hostPath, double& length) override;
  bool WavePlaying() override { return inner_->WavePlaying(); }
  void StopWave() override { inner_->StopWave(); }
  void PlayDefaultSound() override { inner_->PlayDefaultSound(); }
  bool StartMusic(const std::string& hostPath, double from, double to) override {
    return inner_->StartMusic(hostPath, from, to);
  }
  bool StartMusicRanges(const std::vector<MusicRange>& ranges) override {
    return inner_->StartMusicRanges(ranges);
  }
  void StopMusic() override { inner_->StopMusic(); }
  double MusicLength(const std::string& hostPath) override { return inner_->MusicLength(hostPath); }
  // Every call of the seam is passed on: one left out would take the
  // backend's own answer away from the game.
  bool SoundAudible() override { return inner_->SoundAudible(); }
  void PauseSound(bool paused) override { inner_->PauseSound(paused); }
  void SetVolumes(int effects, int music) override { inner_->SetVolumes(effects, music); }

  Backend& Inner() { return *inner_; }
  // The hotspots of the screen showing (the D-pad's places), in the picture.
  void SetHotspots(std::function<std::vector<ClipRect>()> hotspots) {
    hotspots_ = std::move(hotspots);
  }
  bool Paused() const { return paused_; }
  int EffectsVolume() const { return effects_; }
  int MusicVolume() const { return music_; }
  bool Muted() const { return muted_; }

 private:
  void LoadSettings();
  // True when the event was one of ours (and so is not the game's).
  bool Take(const InputEvent& ev);
  enum PauseWhy { kByKey, kByFocus, kControlsCard };
  void RunPause(PauseWhy why);
  void ChangeVolume(ComfortAction action);
  void ApplyVolumes();
  void TakeScreenshot();
  void ToggleCaptions();
  void Notice(const std::string& text, double seconds);
  void PadButton(int code, bool down);
  void PadPointer();
  void PadToHotspot(int code);
  void Mouse(InputEvent::Kind kind, int button);
  void ShowOverlay();
  bool OverlayDue();
  // The game's last picture: ours while we keep it, else the backend's.
  const Surface& GamePicture();
  // The rows given into picture_, those changed since it was last kept.
  void KeepRows(const Pixel* const* rows, const uint64_t* stamps);

  std::unique_ptr<Backend> inner_;
  bool loaded_ = false;
  std::array<int, kComfortActions> keys_{};
  bool pauseOnFocusLoss_ = true;
  // Game time the player has held: the game's clock is the machine's less this.
  double held_ = 0;
  bool paused_ = false;
  double pausedAt_ = 0;  // the game's clock while paused
  // A key of ours went down: its KeyUp (and Char) are not the game's either.
  int swallowKey_ = 0;
  int swallowButton_ = 0;            // the press that ended a pause
  std::vector<InputEvent> pending_;  // taken during a pause, for the game after it

  int effects_ = 100, music_ = 100;
  bool muted_ = false;
  double barUntil_ = -1;  // on the machine's clock
  ComfortAction bar_ = ComfortAction::EffectsUp;
  std::string notice_;  // a line at the foot of the picture, until noticeUntil_
  double noticeUntil_ = -1;
  bool captions_ = false;

  // The gamepad: where the pointer is (from the moves the game was given),
  // the left stick, the buttons it holds as mouse buttons and Shift.
  int pointerX_ = 320, pointerY_ = 240;
  double padX_ = 320, padY_ = 240;
  double stickX_ = 0, stickY_ = 0;
  double stickTick_ = 0;
  int padButtons_ = 0;
  int padShift_ = 0;
  double padSpeed_ = 600;  // pixels a second at full tilt
  std::function<std::vector<ClipRect>()> hotspots_;
  std::map<std::string, std::string> captionOf_;  // by the cue's file name, lower case

  // The game's last picture, for the dimmed pause picture, the overlay and
  // the screenshot. A backend that keeps its picture is asked for it when
  // one of them needs it; we keep it ourselves, frame by frame, only while
  // our overlay shows over it (the backend's then has the overlay) or when
  // the backend keeps none. stamps_ and rowOf_ say what each row of it was
  // given from (0: copy it again).
  Surface picture_;
  bool kept_ = false;      // picture_ is the game's last picture
  bool anyShown_ = false;  // the game has given a picture
  std::vector<uint64_t> stamps_;
  std::array<const Pixel*, 480> rowOf_{};
  bool overlaid_ = false;  // the last picture shown carried our overlay
};

}  // namespace rw
