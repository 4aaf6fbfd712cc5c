// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "param_name.h"

namespace rw {
namespace {

// Events written compactly: "move 10,20 b0 s0", "down 10,20 b1 s0",
// "keydown 65 s0", "char 97", "shot /x.png", "quit".
std::string Describe(const InputEvent& e) {
  std::ostringstream o;
  using K = InputEvent::Kind;
  // The number after b means different things by kind, as the table below shows: for a move it is
  // the buttons held at that moment, for a press or release the button concerned, with 1 for L and
  // 2 for R. The release still prints b1, although a move after it would show b0.
  switch (e.kind) {
    case K::MouseMove:
      o << "move " << e.x << ',' << e.y << " b" << e.button << " s" << e.shift;
      break;
    case K::MouseDown:
      o << "down " << e.x << ',' << e.y << " b" << e.button << " s" << e.shift;
      break;
    case K::MouseUp:
      o << "up " << e.x << ',' << e.y << " b" << e.button << " s" << e.shift;
      break;
    case K::KeyDown:
      o << "keydown " << e.key << " s" << e.shift;
      break;
    case K::KeyUp:
      o << "keyup " << e.key << " s" << e.shift;
      break;
    case K::Char:
      o << "char " << e.ch;
      break;
    case K::Screenshot:
      o << "shot " << e.path;
      break;
    case K::Dump:
      o << "dump " << e.path;
      break;
    case K::Quit:
      o << "quit";
      break;
    // A kind with no spelling here still leaves a word in the list, so an unexpected event breaks
    // the comparison instead of passing unseen.
    default:
      o << "other";
      break;
  }
  return o.str();
}

// Runs a whole script through the parser and the input model.
std::string Play(const std::string& script) {
  std::vector<ScriptError> errors;
  std::vector<ScriptLine> lines = ParseScript(script, errors);
  // The message is built only when the check fails, so errors[0] is never read from an empty list.
  EXPECT_TRUE(errors.empty()) << errors[0].line << ": " << errors[0].message;
  // One input model serves the whole script, because pointer position, held buttons and Shift
  // carry over from line to line. With "move 5 5" followed by "click R 5 5", the click adds no
  // second move.
  ScriptInput input;
  std::deque<InputEvent> out;
  for (const ScriptLine& l : lines) input.Expand(l, out);
  std::string all;
  // The separator goes in only once there is text before it. A line that expands to no event
  // therefore leaves no trace: comments, blanks, "wait 2.5" and "answer yes" before "quit" give
  // just "quit".
  for (const InputEvent& e : out) all += (all.empty() ? "" : "; ") + Describe(e);
  return all;
}

struct EventCase {
  const char* script;
  const char* events;
};

class ScriptEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ScriptEvents, LinesBecomeThePlayersEvents) {
  EXPECT_EQ(Play(GetParam().script), GetParam().events) << GetParam().script;
}

// Some rows pin down rules that are easy to miss. A first press at 0,0 still yields a move, so the
// pointer does not count as being at the origin beforehand. Shift changes before its own event is
// recorded: s1 on keydown 16, s0 on keyup 16. A capital such as Y carries s1 without any Shift key
// events of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptEvents,
    ::testing::Values(
        EventCase{"move 10 20", "move 10,20 b0 s0"},
        // A press somewhere else moves the pointer there first.
        EventCase{"click L 100 200", "move 100,200 b0 s0; down 100,200 b1 s0; up 100,200 b1 s0"},
        EventCase{"move 5 5\nclick R 5 5", "move 5,5 b0 s0; down 5,5 b2 s0; up 5,5 b2 s0"},
        // Buttons held show in the moves between down and up.
        EventCase{"down L 1 2\nmove 3 4\nup L 3 4",
                  "move 1,2 b0 s0; down 1,2 b1 s0; move 3,4 b1 s0; up 3,4 b1 s0"},
        EventCase{"move -5 700", "move -5,700 b0 s0"},
        EventCase{"key Escape", "keydown 27 s0; char 27; keyup 27 s0"},
        EventCase{"key enter", "keydown 13 s0; char 13; keyup 13 s0"},
        EventCase{"key Backspace", "keydown 8 s0; char 8; keyup 8 s0"},
        EventCase{"key Tab", "keydown 9 s0; char 9; keyup 9 s0"},
        EventCase{"key Left\nkey Down", "keydown 37 s0; keyup 37 s0; keydown 40 s0; keyup 40 s0"},
        EventCase{"key a", "keydown 65 s0; char 97; keyup 65 s0"},
        EventCase{"key Y", "keydown 89 s1; char 89; keyup 89 s1"},
        EventCase{"key 7", "keydown 55 s0; char 55; keyup 55 s0"},
        // Punctuation has no key code of its own: the character alone.
        EventCase{"key ,", "char 44"}, EventCase{"key #", "char 35"},
        EventCase{"key Shift+down\nclick L 0 0\nkey Shift+up",
                  "keydown 16 s1; move 0,0 b0 s1; down 0,0 b1 s1; up 0,0 b1 s1; keyup 16 s0"},
        EventCase{"type Al 1",
                  "keydown 65 s1; char 65; keyup 65 s1; keydown 76 s0; char 108; "
                  "keyup 76 s0; keydown 32 s0; char 32; keyup 32 s0; keydown 49 s0; "
                  "char 49; keyup 49 s0"},
        // The text of a type line is taken whole, '#' included; UTF-8 is
        // turned into the game's single-byte characters.
        EventCase{"type #,\xC3\xA9", "char 35; char 44; char 233"},
        EventCase{"type ,  \r\n",
                  "char 44; keydown 32 s0; char 32; keyup 32 s0; keydown 32 s0; "
                  "char 32; keyup 32 s0"},
        EventCase{"shot out/a.png", "shot out/a.png"},
        EventCase{"dump  state.json  # after the click", "dump state.json"},
        EventCase{"# a comment\n\n   \nwait 2.5\nanswer yes\nquit\r\n", "quit"},
        EventCase{"click L 10 10 # Exit", "move 10,10 b0 s0; down 10,10 b1 s0; up 10,10 b1 s0"}),
    [](const auto& info) { return ParamName(info.param.script); });

