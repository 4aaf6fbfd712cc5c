// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL side of the player's own keys: the window's focus reaches the
// pause, a held mixer keeps its cue where it was, and the pictures the keys
// show and keep are of the picture shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "backend/offscreen_window.h"
#include "comfort/comfort.h"
#include "platform/image/image_io.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_audio.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

using ComfortSdl = OffscreenWindowTest;

TEST_F(ComfortSdl, FocusChangesArriveAsEvents) {
  for (Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_);
    e.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    InputEvent ev;
    bool seen = false;
    while (backend_->PollEvent(ev))
      if (ev.kind == (change == SDL_WINDOWEVENT_FOCUS_LOST ? InputEvent::Kind::FocusLost
                                                           : InputEvent::Kind::FocusGained))
        seen = true;
    EXPECT_TRUE(seen) << int(change);
  }
}

// A pad plugged in while the game runs: SDL's virtual joystick as a game
// controller, its buttons, a trigger and the left stick as pad events.
TEST_F(ComfortSdl, AVirtualPadPluggedInGivesPadEvents) {
  // The offscreen window never has the focus, and SDL keeps a pad's events
  // from a window without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
  InputEvent ev;
  while (backend_->PollEvent(ev)) {
  }
  SDL_Joystick* joy = SDL_JoystickOpen(index);
  ASSERT_NE(joy, nullptr) << SDL_GetError();
  auto next = [&](InputEvent::Kind kind) {
    InputEvent got;
    for (int i = 0; i < 50; ++i) {
      while (backend_->PollEvent(got))
        if (got.kind == kind) return got;
      SDL_Delay(2);
    }
    ADD_FAILURE() << "no pad event";
    return got;
  };
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
  InputEvent a = next(InputEvent::Kind::PadButton);
  EXPECT_EQ(a.key, kPadA);
  EXPECT_EQ(a.button, 1);
  SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_EQ(next(InputEvent::Kind::PadButton).button, 0);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  InputEvent t = next(InputEvent::Kind::PadButton);
  EXPECT_EQ(t.key, kPadRightTrigger);
  EXPECT_EQ(t.button, 1);
  SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  InputEvent stick = next(InputEvent::Kind::PadStick);
  EXPECT_EQ(stick.x, -1000);
  SDL_JoystickClose(joy);
  SDL_JoystickDetachVirtual(index);
  while (backend_->PollEvent(ev)) {
  }
}

void Noise(Surface& s, uint32_t seed) {
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      s.Row(y)[x] = (seed * 2654435761u + x * 40503u + y) & kPixelBits;
}

// The game hands its rows over only for the call: drawn over after it, the
// pause, the notice and the screenshot are still of the picture shown,
// whether the window holds it or, under our notice, the layer keeps it.
TEST_F(ComfortSdl, OurPicturesAreOfThePictureShownNotOfRowsDrawnOverSince) {
  const test::TempDir home("reedwing-shots");
  SetConfigDir(home.Path());
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.Path().c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  ComfortBackend comfort(std::move(backend_));
  auto key = [&](SDL_Keycode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(window_);
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = code;
      SDL_PushEvent(&e);
    }
  };
  auto drain = [&] {
    InputEvent ev;
    while (comfort.PollEvent(ev)) {
    }
  };
  // Rows of the window showing pixels other than the picture's, above
  // row `to`.
  auto wrong = [&](const Surface& want, int to) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    int n = 0;
    for (int y = 0; y < to; ++y)
      for (int x = 0; x < 640; ++x)
        n += WindowPixel(x + (s->w - 640) / 2, y + (s->h - 480) / 2) != want.Row(y)[x];
    return n;
  };
  Surface game(640, 480);
  std::vector<const Pixel*> rows(480);
  std::vector<uint64_t> stamps(480);
  auto give = [&](bool force) {
    for (int y = 0; y < 480; ++y) {
      rows[size_t(y)] = std::as_const(game).Row(y);
      stamps[size_t(y)] = game.RowStamp(y);
    }
    comfort.PresentRows(rows.data(), stamps.data(), force);
  };
  drain();

  Noise(game, 1);
  give(true);
  const Surface first = game;
  Noise(game, 2);  // the game's next frame, drawn into the same rows
  key(SDLK_PAUSE);
  key(SDLK_a);  // ends the pause
  drain();
  EXPECT_EQ(wrong(first, 480), 0) << "after the pause";
  key(SDLK_F12);
  drain();
  const fs::path folder = fs::path(home.Path()) / "Pictures/Reedwing";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  ASSERT_EQ(files.size(), 1u);
  Surface saved;
  ASSERT_TRUE(LoadImageFile(files[0].string(), saved));
  ASSERT_EQ(saved.Height(), 480);
  int differ = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) differ += saved.Row(y)[x] != first.Row(y)[x];
  EXPECT_EQ(differ, 0) << "the screenshot";
  EXPECT_EQ(wrong(first, 440), 0) << "under the notice";

  // With the notice up, the frame given goes under it; drawn over after.
  give(false);
  const Surface second = game;
  EXPECT_EQ(wrong(second, 440), 0) << "the next frame under the notice";
  Noise(game, 3);
  key(SDLK_PAUSE);
  key(SDLK_a);
  drain();
  EXPECT_EQ(wrong(second, 480), 0) << "after a pause under the notice";

  // The notice over, the next frame shows whole, the rows it left as they
  // were among them: none keeps the notice.
  SDL_Delay(2100);
  std::copy(second.Row(400), second.Row(480), game.Row(400));
  give(true);
  const Surface third = game;
  for (int y = 400; y < 480; ++y) ASSERT_EQ(stamps[size_t(y)], game.RowStamp(y));
  EXPECT_EQ(wrong(third, 480), 0) << "after the notice";
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}

// A held cue is still playing long after its length; let go, it ends.
TEST(ComfortSdlAudio, AHeldCueWaitsAndThenEnds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const test::TempDir dir("reedwing-hold");
  const fs::path wave = dir / "hold.wav";
  const uint32_t bytes = 8820;  // 0.2 s of 16-bit mono at 22050 Hz
  std::string s = "RIFF";
  Put32(s, 36 + bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  s += std::string("\x01\x00\x01\x00", 4);
  Put32(s, 22050);
  Put32(s, 44100);
  s += std::string("\x02\x00\x10\x00", 4);
  s += "data";
  Put32(s, bytes);
  s += std::string(bytes, '\0');
  std::ofstream(wave, std::ios::binary) << s;
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  // The mixer marks a paused channel with the tick count, which is 0 in
  // the first millisecond after SDL starts.
  SDL_Delay(20);
  audio.SetVolumes(30, 40);
  double length = 0;
  ASSERT_TRUE(audio.StartWave(wave.string(), length));
  EXPECT_TRUE(audio.WavePlaying());
  audio.Hold(true);
  SDL_Delay(600);
  EXPECT_TRUE(audio.WavePlaying());
  audio.Hold(false);
  for (int i = 0; i < 100 && audio.WavePlaying(); ++i) SDL_Delay(20);
  EXPECT_FALSE(audio.WavePlaying());
  audio.Close();
}

}  // namespace
}  // namespace rw
