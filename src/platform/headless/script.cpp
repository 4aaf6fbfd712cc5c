// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/ascii.h"
#include "engine/utf8.h"

namespace rw {
namespace {

// Reads a text of input steps into checked ScriptLine records and later turns each record into
// input events. ParseScript cuts the text into lines, has the small helpers read words, numbers
// and characters, and then either appends a filled record or reports an error under the line's
// number. ScriptInput::Expand takes one record at a time and appends its events to the caller's
// queue, relying on the names and ranges the parser has already checked. The pointer, held
// buttons, Shift and clip rectangle persist between calls, so records must be expanded in script
// order.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// A trailing comment starts at a '#' that follows a blank.
std::string_view StripComment(std::string_view s) {
  // Starting at 1 leaves a '#' in the first place alone, and one inside a word stays too: "shot
  // a#1.png" is kept whole.
  for (size_t i = 1; i < s.size(); ++i) {
    if (s[i] == '#' && (s[i - 1] == ' ' || s[i - 1] == '\t')) return Trim(s.substr(0, i));
  }
  return s;
}

// The words are views into s, not copies. ParseScript subtracts their pointers from the line's
// start to get offsets, so they must keep pointing into the same text.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    // Blanks at the end leave i equal to start, so no empty word is added.
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const char* first = s.data();
  // from_chars takes a minus sign but no plus, so the plus is stepped over first. A lone "+" then
  // leaves an empty range, which from_chars refuses.
  if (*first == '+') ++first;
  auto [p, ec] = std::from_chars(first, s.data() + s.size(), out);
  // The whole word must be used up: "12x" stops at the x and fails, though out already holds 12.
  return ec == std::errc() && p == s.data() + s.size() && out > -100000 && out < 100000;
}

bool ParseSeconds(std::string_view s, double& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test. The upper limit is
  // 365 days, 31536000 seconds.
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out) && out >= 0 &&
         out <= 86400.0 * 365;
}

// Script files are UTF-8; the game's text is single-byte (Latin-1). False
// when the text holds a character beyond Latin-1 or bytes that are not
// UTF-8 (which read as U+FFFD).
bool ToLatin1(std::string_view s, std::string& out) {
  out.clear();
  // A two-byte "é" (C3 A9) becomes the single byte E9. On failure out keeps the part converted so
  // far, so callers must go by the result.
  while (!s.empty()) {
    const Utf8Char c = DecodeUtf8(s);
    if (c.code > 0xFF) return false;
    out += static_cast<char>(c.code);
    s.remove_prefix(c.length);
  }
  return true;
}

bool ParseStick(std::string_view s, double& out) {
  if (s.empty()) return false;
  if (s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // NaN fails these comparisons and infinity falls outside them, so no separate finite test is
  // needed.
  return ec == std::errc() && p == s.data() + s.size() && out >= -1 && out <= 1;
}

bool ParseButton(std::string_view s, int& button) {
  std::string b = LowerText(s);
  if (b == "l")
    button = kButtonLeft;
  else if (b == "r")
    button = kButtonRight;
  else if (b == "m")
    button = kButtonMiddle;
  else
    return false;
  return true;
}

// The key names longer than one character, in lower case. Expand takes any name of two or more
// letters starting with 'f' for a function key and one it doesn't match for Space, so a name added
// here needs its own branch there.
const char* const kKeyNames[] = {
    "escape", "enter", "backspace", "tab",       "space", "shift+down", "shift+up", "left", "right",
    "up",     "down",  "pause",     "alt+enter", "f1",    "f2",         "f3",       "f4",   "f5",
    "f6",     "f7",    "f8",        "f9",        "f10",   "f11",        "f12"};

}  // namespace

// Each round reads one group of digits and the colon after it. "7:05" gives 7 * 3600 + 5 * 60 =
// 25500.
std::optional<double> ParseClockTime(std::string_view text) {
  int parts[3] = {0, 0, 0};
  int n = 0;
  size_t i = 0;
  while (n < 3) {
    size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    // With one or two digits at most, from_chars below can neither fail nor overflow, so its
    // result goes unchecked.
    if (i == start || i - start > 2) return std::nullopt;
    std::from_chars(text.data() + start, text.data() + i, parts[n]);
    ++n;
    if (i == text.size()) break;
    if (text[i] != ':') return std::nullopt;
    ++i;
  }
  // A lone number leaves the loop with n at 1 and is refused, as is a fourth group after the
  // seconds.
  if (i != text.size() || n < 2) return std::nullopt;
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return parts[0] * 3600.0 + parts[1] * 60.0 + parts[2];
}

