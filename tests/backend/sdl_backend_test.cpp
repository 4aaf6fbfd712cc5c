// SPDX-License-Identifier: GPL-3.0-or-later
// The real backend on SDL's offscreen display: where the picture lands in
// the window, in both display modes, and what the player's mouse and
// keyboard become.
#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/offscreen_window.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

// Checks the backend in both directions: a picture given to Present is read back from the window's
// pixels, and events pushed into SDL's queue are read back through PollEvent. The fixture's tests
// share picture_, where no two pixels have the same colour, so a shift of even one pixel shows.
// Tests that count or list events first empty the queue with Events(), so that leftovers do not
// mix with the input they push. The trace test makes a backend of its own, because the trace
// variable is set just around its creation, and reads the file after destroying it.
class SdlBackendTest : public OffscreenWindowTest {
 protected:
  void SetUp() override {
    OffscreenWindowTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it has to be
    // asked for again here.
    if (IsSkipped() || HasFatalFailure()) return;
    picture_.Resize(640, 480);
    // Red and green repeat after 256 pixels, so blue tells the repeats apart: (321, 123) becomes
    // Rgb(65, 123, 1) and (600, 400) becomes Rgb(88, 144, 6).
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        picture_.Row(y)[x] = Rgb(x & 255, y & 255, (x >> 8) | (y >> 8) << 2);
  }
  void WindowSize(int& w, int& h) {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    w = s->w;
    h = s->h;
  }

  // Polls until the backend has nothing more to give. Tests also call it and ignore the result,
  // just to empty the queue.
  std::vector<InputEvent> Events() {
    std::vector<InputEvent> got;
    InputEvent ev;
    while (backend_->PollEvent(ev)) got.push_back(ev);
    return got;
  }
  // x and y are window coordinates; turning them into picture coordinates is the backend's part.
  // SDL_PushEvent copies the event, so the local may go out of scope.
  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window_);
    // The event holds the text in a fixed array; strlcpy cuts longer text to fit and keeps the
    // terminating NUL.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }

  Surface picture_;
};

TEST_F(SdlBackendTest, ThePictureSitsCentredPixelForPixelOnBlack) {
  int w = 0, h = 0;
  WindowSize(w, h);
  int dw = 0, dh = 0;
  backend_->DesktopSize(dw, dh);
  EXPECT_EQ(w, dw);
  EXPECT_EQ(h, dh);
  ASSERT_GE(w, 640);
  ASSERT_GE(h, 480);
  backend_->Present(picture_, true);
  // On a 1920 x 1080 window the picture starts at (640, 300). Where the spare width is odd, the
  // division leaves the extra column on the right.
  const int ox = (w - 640) / 2, oy = (h - 480) / 2;
  for (auto [x, y] : {std::pair{0, 0}, {639, 0}, {0, 479}, {639, 479}, {321, 123}, {600, 400}})
    EXPECT_EQ(WindowPixel(ox + x, oy + y), picture_.Row(y)[x]) << x << "," << y;
  // A window exactly as wide as the picture has no border, and column ox - 1 would lie outside it.
  if (ox > 0) {
    EXPECT_EQ(WindowPixel(ox - 1, oy), kBlack);
  }
  if (oy > 0) {
    EXPECT_EQ(WindowPixel(ox, oy - 1), kBlack);
  }
  if (ox + 640 < w) {
    EXPECT_EQ(WindowPixel(ox + 640, oy + 479), kBlack);
  }

  // Mouse positions come back in picture coordinates, buttons as 1 / 2.
  Events();
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, ox + 10, oy + 20);
  // Five columns left of the picture: the position must come back as -5, not clamped to 0.
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, ox - 5, oy + 479);
  auto got = Events();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, InputEvent::Kind::MouseDown);
  EXPECT_EQ(got[0].button, kButtonLeft);
  EXPECT_EQ(got[0].x, 10);
  EXPECT_EQ(got[0].y, 20);
  EXPECT_EQ(got[1].kind, InputEvent::Kind::MouseUp);
  EXPECT_EQ(got[1].button, kButtonRight);
  EXPECT_EQ(got[1].x, -5);
  EXPECT_EQ(got[1].y, 479);
}

