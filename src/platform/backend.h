// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the game and the machine. The game core talks only to
// this interface; the SDL backend (a real window, mouse, sound) and the
// headless backend (virtual clock, scripted input, screenshots) implement it,
// and main() chooses one of them in one place.
#pragma once

#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/surface.h"

namespace rw {

// One stretch of a music file; an empty path is (to - from) seconds of
// silence (the gap between two tracks of a disc).
struct MusicRange {
  std::string hostPath;
  double from = 0, to = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // ---- time -------------------------------------------------------------
  // Seconds since midnight of the day the program started; continuous, so
  // it never jumps back at midnight (it simply passes 86400).
  virtual double Now() = 0;
  // Returns once Now() >= deadline (real: sleep then spin; headless: the
  // virtual clock jumps there).
  virtual void SleepUntil(double deadline) = 0;

  // ---- input ------------------------------------------------------------
  // Takes the next pending event; false when none is pending.
  virtual bool PollEvent(InputEvent& ev) = 0;
  // The idle main loop: wait for an event or until the deadline.
  virtual void WaitEvent(double deadline) = 0;

  // ---- display ----------------------------------------------------------
  virtual void ShowWindow() = 0;
  // Shows the finished 640 x 480 window picture. May skip frames to present
  // at most once per display refresh; force = present even so.
  virtual void Present(const Surface& frame, bool force) = 0;
  // The same picture given row by row (rows[y] is row y, 640 pixels), so
  // rows that are a surface's own need not be copied into a frame first.
  // Only a backend that says it takes rows is given them. stamps (or null)
  // holds each row's Surface::RowStamp, 0 for a row without one: a row with
  // the stamp it had when last shown is unchanged.
  virtual bool TakesRows() const { return false; }
  virtual void PresentRows(const Pixel* const* rows, const uint64_t* stamps, bool force) {}
  // A backend that keeps the last picture given for the screen (rows
  // given are the caller's only during the call) copies it out on request,
  // so a layer above need not keep a copy of its own every frame.
  virtual bool KeepsPicture() const { return false; }
  virtual void CopyPicture(Surface& out) {}
  virtual int Dpi() = 0;
  virtual void DesktopSize(int& width, int& height) = 0;
  // 640 x 480 = full screen with the picture scaled to fill it; any other
  // size = back to the desktop window. False when the display refuses.
  virtual bool ChangeDisplayMode(int width, int height) = 0;
  // The desktop window's picture enlarged by a whole number (1 = pixel for
  // pixel, as the game was made), as far as the window holds it, or by the
  // largest the window holds (kAutoPictureScale, display_scale.h); full
  // screen fills the screen whatever this says. Pictureless backends
  // ignore it.
  virtual void SetPictureScale(int scale) {}

  // ---- dialogs, cursor, shell -------------------------------------------
  // Modal. frame is the current window picture, for backends that draw the
  // box themselves.
  virtual MsgAnswer MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                               const Surface& frame) = 0;
  // The same with the button that Enter (or no answer at all) picks; a
  // backend that cannot choose asks with its usual default.
  virtual MsgAnswer MessageBoxWithDefault(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                          const Surface& frame, MsgAnswer defaultAnswer) {
    return MessageBox(text, buttons, icon, frame);
  }
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void ClipCursor(const ClipRect* rect) = 0;  // nullptr releases
  virtual void SetCursorShape(CursorShape shape) = 0;
  virtual void WarpMouse(int x, int y) = 0;
  virtual void OpenUrl(const std::string& address) = 0;

  // ---- pictures ---------------------------------------------------------
  // Reads a bitmap file (every BMP variant) into out; false when the file is
  // missing or unreadable (out is then untouched).
  virtual bool LoadImage(const std::string& hostPath, Surface& out) = 0;
  virtual bool SavePng(const std::string& hostPath, const Surface& picture) = 0;

  // ---- sound ------------------------------------------------------------
  // One wave voice: starting a wave cuts off the one playing. Returns false
  // when the file cannot be played; length gets its duration in seconds.
  virtual bool StartWave(const std::string& hostPath, double& length) = 0;
  virtual bool WavePlaying() = 0;
  virtual void StopWave() = 0;
  // The built-in sound a missing wave plays.
  virtual void PlayDefaultSound() = 0;
  // False when no sound device plays: cues still last their length, but
  // nobody hears them.
  virtual bool SoundAudible() { return true; }
  // Music on its own channel: plays [from, to) seconds of the file.
  virtual bool StartMusic(const std::string& hostPath, double from, double to) = 0;
  // Several ranges played one after the other as one piece (a disc played
  // across its track boundaries). Backends that cannot queue play the first
  // range of a file.
  virtual bool StartMusicRanges(const std::vector<MusicRange>& ranges) {
    for (const MusicRange& r : ranges)
      if (!r.hostPath.empty()) return StartMusic(r.hostPath, r.from, r.to);
    return false;
  }
  virtual void StopMusic() = 0;
  // Duration of a music file in seconds, or a negative value when unreadable.
  virtual double MusicLength(const std::string& hostPath) = 0;
  // Holds the wave and the music where they are, and lets them go on.
  virtual void PauseSound(bool paused) {}
  // The player's volumes, 0 .. 100, for every wave and the music; applied
  // at once to what is playing.
  virtual void SetVolumes(int effects, int music) {}
};

}  // namespace rw