// Errors are appended and the list is never cleared, so a caller that reuses it must empty it
// first. Parsing goes on after a bad line, so one call reports the errors of the whole script.
std::vector<ScriptLine> ParseScript(std::string_view text, std::vector<ScriptError>& errors) {
  std::vector<ScriptLine> lines;
  int number = 0;
  size_t pos = 0;
  // After a final newline pos equals the size; that last pass sees an empty line and ends the
  // loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    std::string_view s = Trim(raw);
    if (s.empty() || s.front() == '#') {
      if (end == text.size()) break;
      continue;
    }
    // Only records the error. The branch that calls it must still keep the line from being pushed.
    auto fail = [&](std::string message) { errors.push_back({number, std::move(message)}); };

    size_t cmdEnd = s.find_first_of(" \t");
    std::string cmd = LowerText(s.substr(0, cmdEnd));
    ScriptLine line;
    line.line = number;

    // Handled before comments are stripped and words split, since either would change the text to
    // be typed.
    if (cmd == "type") {
      // The text is everything after one blank, to the end of the line:
      // '#' and blanks at the end are part of it.
      std::string_view whole = raw;
      if (!whole.empty() && whole.back() == '\r') whole.remove_suffix(1);
      // Drops the leading blanks by the distance between the two views, which share one buffer, so
      // that cmdEnd, counted in s, fits whole as well. "  type  hi " gives " hi ": only the first
      // blank after the command is dropped.
      whole.remove_prefix(static_cast<size_t>(s.data() - raw.data()));
      std::string_view rest = cmdEnd == std::string_view::npos ? "" : whole.substr(cmdEnd + 1);
      if (rest.empty()) {
        fail("type needs a text");
      } else if (!ToLatin1(rest, line.text)) {
        fail("type: a character outside Latin-1, or bytes that are not UTF-8");
      } else {
        line.op = ScriptLine::Op::Type;
        lines.push_back(std::move(line));
      }
      if (end == text.size()) break;
      continue;
    }

    // A key line's first argument is the key itself, '#' included.
    std::string_view keyWord;
    // Without this step StripComment would take the '#' of "key #" for a comment and leave no
    // argument.
    if (cmd == "key") {
      std::vector<std::string_view> kw = Words(s);
      if (kw.size() >= 2) keyWord = kw[1];
      size_t after = keyWord.empty() ? s.size() : (keyWord.data() - s.data()) + keyWord.size();
      std::string_view tail = Trim(s.substr(after));
      // Anything but a comment after the key is a surplus word. Clearing keyWord sends the line
      // down the ordinary path, where the argument count reports it.
      if (!tail.empty() && tail.front() != '#') keyWord = std::string_view();
      if (!keyWord.empty()) s = s.substr(0, after);
    }
    s = StripComment(s);
    std::vector<std::string_view> w = Words(s);
    // StripComment may just have cut a '#' key away again, so the list is rebuilt from the word
    // saved above.
    if (!keyWord.empty()) w = {w[0], keyWord};
    // Shot and dump take all of this as one path, so a name may hold blanks: "shot my frame.png #
    // end" gives "my frame.png". The min keeps the start inside s, as substr throws beyond its
    // end.
    std::string_view rest = cmdEnd == std::string_view::npos
                                ? std::string_view()
                                : Trim(s.substr(std::min(cmdEnd, s.size())));
    // w holds at least the command itself, since empty lines were skipped, so size() - 1 cannot
    // wrap around.
    auto args = [&](size_t n) {
      if (w.size() - 1 == n) return true;
      fail(cmd + " needs " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
      return false;
    };

    if (cmd == "wait") {
      if (args(1)) {
        if (!ParseSeconds(w[1], line.seconds)) {
          fail("wait: not a number of seconds: " + std::string(w[1]));
        } else {
          line.op = ScriptLine::Op::Wait;
          lines.push_back(line);
        }
      }
    } else if (cmd == "move") {
      if (args(2)) {
        if (!ParseInt(w[1], line.x) || !ParseInt(w[2], line.y)) {
          fail("move: X and Y must be whole numbers");
        } else {
          line.op = ScriptLine::Op::Move;
          lines.push_back(line);
        }
      }
    } else if (cmd == "down" || cmd == "up" || cmd == "click") {
      if (args(3)) {
        if (!ParseButton(w[1], line.button)) {
          fail(cmd + ": the button must be L or R");
        } else if (!ParseInt(w[2], line.x) || !ParseInt(w[3], line.y)) {
          fail(cmd + ": X and Y must be whole numbers");
        } else {
          line.op = cmd == "down" ? ScriptLine::Op::Down
                    : cmd == "up" ? ScriptLine::Op::Up
                                  : ScriptLine::Op::Click;
          lines.push_back(line);
        }
      }
    } else if (cmd == "key") {
      if (args(1)) {
        std::string name;
        // Converted before the length is looked at, so that "é", two bytes in the file, counts as
        // one character.
        if (!ToLatin1(w[1], name)) {
          fail("key: a character outside Latin-1, or bytes that are not UTF-8");
        } else if (name.size() == 1) {
          line.op = ScriptLine::Op::Key;
          // A single character keeps its case, because Expand adds Shift for a capital. Longer
          // names are lowered below to match kKeyNames.
          line.text = name;
          lines.push_back(line);
        } else {
          std::string lower = LowerText(name);
          bool known =
              std::find(std::begin(kKeyNames), std::end(kKeyNames), lower) != std::end(kKeyNames);
          if (!known) {
            fail("key: unknown key " + name);
          } else {
            line.op = ScriptLine::Op::Key;
            line.text = lower;
            lines.push_back(line);
          }
        }
      }
    } else if (cmd == "answer") {
      if (args(1)) {
        std::string a = LowerText(w[1]);
        if (a == "ok")
          line.answer = MsgAnswer::Ok;
        else if (a == "yes")
          line.answer = MsgAnswer::Yes;
        else if (a == "no")
          line.answer = MsgAnswer::No;
        else {
          fail("answer must be ok, yes or no");
          if (end == text.size()) break;
          continue;
        }
        line.op = ScriptLine::Op::Answer;
        lines.push_back(line);
      }
    } else if (cmd == "shot" || cmd == "dump") {
      if (rest.empty()) {
        fail(cmd + " needs a file name");
      } else {
        line.op = cmd == "shot" ? ScriptLine::Op::Shot : ScriptLine::Op::Dump;
        line.text = std::string(rest);
        lines.push_back(line);
      }
    } else if (cmd == "pad") {
      std::string what = w.size() >= 2 ? LowerText(w[1]) : "";
      if (what == "stick") {
        // line.pad stays at -1 here, which is how Expand tells the stick from a button.
        if (w.size() != 4 || !ParseStick(w[2], line.stickX) || !ParseStick(w[3], line.stickY)) {
          fail("pad stick needs X and Y from -1 to 1");
        } else {
          line.op = ScriptLine::Op::Pad;
          lines.push_back(line);
        }
      } else {
        const auto* found = std::find(std::begin(kPadButtonNames), std::end(kPadButtonNames), what);
        // Empty unless there are exactly three words, so a missing or surplus word is reported as
        // a missing state.
        std::string state = w.size() == 3 ? LowerText(w[2]) : "";
        if (found == std::end(kPadButtonNames)) {
          fail("pad: unknown button " + what);
        } else if (state != "down" && state != "up") {
          fail("pad " + what + " needs down or up");
        } else {
          line.op = ScriptLine::Op::Pad;
          // The place in kPadButtonNames becomes the button code, so the order of that array
          // matters. The end test above must come first.
          line.pad = static_cast<int>(found - std::begin(kPadButtonNames));
          line.padDown = state == "down";
          lines.push_back(line);
        }
      }
    } else if (cmd == "focus") {
      if (args(1)) {
        std::string f = LowerText(w[1]);
        if (f == "out" || f == "in") {
          line.op = ScriptLine::Op::Focus;
          line.text = f;
          lines.push_back(line);
        } else {
          fail("focus must be out or in");
        }
      }
    } else if (cmd == "quit") {
      if (args(0)) {
        line.op = ScriptLine::Op::Quit;
        lines.push_back(line);
      }
    } else {
      // At most 40 bytes of the unknown word are quoted, even when the line has no blank and
      // cmdEnd is npos.
      fail("unknown command: " + std::string(s.substr(0, std::min<size_t>(cmdEnd, 40))));
    }
    if (end == text.size()) break;
  }
  return lines;
}