TEST_F(SdlBackendTest, FullScreenScalesThePictureToFillKeepingItsShape) {
  ASSERT_TRUE(backend_->ChangeDisplayMode(640, 480));
  Events();
  backend_->Present(picture_, true);
  int w = 0, h = 0;
  WindowSize(w, h);
  // The largest 4:3 rectangle, centred.
  int pw = w, ph = h;
  // Compares w / h with 640 / 480 without dividing. At 1920 x 1080, 921600 > 691200, so the height
  // limits: pw = 1440, ph = 1080 and x0 = 240.
  if (pw * 480 > ph * 640)
    pw = ph * 640 / 480;
  else
    ph = pw * 480 / 640;
  const int x0 = (w - pw) / 2, y0 = (h - ph) / 2;
  for (auto [x, y] : {std::pair{0, 0}, {pw - 1, ph - 1}, {pw / 2, ph / 3}}) {
    // Each window pixel shows the picture pixel its position rounds down to: with pw = 1440,
    // column 1439 gives 1439 * 640 / 1440 = 639, the last one.
    int sx = x * 640 / pw, sy = y * 480 / ph;
    EXPECT_EQ(WindowPixel(x0 + x, y0 + y), picture_.Row(sy)[sx]) << x << "," << y;
  }
  if (x0 > 0) {
    EXPECT_EQ(WindowPixel(x0 - 1, y0), kBlack);
  }
  if (y0 > 0) {
    EXPECT_EQ(WindowPixel(x0, y0 - 1), kBlack);
  }
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x0 + pw / 2, y0 + ph / 2);
  auto got = Events();
  ASSERT_EQ(got.size(), 1u);
  // The middle of the enlarged picture maps back to its middle: with pw = 1440, 720 * 640 / 1440 =
  // 320.
  EXPECT_EQ(got[0].x, 320);
  EXPECT_EQ(got[0].y, 240);

  // Back to the desktop window: 1:1 again.
  ASSERT_TRUE(backend_->ChangeDisplayMode(w, h));
  Events();
  backend_->Present(picture_, true);
  WindowSize(w, h);
  EXPECT_EQ(WindowPixel((w - 640) / 2 + 7, (h - 480) / 2 + 9), picture_.Row(9)[7]);
}

TEST_F(SdlBackendTest, KeysAndTypedCharactersAsTheGameKnowsThem) {
  Events();
  // Return and Escape have no text event pushed for them, yet each must give a key and a
  // character. The letter's character comes from its text event alone.
  PushKey(SDLK_RETURN);
  PushKey(SDLK_y);
  PushText("y");
  PushKey(SDLK_F13);                  // no code of the game's: dropped
  PushText("\xC3\xA9\xE2\x82\xAC,");  // é, the euro sign (not Latin-1), comma
  PushText("\xC1\x81\xA9\xF8z");      // an overlong 'A', two stray bytes: only z
  PushKey(SDLK_ESCAPE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // One string holds kinds, codes and order together; other kinds of event are passed over.
  std::string seen;
  for (const InputEvent& e : Events()) {
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
        seen += "down" + std::to_string(e.key) + " ";
        break;
      case InputEvent::Kind::Char:
        seen += "char" + std::to_string(e.ch) + " ";
        break;
      case InputEvent::Kind::Quit:
        seen += "quit";
        break;
      default:
        break;
    }
  }
  // The y key reads as 89, the code of capital Y, while its typed character is 121. 233 is é;
  // nothing stands for F13, the euro sign or the malformed bytes.
  EXPECT_EQ(seen, "down13 char13 down89 char121 char233 char44 char122 down27 char27 quit");
}

