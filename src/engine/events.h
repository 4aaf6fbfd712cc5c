// SPDX-License-Identifier: GPL-3.0-or-later
// What the player does and what the window answers, as the widget set and
// the backends both name it: keys, buttons, input events, message boxes,
// cursor shapes and clip rectangles.
#pragma once

#include <string>

namespace rw {

// Key codes as the game's handlers know them.
enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyPause = 19,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKeyF1 = 112,  // F1 .. F12 are 112 .. 123
};

// Gamepad buttons, in SDL's game-controller names; the triggers count as
// buttons.
enum PadButtonCode : int {
  kPadA,
  kPadB,
  kPadX,
  kPadY,
  kPadBack,
  kPadStart,
  kPadLeftShoulder,
  kPadRightShoulder,
  kPadUp,
  kPadDown,
  kPadLeft,
  kPadRight,
  kPadLeftTrigger,
  kPadRightTrigger,
  kPadButtons
};
// "a", "b", ... "righttrigger", by code.
extern const char* const kPadButtonNames[kPadButtons];

// Mouse buttons and shift state as the game's handlers know them.
enum MouseButtons : int { kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4 };
enum ShiftState : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

struct InputEvent {
  enum class Kind {
    None,
    MouseMove,  // x, y; button = buttons held
    MouseDown,  // x, y, button, shift
    MouseUp,
    Wheel,    // y = clicks, positive away from the user
    KeyDown,  // key (KeyCode or upper-case letter / digit code), shift
    KeyUp,
    Char,        // ch: a typed character (key press)
    Quit,        // the window is being closed
    Screenshot,  // headless only: path
    Dump,        // headless only: path
    FocusLost,   // the window lost the keyboard focus
    FocusGained,
    FullScreenKey,  // the player's full-screen key: as a click on the check box
    PadButton,      // a gamepad button: key = PadButtonCode, button = 1 down, 0 up
    PadStick,       // the left stick: x, y from -1000 to 1000
  };
  Kind kind = Kind::None;
  int x = 0, y = 0;  // in the 640 x 480 picture; may lie outside it
  int button = 0;
  int shift = 0;
  int key = 0;
  int ch = 0;
  std::string path;
};

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Exclamation, Stop };
enum class MsgAnswer { Ok, Yes, No };

enum class CursorShape { Arrow, Hand, Hunting };

struct ClipRect {
  int left, top, right, bottom;  // in the 640 x 480 picture
};

}  // namespace rw