void ScriptInput::SetClip(const ClipRect* rect) {
  // A null or empty rectangle frees the pointer. Clamp depends on this, as std::clamp is undefined
  // when the upper bound is below the lower.
  clipped_ = rect != nullptr && rect->right > rect->left && rect->bottom > rect->top;
  if (clipped_) {
    clip_ = *rect;
    // A pointer still at its starting -1, -1 is not pulled in. One that is pulled in moves without
    // an event.
    if (x_ >= 0 || y_ >= 0) Clamp(x_, y_);
  }
}

void ScriptInput::Clamp(int& x, int& y) const {
  if (!clipped_) return;
  // Right and bottom are exclusive: with left 0 and right 640, an x of 700 becomes 639.
  x = std::clamp(x, clip_.left, clip_.right - 1);
  y = std::clamp(y, clip_.top, clip_.bottom - 1);
}

// Queues no event. A click at the same point afterwards gives no MouseMove either, since the
// position already matches.
void ScriptInput::Warp(int x, int y) {
  Clamp(x, y);
  x_ = x;
  y_ = y;
}

void ScriptInput::MoveTo(int x, int y, std::deque<InputEvent>& out, bool always) {
  Clamp(x, y);
  // Clamping comes first, so a click beyond the clip edge gives no move when the pointer already
  // rests on that edge. A script's own move passes always and is reported regardless.
  if (!always && x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  InputEvent ev;
  ev.kind = InputEvent::Kind::MouseMove;
  ev.x = x;
  ev.y = y;
  // A move carries the mask of all held buttons, whereas a press or release carries only its own.
  ev.button = buttons_;
  ev.shift = shift_;
  out.push_back(ev);
}

// One typed character: the key going down, the character, the key coming up.
// Keys without a code of their own (punctuation, accented letters) give the
// character alone.
void ScriptInput::Character(unsigned char c, std::deque<InputEvent>& out) {
  int key = 0;
  // A local copy: a capital sets Shift for its own events only, and shift_ stays as the script
  // left it.
  int shift = shift_;
  // Letters use the capital's code as their key, so 'a' and 'A' both give key 65 and differ in the
  // character and Shift.
  if (c >= 'a' && c <= 'z')
    key = c - 'a' + 'A';
  else if (c >= 'A' && c <= 'Z')
    key = c, shift |= kShiftMask;
  else if (c >= '0' && c <= '9')
    key = c;
  else if (c == ' ')
    key = kKeySpace;
  InputEvent ev;
  ev.shift = shift;
  if (key) {
    ev.kind = InputEvent::Kind::KeyDown;
    ev.key = key;
    out.push_back(ev);
  }
  InputEvent ch;
  ch.kind = InputEvent::Kind::Char;
  ch.ch = c;
  ch.shift = shift;
  out.push_back(ch);
  if (key) {
    // The key-down event was copied into the queue, so it can be reused with only its kind
    // changed.
    ev.kind = InputEvent::Kind::KeyUp;
    out.push_back(ev);
  }
}

void ScriptInput::Expand(const ScriptLine& line, std::deque<InputEvent>& out) {
  // Takes the position from x_ and y_, not from the line, so that presses report the clamped
  // point. MoveTo must therefore run first.
  auto button = [&](InputEvent::Kind kind) {
    InputEvent ev;
    ev.kind = kind;
    ev.x = x_;
    ev.y = y_;
    ev.button = line.button;
    ev.shift = shift_;
    out.push_back(ev);
  };
  auto key = [&](InputEvent::Kind kind, int code, int shift) {
    InputEvent ev;
    ev.kind = kind;
    ev.key = code;
    ev.shift = shift;
    out.push_back(ev);
  };
  switch (line.op) {
    case ScriptLine::Op::Wait:
    case ScriptLine::Op::Answer:
      break;
    case ScriptLine::Op::Move:
      MoveTo(line.x, line.y, out, true);
      break;
    case ScriptLine::Op::Down:
      MoveTo(line.x, line.y, out, false);
      button(InputEvent::Kind::MouseDown);
      // Set after the move, so the move leading to a press doesn't show the button as held.
      buttons_ |= line.button;
      break;
    case ScriptLine::Op::Up:
      MoveTo(line.x, line.y, out, false);
      // Cleared after the move, so that "down L 10 10" and "up L 50 10" give a move with the left
      // button held in between, a drag.
      buttons_ &= ~line.button;
      button(InputEvent::Kind::MouseUp);
      break;
    // Press and release come together with no move between them, so buttons_ is left as it was.
    case ScriptLine::Op::Click:
      MoveTo(line.x, line.y, out, false);
      button(InputEvent::Kind::MouseDown);
      button(InputEvent::Kind::MouseUp);
      break;
    case ScriptLine::Op::Key: {
      const std::string& n = line.text;
      // Tested first, so that "f" types a letter and doesn't reach the function keys.
      if (n.size() == 1) {
        Character(static_cast<unsigned char>(n[0]), out);
      } else if (n == "shift+down") {
        // Shift changes before the event is made: the press already carries it and the release no
        // longer does. It then holds for later lines until "shift+up".
        shift_ |= kShiftMask;
        key(InputEvent::Kind::KeyDown, kKeyShift, shift_);
      } else if (n == "shift+up") {
        shift_ &= ~kShiftMask;
        key(InputEvent::Kind::KeyUp, kKeyShift, shift_);
      } else if (n == "left" || n == "right" || n == "up" || n == "down") {
        int code = n == "left"    ? kKeyLeft
                   : n == "right" ? kKeyRight
                   : n == "up"    ? kKeyUp
                                  : kKeyDown;
        key(InputEvent::Kind::KeyDown, code, shift_);
        key(InputEvent::Kind::KeyUp, code, shift_);
      } else if (n == "pause" || (n.size() >= 2 && n[0] == 'f')) {
        // Keys that type nothing.
        int code = n == "pause" ? kKeyPause : kKeyF1 + std::atoi(n.c_str() + 1) - 1;
        // For a function key the number follows the 'f': "f10" gives kKeyF1 + 9, which needs the
        // codes to be consecutive.
        key(InputEvent::Kind::KeyDown, code, shift_);
        key(InputEvent::Kind::KeyUp, code, shift_);
      } else if (n == "alt+enter") {
        // Alt held over Enter: the desktop's full-screen chord.
        key(InputEvent::Kind::KeyDown, kKeyEnter, shift_ | kAltMask);
        // Alt is put only into these three events and not into shift_, so nothing has to release
        // it.
        InputEvent ch;
        ch.kind = InputEvent::Kind::Char;
        ch.ch = kKeyEnter;
        ch.shift = shift_ | kAltMask;
        out.push_back(ch);
        key(InputEvent::Kind::KeyUp, kKeyEnter, shift_ | kAltMask);
      } else {
        // Escape, Enter, Backspace, Tab and Space type their character too.
        int code = n == "escape"      ? kKeyEscape
                   : n == "enter"     ? kKeyEnter
                   : n == "backspace" ? kKeyBackspace
                   : n == "tab"       ? kKeyTab
                                      : kKeySpace;
        key(InputEvent::Kind::KeyDown, code, shift_);
        InputEvent ch;
        ch.kind = InputEvent::Kind::Char;
        // The key code doubles as the character, so for these five keys the two values have to
        // agree.
        ch.ch = code;
        ch.shift = shift_;
        out.push_back(ch);
        key(InputEvent::Kind::KeyUp, code, shift_);
      }
      break;
    }
    case ScriptLine::Op::Type:
      // Letters, digits and spaces give three events and other characters one, so "hi!" queues
      // seven.
      for (char c : line.text) Character(static_cast<unsigned char>(c), out);
      break;
    case ScriptLine::Op::Shot:
    case ScriptLine::Op::Dump: {
      InputEvent ev;
      ev.kind =
          line.op == ScriptLine::Op::Shot ? InputEvent::Kind::Screenshot : InputEvent::Kind::Dump;
      ev.path = line.text;
      out.push_back(ev);
      break;
    }
    case ScriptLine::Op::Pad: {
      InputEvent ev;
      if (line.pad < 0) {
        ev.kind = InputEvent::Kind::PadStick;
        // Event coordinates are whole numbers, so the stick travels in thousandths: -0.5 becomes
        // -500.
        ev.x = static_cast<int>(std::lround(line.stickX * 1000));
        ev.y = static_cast<int>(std::lround(line.stickY * 1000));
      } else {
        ev.kind = InputEvent::Kind::PadButton;
        // The button's code goes in key, and button holds 1 for down or 0 for up.
        ev.key = line.pad;
        ev.button = line.padDown ? 1 : 0;
      }
      out.push_back(ev);
      break;
    }
    case ScriptLine::Op::Focus: {
      InputEvent ev;
      // The parser lets only "out" and "in" through, so anything else here means "in".
      ev.kind = line.text == "out" ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusGained;
      out.push_back(ev);
      break;
    }
    case ScriptLine::Op::Quit: {
      InputEvent ev;
      ev.kind = InputEvent::Kind::Quit;
      out.push_back(ev);
      break;
    }
  }
}

}  // namespace rw
