// SPDX-License-Identifier: GPL-3.0-or-later
// The headless script: a plain-text list of input and inspection steps that
// stands in for the player (docs/headless.md). Parsing is separate from
// playing, so a bad script is reported line by line before the game starts.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace rw {

struct ScriptLine {
  enum class Op { Wait, Move, Down, Up, Click, Key, Type, Answer, Shot, Dump, Focus, Pad, Quit };
  Op op = Op::Quit;
  int line = 0;        // 1-based line number in the script file
  double seconds = 0;  // wait
  int x = 0, y = 0;    // move, down, up, click
  int button = 0;      // down, up, click: kButtonLeft / kButtonRight / kButtonMiddle
  std::string text;    // key: the key's name; type: Latin-1 text; shot, dump: the path
  MsgAnswer answer = MsgAnswer::Ok;
  int pad = -1;  // pad: the PadButtonCode, or -1 for the stick
  bool padDown = false;
  double stickX = 0, stickY = 0;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

// Parses a whole script. Lines with errors are left out and reported.
std::vector<ScriptLine> ParseScript(std::string_view text, std::vector<ScriptError>& errors);

// "HH:MM:SS" (or "HH:MM") as seconds since midnight; nothing when malformed.
std::optional<double> ParseClockTime(std::string_view text);

// Turns script lines into the input events a player's mouse and keyboard
// would produce, keeping track of the pointer, the buttons held and Shift.
class ScriptInput {
 public:
  void Expand(const ScriptLine& line, std::deque<InputEvent>& out);

  // The pointer stays inside the clip rectangle, as a clipped cursor does.
  void SetClip(const ClipRect* rect);
  void Warp(int x, int y);
  int X() const { return x_; }
  int Y() const { return y_; }
  int Buttons() const { return buttons_; }
  int Shift() const { return shift_; }

 private:
  void MoveTo(int x, int y, std::deque<InputEvent>& out, bool always);
  void Character(unsigned char c, std::deque<InputEvent>& out);
  void Clamp(int& x, int& y) const;

  int x_ = -1, y_ = -1;  // not over the picture until the script moves it
  int buttons_ = 0;
  int shift_ = 0;
  bool clipped_ = false;
  ClipRect clip_{};
};

}  // namespace rw
