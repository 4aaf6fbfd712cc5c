// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

std::unique_ptr<HeadlessBackend> Make(const std::string& script, HeadlessOptions options = {}) {
  std::vector<ScriptError> errors;
  auto lines = ParseScript(script, errors);
  EXPECT_TRUE(errors.empty());
  return std::make_unique<HeadlessBackend>(std::move(lines), "/base", options);
}

// One pass of the game's event pump: every event it gets until "none".
std::vector<InputEvent> Pass(HeadlessBackend& b) {
  std::vector<InputEvent> got;
  InputEvent ev;
  while (b.PollEvent(ev)) {
    got.push_back(ev);
    if (got.size() > 100) break;
  }
  return got;
}

TEST(HeadlessClock, StartsAtTheGivenTimeAndMovesOnlyWhenTheGameSleeps) {
  HeadlessOptions o;
  o.clockStart = 23 * 3600.0 + 59 * 60 + 59;
  auto b = Make("wait 5\n", o);
  EXPECT_DOUBLE_EQ(b->Now(), 86399.0);
  EXPECT_DOUBLE_EQ(b->Now(), 86399.0);
  b->SleepUntil(86399.5);
  EXPECT_DOUBLE_EQ(b->Now(), 86399.5);
  // A deadline in the past does not turn the clock back.
  b->SleepUntil(10.0);
  EXPECT_DOUBLE_EQ(b->Now(), 86399.5);
  // Past midnight it goes on counting.
  b->SleepUntil(86400.25);
  EXPECT_DOUBLE_EQ(b->Now(), 86400.25);
}

TEST(HeadlessClock, AWaitLineHoldsTheScriptWhileTheClockCatchesUp) {
  auto b = Make("wait 2\nmove 1 1\n");
  EXPECT_TRUE(Pass(*b).empty());  // takes the wait
  EXPECT_TRUE(Pass(*b).empty());  // held
  // The idle loop waits: the clock jumps to the earlier of its deadline and
  // the end of the wait.
  b->WaitEvent(43201.0);
  EXPECT_DOUBLE_EQ(b->Now(), 43201.0);
  EXPECT_TRUE(Pass(*b).empty());
  b->WaitEvent(1e300);
  EXPECT_DOUBLE_EQ(b->Now(), 43202.0);
  auto got = Pass(*b);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, InputEvent::Kind::MouseMove);
  // With input ready, waiting does not move the clock.
  b->WaitEvent(1e300);
  EXPECT_DOUBLE_EQ(b->Now(), 43202.0);
}

TEST(HeadlessClock, FrameLoopsSleepingThroughAWaitSeeTheNextLineInTime) {
  auto b = Make("wait 1\nkey Escape\n");
  int frames = 0;
  double seenAt = 0;
  for (; frames < 200; ++frames) {
    auto got = Pass(*b);
    if (!got.empty()) {
      seenAt = b->Now();
      break;
    }
    b->SleepUntil(b->Now() + 1.0 / 64);
  }
  EXPECT_EQ(frames, 64);
  EXPECT_DOUBLE_EQ(seenAt, 43201.0);
}

TEST(HeadlessScript, OneLinePerPassOfTheEventPump) {
  auto b = Make("click L 1 2\nmove 3 4\n");
  auto first = Pass(*b);
  ASSERT_EQ(first.size(), 3u);  // move, down, up of the click
  EXPECT_EQ(first[1].kind, InputEvent::Kind::MouseDown);
  auto second = Pass(*b);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].x, 3);
}

TEST(HeadlessScript, TheEndOfTheScriptClosesTheWindow) {
  auto b = Make("move 1 1\n");
  Pass(*b);
  auto got = Pass(*b);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, InputEvent::Kind::Quit);
  // A game that goes on is told again.
  got = Pass(*b);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, InputEvent::Kind::Quit);
}

TEST(HeadlessScript, ShotAndDumpPathsAreTakenFromTheScriptsFolder) {
  auto b = Make("shot out/a.png\ndump /abs/s.json\n");
  auto shot = Pass(*b);
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_EQ(shot[0].kind, InputEvent::Kind::Screenshot);
  EXPECT_EQ(shot[0].path, "/base/out/a.png");
  auto dump = Pass(*b);
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0].kind, InputEvent::Kind::Dump);
  EXPECT_EQ(dump[0].path, "/abs/s.json");
}

struct AnswerCase {
  const char* script;
  MsgButtons buttons;
  int passesBefore;  // event-pump passes before the box opens
  MsgAnswer expected;
};

