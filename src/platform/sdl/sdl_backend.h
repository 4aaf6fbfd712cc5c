// SPDX-License-Identifier: GPL-3.0-or-later
// The real backend: one borderless, desktop-sized black window showing the
// 640 x 480 picture centred pixel for pixel (or scaled to fill the screen in
// full-screen mode), mouse and keyboard, the cursor, message boxes, the
// browser, and the sound device.
#pragma once

#include <SDL.h>
#include <sys/types.h>

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/sdl_pad.h"

namespace rw {

class SdlBackend : public Backend {
 public:
  // Opens the display and a hidden window; null with the reason when it
  // cannot. noDisplay (when given) tells whether no desktop answered at all.
  // SDL's offscreen and dummy displays count only when SDL_VIDEODRIVER
  // names them.
  static std::unique_ptr<SdlBackend> Create(std::string& error, bool* noDisplay = nullptr);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  double Now() override;
  void SleepUntil(double deadline) override;
  bool PollEvent(InputEvent& ev) override;
  void WaitEvent(double deadline) override;

  void ShowWindow() override;
  void Present(const Surface& frame, bool force) override;
  bool TakesRows() const override { return true; }
  void PresentRows(const Pixel* const* rows, const uint64_t* stamps, bool force) override;
  bool KeepsPicture() const override { return true; }
  void CopyPicture(Surface& out) override;
  int Dpi() override;
  void DesktopSize(int& width, int& height) override;
  bool ChangeDisplayMode(int width, int height) override;
  void SetPictureScale(int scale) override;

  MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                       const Surface& frame) override;
  MsgAnswer MessageBoxWithDefault(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const Surface& frame, MsgAnswer defaultAnswer) override;
  void SetCursorVisible(bool visible) override;
  void ClipCursor(const ClipRect* rect) override;
  void SetCursorShape(CursorShape shape) override;
  void WarpMouse(int x, int y) override;
  void OpenUrl(const std::string& address) override;

  bool LoadImage(const std::string& hostPath, Surface& out) override;
  bool SavePng(const std::string& hostPath, const Surface& picture) override;

  bool StartWave(const std::string& hostPath, double& length) override;
  bool WavePlaying() override;
  void StopWave() override;
  void PlayDefaultSound() override;
  bool SoundAudible() override;
  bool StartMusic(const std::string& hostPath, double from, double to) override;
  bool StartMusicRanges(const std::vector<MusicRange>& ranges) override;
  void StopMusic() override;
  double MusicLength(const std::string& hostPath) override;
  void PauseSound(bool paused) override;
  void SetVolumes(int effects, int music) override;

  // Gives the pointer back (unclipped, shown, the system arrow) and leaves
  // full screen; safe to call more than once.
  void Release();
  // Only the pointer: unclipped, shown, the arrow. What a crash can still do.
  void ReleasePointer();

 private:
  SdlBackend() = default;
  bool Init(std::string& error);
  // Answers a stop signal: the game's close (or, without a game, the
  // window's) and the end of the program.
  void StopOnSignal();

  // Where the picture lies in the window after a size or mode change.
  void Layout();
  // The window surface, fetched again when it was let go; null when the
  // window has none.
  SDL_Surface* Target();
  // The window surface when the picture goes straight into it (1:1 into
  // 32-bit xRGB), else null.
  SDL_Surface* HoldingTarget();
  // The picture out of the window surface into shown_, before the surface
  // is let go or stops holding it.
  void Keep();
  // The picture the window surface holds, its alpha bits left out.
  void ReadHeld(Surface& out);
  // Lets the window surface go (it is fetched again at the next present).
  void DropSurface();
  // The picture's surface and texture when the window shows it through a
  // renderer.
  void FreeRendered();
  // Shows the surface's rectangle (null: all of it) in the window.
  bool ShowSurface(const SDL_Rect* rect);
  // Draws rows [y0, y1) of shown_ into the window surface and returns the
  // window rectangle they cover.
  SDL_Rect DrawRows(SDL_Surface* target, int y0, int y1);
  void Flush();
  bool PresentDue(double now) const { return pending_ && now >= lastPresent_ + refreshInterval_; }
  void FlushIfDue();

  bool Translate(const SDL_Event& e);
  void WindowEvent(const SDL_WindowEvent& e);
  void ToPicture(int wx, int wy, int& x, int& y) const;
  void ToWindow(int x, int y, int& wx, int& wy) const;
  void ApplyClip();
  void ReapChildren();
  SDL_Cursor* CursorFor(CursorShape shape);

  SDL_Window* window_ = nullptr;
  // The window's surface; null when it must be fetched again. Where the
  // window has none, a surface of ours shown through renderer_'s texture.
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int windowW_ = 0, windowH_ = 0;
  int desktopW_ = 640, desktopH_ = 480;
  int display_ = 0;  // the monitor the window opens on

  // The picture as last given to Present, and the rows changed since the
  // window last showed it. Shown 1:1 in a 32-bit xRGB window surface, the
  // picture is written straight into that surface (held_, at heldX_,
  // heldY_), which the display reads only at a present; shown_ is then
  // older and is brought up to date only when the surface is let go.
  Surface shown_;
  // What the picture's holder (the window surface or shown_) was last given
  // in each row: the row and its stamp (0: none). A row given again with
  // the same stamp is unchanged and not compared.
  std::array<const Pixel*, 480> givenRow_{};
  std::array<uint64_t, 480> givenStamp_{};
  bool held_ = false;
  int heldX_ = 0, heldY_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  bool fullRedraw_ = true;
  bool pending_ = false;
  double lastPresent_ = -1e9;
  double refreshInterval_ = 1.0 / 60.0;

  // Placement: 1:1 at (offX_, offY_), or scaled into dst_.
  bool fullScreen_ = false;
  bool scaled_ = false;
  int pictureScale_ = 1;  // the whole-number enlargement the settings ask for, or auto
  int offX_ = 0, offY_ = 0;
  SDL_Rect dst_{0, 0, 640, 480};
  std::vector<int> scaleX_;  // source column of each destination column

  // Clock.
  uint64_t perfStart_ = 0;
  double perfFrequency_ = 1;
  double clockStart_ = 0;

  // Input.
  std::deque<InputEvent> queue_;

  // Cursor.
  bool cursorVisible_ = true;
  bool clipped_ = false;
  ClipRect clip_{};
  CursorShape shape_ = CursorShape::Arrow;
  bool cursorsLoaded_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  SDL_Cursor* hunting_ = nullptr;
  std::vector<SDL_Cursor*> ownedCursors_;

  std::vector<pid_t> children_;
  bool released_ = false;
  bool noDisplay_ = false;

  // REEDWING_TRACE's file: what, CLOCK_MONOTONIC nanoseconds, two numbers.
  std::FILE* trace_ = nullptr;
  void Trace(const char* what, int a, int b);

  struct Audio;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<SdlPads> pads_;
};

}  // namespace rw