TEST_F(SdlBackendTest, PresentsAtMostOncePerRefreshYetShowsTheLastFrame) {
  backend_->Present(picture_, true);
  int w = 0, h = 0;
  WindowSize(w, h);
  const int ox = (w - 640) / 2, oy = (h - 480) / 2;
  // Two frames in quick succession: the second waits for the next refresh
  // and is shown once the game sleeps or waits.
  Surface second = picture_;
  // At (5, 5) the first picture holds Rgb(5, 5, 0), so the old frame cannot pass for this one.
  FillRect(second, 0, 0, 640, 480, Rgb(1, 2, 3));
  backend_->Present(second, false);
  backend_->SleepUntil(backend_->Now() + 0.05);
  EXPECT_EQ(WindowPixel(ox + 5, oy + 5), Rgb(1, 2, 3));
}

// REEDWING_TRACE: the bench's timing of what the game took and showed.
TEST(SdlBackendTrace, WritesWhatTheGameTookEachChangedPictureAndEachPresent) {
  const test::TempDir dir("rw_trace");
  const std::string path = dir / "trace.txt";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("REEDWING_TRACE", path.c_str(), 1);
  std::string error;
  auto backend = SdlBackend::Create(error);
  // Cleared before the possible skip, so that backends made later in this process do not inherit
  // the trace.
  unsetenv("REEDWING_TRACE");
  if (!backend) GTEST_SKIP() << "no offscreen display: " << error;
  backend->ShowWindow();
  Surface picture(640, 480);
  backend->Present(picture, true);
  SDL_Window* window = nullptr;
  // SDL numbers windows from 1, so the first low id that names a window is taken as the backend's.
  for (Uint32 id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
  ASSERT_NE(window, nullptr);
  InputEvent ev;
  while (backend->PollEvent(ev)) {
  }
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  const int ox = (shown->w - 640) / 2, oy = (shown->h - 480) / 2;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window);
  e.motion.x = ox + 100;
  e.motion.y = oy + 50;
  SDL_PushEvent(&e);
  // SDL_Event is a union: without clearing, bytes of the motion event would show up in the
  // button's fields.
  e = SDL_Event{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = ox + 100;
  e.button.y = oy + 50;
  SDL_PushEvent(&e);
  while (backend->PollEvent(ev)) {
  }
  // Rows 10 to 19 changed, shown at once; the same picture again is no
  // changed picture and no present.
  FillRect(picture, 0, 10, 640, 10, Rgb(9, 9, 9));
  backend->Present(picture, true);
  backend->Present(picture, true);
  // The backend goes before the file is read, so that the trace is complete by then.
  backend.reset();
  std::ifstream in(path);
  std::vector<std::string> kinds, changed;
  std::string kind, at, a, b;
  long long last = 0;
  // Each trace line has four fields: the kind, the time and two numbers.
  while (in >> kind >> at >> a >> b) {
    EXPECT_GE(std::stoll(at), last) << "in order of time";
    last = std::stoll(at);
    kinds.push_back(kind);
    if (kind == "move" || kind == "down") changed.push_back(kind + " " + a + " " + b);
    // Takes just the first frame after the two mouse events. The opening frame finds the list
    // empty, and a later one finds three entries. "frame 10 20" means rows 10 up to, but not
    // including, 20.
    if (kind == "frame" && changed.size() == 2) changed.push_back(kind + " " + a + " " + b);
  }
  ASSERT_GE(kinds.size(), 5u);
  EXPECT_EQ(changed, (std::vector<std::string>{"move 100 50", "down 100 50", "frame 10 20"}));
  // The first picture, then the changed one: each given, then presented.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "present"), 2);
  EXPECT_EQ(kinds.back(), "present");
  EXPECT_EQ(kinds[kinds.size() - 2], "frame");
}

}  // namespace
}  // namespace rw