TEST(HeadlessMessageBox, AnswersFromTheScriptElseTheDefaultButton) {
  const AnswerCase cases[] = {
      {"", MsgButtons::Ok, 0, MsgAnswer::Ok},
      {"", MsgButtons::YesNo, 0, MsgAnswer::Yes},
      // An answer line right after the step that opens the box is taken.
      {"answer no\n", MsgButtons::YesNo, 0, MsgAnswer::No},
      // An answer queued before.
      {"answer no\nmove 1 1\n", MsgButtons::YesNo, 2, MsgAnswer::No},
      {"answer yes\n", MsgButtons::YesNo, 1, MsgAnswer::Yes},
      // An answer that does not fit the box leaves its default.
      {"answer ok\n", MsgButtons::YesNo, 1, MsgAnswer::Yes},
      {"answer no\n", MsgButtons::Ok, 1, MsgAnswer::Ok},
      // An answer further on is not for this box.
      {"move 1 1\nanswer no\n", MsgButtons::YesNo, 0, MsgAnswer::Yes},
      // Nor one behind a wait.
      {"wait 1\nanswer no\n", MsgButtons::YesNo, 1, MsgAnswer::Yes},
  };
  for (const AnswerCase& c : cases) {
    auto b = Make(c.script);
    for (int i = 0; i < c.passesBefore; ++i) Pass(*b);
    Surface frame(640, 480);
    EXPECT_EQ(b->MessageBox("?", c.buttons, MsgIcon::None, frame), c.expected) << c.script;
  }
}

TEST(HeadlessMessageBox, EachAnswerIsUsedOnce) {
  auto b = Make("answer no\nanswer no\n");
  Pass(*b);
  Pass(*b);
  Surface frame(640, 480);
  EXPECT_EQ(b->MessageBox("1", MsgButtons::YesNo, MsgIcon::Stop, frame), MsgAnswer::No);
  EXPECT_EQ(b->MessageBox("2", MsgButtons::YesNo, MsgIcon::Stop, frame), MsgAnswer::No);
  EXPECT_EQ(b->MessageBox("3", MsgButtons::YesNo, MsgIcon::Stop, frame), MsgAnswer::Yes);
}

TEST(HeadlessDisplay, ModeChangesSucceedUnlessRefused) {
  auto b = Make("");
  EXPECT_TRUE(b->ChangeDisplayMode(640, 480));
  EXPECT_TRUE(b->FullScreen());
  EXPECT_TRUE(b->ChangeDisplayMode(1920, 1080));
  EXPECT_FALSE(b->FullScreen());
  HeadlessOptions refuse;
  refuse.refuseDisplayMode = true;
  auto r = Make("", refuse);
  EXPECT_FALSE(r->ChangeDisplayMode(640, 480));
  EXPECT_FALSE(r->FullScreen());
  int w = 0, h = 0;
  r->DesktopSize(w, h);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  EXPECT_EQ(r->Dpi(), 96);
}

TEST(HeadlessDisplay, PresentKeepsACopyOfTheFrame) {
  auto b = Make("");
  Surface frame(640, 480);
  frame.Row(3)[4] = 0x123456;
  b->Present(frame, false);
  frame.Row(3)[4] = 0;
  EXPECT_EQ(b->LastFrame().Row(3)[4], 0x123456u);
  EXPECT_EQ(b->PresentCount(), 1);
}

std::string Wave(int sampleRate, int channels, int bits, int frames) {
  std::string s;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
  };
  auto u16 = [&](uint16_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8);
  };
  int block = channels * bits / 8;
  uint32_t data = static_cast<uint32_t>(frames * block);
  s += "RIFF";
  u32(36 + data);
  s += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate * block));
  u16(static_cast<uint16_t>(block));
  u16(static_cast<uint16_t>(bits));
  s += "data";
  u32(data);
  s += std::string(data, '\0');
  return s;
}

TEST(HeadlessSound, AWavePlaysForItsLengthOnTheVirtualClock) {
  test::TempDir dir;
  std::string wav = dir.Write("a.wav", Wave(22050, 1, 16, 22050 * 3 / 2));
  std::string junk = dir.Write("junk.wav", "RIFF1234WAVEjunk");
  auto b = Make("");
  double length = 0;
  ASSERT_TRUE(b->StartWave(wav, length));
  EXPECT_NEAR(length, 1.5, 1e-9);
  EXPECT_TRUE(b->WavePlaying());
  b->SleepUntil(b->Now() + 1.49);
  EXPECT_TRUE(b->WavePlaying());
  b->SleepUntil(b->Now() + 0.02);
  EXPECT_FALSE(b->WavePlaying());
  ASSERT_TRUE(b->StartWave(wav, length));
  b->StopWave();
  EXPECT_FALSE(b->WavePlaying());
  EXPECT_FALSE(b->StartWave(junk, length));
  EXPECT_FALSE(b->StartWave(dir / "missing.wav", length));
  EXPECT_LT(b->MusicLength(dir / "missing.ogg"), 0);
}

}  // namespace
}  // namespace rw

namespace rw {
namespace {

// A question whose default is No takes No when the script gives no answer,
// and an answer given still wins.
TEST(HeadlessMessageBox, AQuestionMayDefaultToNo) {
  auto b = Make("answer yes\n");
  Surface frame(640, 480);
  EXPECT_EQ(b->MessageBoxWithDefault("?", MsgButtons::YesNo, MsgIcon::None, frame, MsgAnswer::No),
            MsgAnswer::Yes);
  EXPECT_EQ(b->MessageBoxWithDefault("?", MsgButtons::YesNo, MsgIcon::None, frame, MsgAnswer::No),
            MsgAnswer::No);
  EXPECT_EQ(b->MessageBoxWithDefault("!", MsgButtons::Ok, MsgIcon::None, frame, MsgAnswer::No),
            MsgAnswer::Ok);
}

}  // namespace
}  // namespace rw
