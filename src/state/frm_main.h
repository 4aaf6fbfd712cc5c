// SPDX-License-Identifier: GPL-3.0-or-later
// frmMain: the one window of the game. It owns GameState, the picture
// surfaces and the controls. The game's procedures are free functions that
// take the window (void GoHunting(FrmMain& w)), spread over the subsystem
// folders; event handlers are named control_event (picPlay_MouseDown).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/controls.h"
#include "engine/window.h"
#include "state/game_state.h"

namespace rw {

struct FrameCanvas;  // hunt/view_canvas.h

class FrmMain : public GameState {
 public:
  FrmMain();
  FrmMain(const FrmMain&) = delete;
  FrmMain& operator=(const FrmMain&) = delete;

  // ---- picture surfaces ----
  Control picMain;                // 640 x 480, the menu screens
  Control picPlay;                // 640 x 480, the hunting screen
  Control picWork;                // 640 x 360 back buffer (480 while a screen is composed)
  Control picLandscape;           // 2400 x 800 landscape of the outing
  Control picSpritesMain;         // the screen's or outing's sprite sheet
  Control picSpritesDuck;         // bird sheet at natural size
  Control picSpritesDuckStretch;  // bird sheet scaled to the flock's size
  Control picAlpha;               // font, game sling, bagged birds (built in)

  // ---- controls on picPlay ----
  std::array<Control, 10> lblHuntingScreen;
  Control lblRounds;

  // ---- controls on picMain ----
  std::array<Control, 6> lblMainScreen;
  std::array<Control, 3> lblInfo;
  Control lblCal;
  Control lblAttraction;
  Control lblDecoys;
  Control txtPlayerName;
  Control chkFullScreen;
  Control chkInvertY;
  Control hscGunSens;
  Control lblGunSens;
  Control txtStats;

  // ---- timer ----
  Control tmrAmbient;

  // Routing, focus, tooltips and the composed picture.
  Window window;
  Surface frame;

  // The carriage-return and line-feed texts made at start-up.
  std::string vbCr, vbLf, vbCrLf;

  // Set while a screen is being revealed: presses on hotspots of the screen
  // before it are dropped, so no command runs against a screen not yet seen.
  bool revealing = false;
  // The display counter of ShowCursor and whether the pointer is clipped.
  int cursorCount = 0;
  bool cursorClipped = false;

  // Lays out the labels and hotspots of the current menu screen (the front
  // end's SetupScreenLabels): the outing loops, below the front end, call it
  // on their way back to the menus.
  std::function<void()> setupScreenLabels;
  // The window's unload handler (the shell's Form_QueryUnload), run by
  // UnloadAndEnd before the program ends: the display mode goes back.
  std::function<void()> queryUnload;

  // What this window's hunting frames keep back and keep from one frame to
  // the next (hunt/view_canvas.h), made by the first frame drawn.
  std::unique_ptr<FrameCanvas, void (*)(FrameCanvas*)> frameCanvas{nullptr, nullptr};
};

// ---- window services used by every subsystem (state/window_services.cpp) ----

// Processes pending input and timers, dispatching to the handlers, and
// shows the current picture. The one yield of every modal loop.
void DoEvents(FrmMain& w);
// Only the pending input, dispatched to its handlers: no timers, no redraw.
void TakeInput(FrmMain& w);
// Waits until the clock reaches deadline; with events, keeps processing
// them meanwhile. Never spins on the clock.
void WaitUntil(FrmMain& w, double deadline, bool events);
// Redraws the window now (the old Refresh).
void Refresh(FrmMain& w);
// Loads a picture file into a surface (an empty path clears it). A missing
// or unreadable file gives a black picture of the surface's size and a log
// line. gamePath is as the game spells it ("\art\da3.bmp", "E:\terrain\...").
void LoadPicture(Control& surface, const std::string& gamePath);
// A modal message box; logged. Returns the button pressed.
// defaultAnswer is the button Enter picks (Yes or OK unless a question
// says otherwise).
MsgAnswer MsgBox(FrmMain& w, const std::string& text, MsgButtons buttons, MsgIcon icon,
                 MsgAnswer defaultAnswer = MsgAnswer::Yes);
// ShowCursor with its display counter, ClipCursor, and their release.
int ShowCursor(FrmMain& w, bool show);
void ClipCursorTo(FrmMain& w, const ClipRect* rect);
// Opens a web address in the desktop's browser.
void OpenUrl(FrmMain& w, const std::string& address);
// Ends the program at once: cursor released and shown, log closed.
[[noreturn]] void EndProgram(FrmMain& w, int code, const char* signal = nullptr);
// Closes the window as the home screen's Exit does: the unload handler,
// then the end of the program.
// signal: the name of the stop signal that closes the window, if one did.
[[noreturn]] void UnloadAndEnd(FrmMain& w, const char* signal = nullptr);

}  // namespace rw