TEST(ScriptParse, WaitAndAnswerCarryTheirValues) {
  std::vector<ScriptError> errors;
  auto lines = ParseScript("wait 2.5\nanswer No\nanswer OK\nwait 0\n", errors);
  // These two checks stop the test at once, since the lines below index into the list. The final
  // newline must not produce a fifth entry.
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].op, ScriptLine::Op::Wait);
  EXPECT_DOUBLE_EQ(lines[0].seconds, 2.5);
  EXPECT_EQ(lines[1].answer, MsgAnswer::No);
  EXPECT_EQ(lines[2].answer, MsgAnswer::Ok);
  // Lines count from 1, and a wait of zero is accepted, unlike the negative one in the next test.
  EXPECT_EQ(lines[3].line, 4);
}

TEST(ScriptParse, ErrorsNameTheirLine) {
  const char* script =
      "move 1 2\n"           // 1 fine
      "jump 3\n"             // 2 unknown command
      "move 1\n"             // 3 too few
      "click X 1 2\n"        // 4 bad button
      "wait soon\n"          // 5 not a number
      "wait -1\n"            // 6 negative
      "key Hyper\n"          // 7 unknown key
      "answer maybe\n"       // 8
      "shot\n"               // 9 no file
      "type\n"               // 10 no text
      "down L 1.5 2\n"       // 11 not whole
      "quit now\n"           // 12 extra
      "type \xE2\x82\xAC\n"  // 13 euro sign: not Latin-1
      "move 99999999 0\n"    // 14 out of range
      "type caf\xE9\n"       // 15 a Latin-1 byte: not UTF-8
      "key \xC1\x81\n";      // 16 an overlong 'A': not UTF-8
  std::vector<ScriptError> errors;
  auto lines = ParseScript(script, errors);
  // A bad line yields an error and no entry, and parsing carries on after it: only "move 1 2"
  // remains.
  EXPECT_EQ(lines.size(), 1u);
  std::vector<int> bad;
  for (const auto& e : errors) {
    bad.push_back(e.line);
    EXPECT_FALSE(e.message.empty());
  }
  // Comparing the whole list also catches a line reported twice, skipped or out of order, which a
  // count alone could miss.
  EXPECT_EQ(bad, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(ScriptParse, JunkNeverCrashes) {
  // The fixed seed makes a build produce the same scripts on every run, so a failure can be
  // repeated.
  std::mt19937 rng(7);
  const std::string words[] = {"move", "click", "L",      "R",    "key", "type", "wait",
                               "#",    "-",     "1e9",    "\t",   " ",   "\n",   "\r",
                               "\xFF", "\xC3",  "answer", "shot", "0",   "00:00"};
  for (int round = 0; round < 2000; ++round) {
    std::string s;
    // Zero is possible, so the empty script is tried as well.
    int n = rng() % 30;
    for (int i = 0; i < n; ++i) {
      // About one piece in four is a raw byte, NUL included. The rest are words of the language,
      // so that some lines get past the command name and reach the argument parsing.
      if (rng() % 4 == 0)
        s += static_cast<char>(rng() % 256);
      else
        s += words[rng() % std::size(words)] + std::string(rng() % 2 ? " " : "");
    }
    std::vector<ScriptError> errors;
    auto lines = ParseScript(s, errors);
    ScriptInput input;
    std::deque<InputEvent> out;
    // Lines that survive parsing are expanded too, so odd but accepted values also reach the input
    // model. The events are not compared; getting through is the test.
    for (const auto& l : lines) input.Expand(l, out);
    for (const auto& e : errors) EXPECT_GE(e.line, 1);
  }
}

TEST(ScriptInputClip, ThePointerStaysInsideTheClip) {
  ScriptInput input;
  ClipRect r{100, 50, 200, 150};
  input.SetClip(&r);
  std::deque<InputEvent> out;
  ScriptLine move;
  // The line is filled in by hand, so the clip is tested without the parser.
  move.op = ScriptLine::Op::Move;
  move.x = 500;
  move.y = 10;
  input.Expand(move, out);
  ASSERT_EQ(out.size(), 1u);
  // The right and bottom edges are outside, as with a clipped cursor.
  EXPECT_EQ(out[0].x, 199);
  // The top edge belongs to the clip: 10 is raised to 50 itself, whereas x stops one short of 200.
  EXPECT_EQ(out[0].y, 50);
  // Null lifts the clip, and the same move then arrives at its own x of 500. The queue is emptied
  // first so that out[0] is the new event.
  input.SetClip(nullptr);
  out.clear();
  input.Expand(move, out);
  EXPECT_EQ(out[0].x, 500);
}

struct ClockCase {
  const char* text;
  double seconds;  // < 0: rejected
};

// Times are seconds since midnight: 7:05:09 is 7 * 3600 + 5 * 60 + 9 = 25509. The seconds may be
// left out, as in 23:59, and the hour may have one digit but not three. 24:00:00 is refused, so
// the last time of day is 86399.
TEST(ScriptClock, ParsesTimesOfDay) {
  const ClockCase cases[] = {{"12:00:00", 43200}, {"00:00:00", 0},  {"23:59:59", 86399},
                             {"7:05:09", 25509},  {"23:59", 86340}, {"24:00:00", -1},
                             {"12:60:00", -1},    {"12:00:61", -1}, {"noon", -1},
                             {"12:00:00:00", -1}, {"", -1},         {"12::00", -1},
                             {"-1:00:00", -1},    {"123:00:00", -1}};
  for (const ClockCase& c : cases) {
    auto t = ParseClockTime(c.text);
    // The marker has to be negative because 0 is a real answer, midnight.
    if (c.seconds < 0) {
      EXPECT_FALSE(t.has_value()) << c.text;
    } else {
      // This must stop the test on failure, since the next line dereferences the optional.
      ASSERT_TRUE(t.has_value()) << c.text;
      EXPECT_DOUBLE_EQ(*t, c.seconds) << c.text;
    }
  }
}

}  // namespace
}  // namespace rw
