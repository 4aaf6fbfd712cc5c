// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_backend.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/msgbox_draw.h"
#include "engine/utf8.h"
#include "platform/display_scale.h"
#include "platform/image/image_io.h"
#include "platform/paths.h"
#include "platform/sdl/display_choice.h"
#include "platform/sdl/row_sync.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/stop_signal.h"

extern char** environ;

// The sanitizer build: SDL leaves the session bus's connection to the
// process end, which the leak checker would report at every exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace rw {

namespace {
void ReleaseAtExit();
}  // namespace

struct SdlBackend::Audio {
  // Without a sound device the game plays on in silence.
  SdlAudio& Device() {
    if (!tried) {
      tried = true;
      device.Open();
      // Opening the device loads the mixer, whose tables the program's end
      // frees in the reverse order of their making: the window is released
      // (and the device closed) before them, not after.
      static bool again = false;
      if (!again) again = std::atexit(ReleaseAtExit) == 0;
    }
    return device;
  }
  SdlAudio device;
  bool tried = false;
};

namespace {

constexpr int kPictureW = 640;
constexpr int kPictureH = 480;
// Waits are slept all the way: with the timer slack at 1 us a sleep ends
// some 40 to 80 us after its time, a two-hundredth of a 1/64 s tick, while
// spinning the last stretch cost more than half a per cent of a core at 64
// frames a second.
void SleepSeconds(double s) {
  if (s <= 0) return;
  struct timespec ts;
  ts.tv_sec = static_cast<time_t>(s);
  ts.tv_nsec = static_cast<long>((s - static_cast<double>(ts.tv_sec)) * 1e9);
  nanosleep(&ts, nullptr);
}

// The surface takes the picture's pixels as they are, but for alpha bits.
bool HoldsPicture(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
         f->Bmask == 0x000000FF;
}

Uint32* SurfaceRow(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                   static_cast<size_t>(y) * s->pitch);
}

SdlBackend* g_live = nullptr;

void ReleaseAtExit() {
  if (g_live) g_live->Release();
}

// A crash: give the pointer back as far as possible, then die as the
// signal would. A release that hangs is cut short.
void OnCrashSignal(int sig) {
  static volatile sig_atomic_t busy = 0;
  if (!busy) {
    busy = 1;
    alarm(2);
    if (g_live) g_live->ReleasePointer();
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

void InstallSignalHandlers() {
  auto install = [](int sig, void (*handler)(int), int flags) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    sigaction(sig, &sa, nullptr);
  };
  // A request to stop (Ctrl+C, the session ending) is noted and answered by
  // the main thread at its next call into the backend, where SDL may be used
  // safely. Ctrl+\ still ends the program at once, the pointer given back.
  CatchStopSignals();
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT})
    install(sig, OnCrashSignal, SA_RESETHAND);
}

double SecondsSinceLocalMidnight() {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm local;
  time_t t = tv.tv_sec;
  localtime_r(&t, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + tv.tv_usec / 1e6;
}

int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return kButtonLeft;
    case SDL_BUTTON_RIGHT:
      return kButtonRight;
    case SDL_BUTTON_MIDDLE:
      return kButtonMiddle;
    default:
      return 0;
  }
}

int ButtonsHeld(Uint32 state) {
  int b = 0;
  if (state & SDL_BUTTON_LMASK) b |= kButtonLeft;
  if (state & SDL_BUTTON_RMASK) b |= kButtonRight;
  if (state & SDL_BUTTON_MMASK) b |= kButtonMiddle;
  return b;
}

int ShiftNow() {
  SDL_Keymod m = SDL_GetModState();
  int s = 0;
  if (m & KMOD_SHIFT) s |= kShiftMask;
  if (m & KMOD_CTRL) s |= kCtrlMask;
  if (m & KMOD_ALT) s |= kAltMask;
  return s;
}

// The key codes the game's key handlers know: letters as their upper-case
// code, digits, and the named keys of the old keyboard interface.
int KeyCodeOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE:
      return kKeyBackspace;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return 17;
    case SDLK_LALT:
    case SDLK_RALT:
      return 18;
    case SDLK_PAUSE:
      return 19;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_PAGEUP:
      return 33;
    case SDLK_PAGEDOWN:
      return 34;
    case SDLK_END:
      return 35;
    case SDLK_HOME:
      return 36;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_INSERT:
      return 45;
    case SDLK_DELETE:
      return 46;
    case SDLK_KP_0:
      return 96;
    default:
      return 0;
  }
}

// Keys whose press types a control character of its own.
int ControlCharOf(int key) {
  switch (key) {
    case kKeyEnter:
    case kKeyBackspace:
    case kKeyEscape:
    case kKeyTab:
      return key;
    default:
      return 0;
  }
}

// A 32 x 32 cursor picture: the colour (255, 0, 255) is see-through.
SDL_Cursor* LoadCursorPicture(const std::string& hostPath, int hotX, int hotY) {
  Surface pic;
  if (hostPath.empty() || !LoadImageFile(hostPath, pic)) return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, pic.Width(), pic.Height(), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < pic.Height(); ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < pic.Width(); ++x) {
      Pixel p = pic.Row(y)[x];
      row[x] = p == 0xFF00FF ? 0u : (0xFF000000u | p);
    }
  }
  SDL_Cursor* c = SDL_CreateColorCursor(s, std::clamp(hotX, 0, pic.Width() - 1),
                                        std::clamp(hotY, 0, pic.Height() - 1));
  SDL_FreeSurface(s);
  return c;
}

// SDL's displays that show nothing (evdev is the dummy one that reads the
// input devices): a game on one of them runs unseen and never ends, so they
// serve only those who name them.
bool IsInvisibleDriver(const char* driver) {
  return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
         SDL_strcasecmp(driver, "evdev") == 0;
}

// A Wayland desktop the client library could reach: without one it would
// only print its complaint about XDG_RUNTIME_DIR on the terminal.
bool WaylandReachable() {
  const char* socket = SDL_getenv("WAYLAND_SOCKET");
  const char* name = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  return (socket && *socket) || (name && name[0] == '/') || (runtime && *runtime);
}

// The desktop's display: the driver SDL_VIDEODRIVER names, else the first
// of SDL's own order that opens (X11 before Wayland where both are there),
// never an invisible one.
bool InitVideo() {
  const char* named = SDL_getenv("SDL_VIDEODRIVER");
  if (named && *named) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (!driver || IsInvisibleDriver(driver)) continue;
    if (SDL_strcasecmp(driver, "wayland") == 0 && !WaylandReachable()) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  SDL_SetError("no display");
  return false;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(std::string& error, bool* noDisplay) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  if (!b->Init(error)) {
    if (noDisplay) *noDisplay = b->noDisplay_;
    return nullptr;
  }
  return b;
}

bool SdlBackend::Init(std::string& error) {
  // The window surface without an accelerated renderer behind it presents
  // in a tenth of the time on a desktop without a GPU.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // We end the program on signals ourselves, releasing the pointer first.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Full screen stays up when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The click that focuses the window is a click in the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 || !InitVideo()) {
    error = SDL_GetError();
    noDisplay_ = true;
    SDL_Quit();
    return false;
  }
  // Sleeps end within tens of microseconds of their time, not the default
  // fifty more.
  prctl(PR_SET_TIMERSLACK, 1000UL);
  // The bench's timing of input and presents: a line per event the game
  // takes, per picture given with changed rows and per present.
  if (const char* path = std::getenv("REEDWING_TRACE")) trace_ = std::fopen(path, "w");
  perfStart_ = SDL_GetPerformanceCounter();
  perfFrequency_ = static_cast<double>(SDL_GetPerformanceFrequency());
  clockStart_ = SecondsSinceLocalMidnight();

  {
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r{0, 0, 0, 0};
      if (SDL_GetDisplayBounds(i, &r) != 0) r = SDL_Rect{0, 0, 0, 0};
      displays.push_back(r);
    }
    int px = 0, py = 0;
    SDL_GetGlobalMouseState(&px, &py);
    display_ = DisplayContaining(displays, px, py);
  }
  SDL_DisplayMode mode;
  SDL_Rect bounds{0, 0, 640, 480};
  if (SDL_GetDesktopDisplayMode(display_, &mode) == 0) {
    desktopW_ = mode.w;
    desktopH_ = mode.h;
    if (mode.refresh_rate > 0) refreshInterval_ = 1.0 / mode.refresh_rate;
  }
  if (SDL_GetDisplayBounds(display_, &bounds) == 0) {
    desktopW_ = bounds.w;
    desktopH_ = bounds.h;
  }
  window_ = SDL_CreateWindow("Reedwing", bounds.x, bounds.y, desktopW_, desktopH_,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
  if (!window_) {
    error = SDL_GetError();
    SDL_Quit();
    return false;
  }
  shown_.Resize(kPictureW, kPictureH);
  Layout();
  SDL_StartTextInput();

  g_live = this;
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(ReleaseAtExit);
    InstallSignalHandlers();
  }
  // Opening the sound device takes a tenth of a second; it is done during
  // the first long wait (or the first sound), not before the window shows.
  audio_ = std::make_unique<Audio>();
  // Pads already plugged in arrive as plug events at the first look.
  pads_ = std::make_unique<SdlPads>();
  return true;
}

SdlBackend::~SdlBackend() {
  Release();
  if (g_live == this) g_live = nullptr;
}

void SdlBackend::ReleasePointer() {
  if (window_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    SDL_SetWindowGrab(window_, SDL_FALSE);
  }
  SDL_SetRelativeMouseMode(SDL_FALSE);
  SDL_SetCursor(SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlBackend::StopOnSignal() {
  int sig = TakeStopSignal();
  if (!sig) return;
  // The game closes as its close button does, and ends the program.
  if (RunStopHandler(sig)) return;
  // No game: the window alone is closed.
  Release();
  std::exit(0);
}

void SdlBackend::Release() {
  if (released_) return;
  released_ = true;
  ReleasePointer();
  if (!children_.empty()) ReapChildren();
  audio_.reset();
  if (trace_) std::fclose(trace_);
  trace_ = nullptr;
  pads_.reset();
  for (SDL_Cursor* c : ownedCursors_) SDL_FreeCursor(c);
  ownedCursors_.clear();
  if (renderer_) {
    FreeRendered();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (window_) {
    // Leaving full screen gives the desktop its mode back.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  SDL_Quit();
}

// ---- time ----------------------------------------------------------------

double SdlBackend::Now() {
  return clockStart_ +
         static_cast<double>(SDL_GetPerformanceCounter() - perfStart_) / perfFrequency_;
}

void SdlBackend::SleepUntil(double deadline) {
  // A browser that has closed is reaped wherever the game waits.
  if (!children_.empty()) ReapChildren();
  for (;;) {
    StopOnSignal();
    double now = Now();
    if (PresentDue(now)) {
      Flush();
      continue;
    }
    if (now >= deadline) return;
    if (audio_ && !audio_->tried && deadline - now > 0.3) {
      audio_->Device();
      continue;
    }
    // A frame waiting for the next refresh wakes us for its present first.
    double due = pending_ ? lastPresent_ + refreshInterval_ : deadline;
    SleepSeconds(std::min(due, deadline) - now);
  }
}

// ---- input ---------------------------------------------------------------

void SdlBackend::ToPicture(int wx, int wy, int& x, int& y) const {
  if (scaled_) {
    auto scale = [](int v, int origin, int size, int full) {
      long long d = static_cast<long long>(v - origin) * full;
      return static_cast<int>(d >= 0 ? d / size : -((-d + size - 1) / size));
    };
    x = scale(wx, dst_.x, dst_.w, kPictureW);
    y = scale(wy, dst_.y, dst_.h, kPictureH);
  } else {
    x = wx - offX_;
    y = wy - offY_;
  }
}

void SdlBackend::ToWindow(int x, int y, int& wx, int& wy) const {
  if (scaled_) {
    wx = dst_.x + static_cast<int>(static_cast<long long>(x) * dst_.w / kPictureW);
    wy = dst_.y + static_cast<int>(static_cast<long long>(y) * dst_.h / kPictureH);
  } else {
    wx = x + offX_;
    wy = y + offY_;
  }
}

void SdlBackend::WindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      DropSurface();
      Layout();
      fullRedraw_ = pending_ = true;
      ApplyClip();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      fullRedraw_ = pending_ = true;
      Flush();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      ApplyClip();
      break;
    default:
      break;
  }
}

bool SdlBackend::Translate(const SDL_Event& e) {
  InputEvent ev;
  switch (e.type) {
    case SDL_QUIT:
      ev.kind = InputEvent::Kind::Quit;
      break;
    case SDL_WINDOWEVENT:
      WindowEvent(e.window);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        ev.kind = InputEvent::Kind::FocusLost;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        ev.kind = InputEvent::Kind::FocusGained;
      else
        return false;
      break;
    case SDL_MOUSEMOTION:
      ev.kind = InputEvent::Kind::MouseMove;
      ToPicture(e.motion.x, e.motion.y, ev.x, ev.y);
      ev.button = ButtonsHeld(e.motion.state);
      ev.shift = ShiftNow();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      ev.button = MouseButton(e.button.button);
      if (!ev.button) return false;
      ev.kind =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
      ToPicture(e.button.x, e.button.y, ev.x, ev.y);
      ev.shift = ShiftNow();
      break;
    case SDL_MOUSEWHEEL:
      ev.kind = InputEvent::Kind::Wheel;
      ev.y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (ev.y == 0) return false;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      ev.key = KeyCodeOf(e.key.keysym.sym);
      if (!ev.key) return false;
      ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      ev.shift = ShiftNow();
      queue_.push_back(ev);
      // Enter, Backspace, Escape and Tab type a character too; SDL's text
      // input leaves control characters out.
      if (e.type == SDL_KEYDOWN && ControlCharOf(ev.key)) {
        InputEvent ch;
        ch.kind = InputEvent::Kind::Char;
        ch.ch = ControlCharOf(ev.key);
        ch.shift = ev.shift;
        queue_.push_back(ch);
      }
      return true;
    }
    case SDL_TEXTINPUT: {
      // The game's text is single-byte: characters beyond Latin-1, and bytes
      // that are not UTF-8 (read as U+FFFD), are left out.
      bool any = false;
      for (std::string_view text = e.text.text; !text.empty();) {
        const Utf8Char c = DecodeUtf8(text);
        text.remove_prefix(c.length);
        if (c.code > 0xFF || c.code < 0x20) continue;
        InputEvent ch;
        ch.kind = InputEvent::Kind::Char;
        ch.ch = static_cast<int>(c.code);
        ch.shift = ShiftNow();
        queue_.push_back(ch);
        any = true;
      }
      return any;
    }
    default:
      if (!pads_ || !pads_->Translate(e, ev)) return false;
      break;
  }
  queue_.push_back(ev);
  return true;
}

bool SdlBackend::PollEvent(InputEvent& ev) {
  StopOnSignal();
  if (queue_.empty()) {
    FlushIfDue();
    if (!children_.empty()) ReapChildren();
    SDL_Event e;
    while (queue_.empty() && SDL_PollEvent(&e)) Translate(e);
  }
  if (queue_.empty()) return false;
  ev = std::move(queue_.front());
  queue_.pop_front();
  if (trace_ && ev.kind == InputEvent::Kind::MouseMove) Trace("move", ev.x, ev.y);
  if (trace_ && ev.kind == InputEvent::Kind::MouseDown) Trace("down", ev.x, ev.y);
  return true;
}

void SdlBackend::WaitEvent(double deadline) {
  StopOnSignal();
  if (!queue_.empty()) return;
  if (std::isnan(deadline)) deadline = std::numeric_limits<double>::infinity();
  if (!children_.empty()) ReapChildren();
  double now = Now();
  if (PresentDue(now)) Flush();
  double target = deadline;
  if (pending_) target = std::min(target, lastPresent_ + refreshInterval_);
  if (target <= now) return;
  // Waits in slices, so a stop signal (which SDL's wait sleeps through) is
  // seen within a fifth of a second; the game itself only wakes for input
  // or its deadline.
  for (;;) {
    double ms = std::ceil((target - now) * 1000.0);
    int slice = ms > 200 || !std::isfinite(ms) ? 200 : static_cast<int>(ms);
    if (SDL_WaitEventTimeout(nullptr, slice)) break;
    StopOnSignal();
    now = Now();
    if (now >= target) break;
  }
  StopOnSignal();
  FlushIfDue();
}

// ---- display -------------------------------------------------------------

void SdlBackend::ShowWindow() {
  Keep();  // showing may give the window a new surface
  SDL_ShowWindow(window_);
  SDL_MaximizeWindow(window_);
  SDL_RaiseWindow(window_);
  DropSurface();
  Layout();
  fullRedraw_ = pending_ = true;
  Flush();
}

void SdlBackend::Layout() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  // The whole-number enlargement asked for, as far as the window holds it.
  const int whole = fullScreen_ ? 1 : WholePictureScale(pictureScale_, windowW_, windowH_);
  // A window too small for the picture shows it scaled down, as full
  // screen does.
  scaled_ = fullScreen_ || whole > 1 || windowW_ < kPictureW || windowH_ < kPictureH;
  offX_ = (windowW_ - kPictureW) / 2;
  offY_ = (windowH_ - kPictureH) / 2;
  if (scaled_) {
    // The largest picture with the 4:3 aspect that fits; black bars beside
    // or above it.
    int w = windowW_, h = windowH_;
    if (whole > 1) {
      w = kPictureW * whole;
      h = kPictureH * whole;
    } else if (static_cast<long long>(w) * kPictureH > static_cast<long long>(h) * kPictureW)
      w = static_cast<int>(static_cast<long long>(h) * kPictureW / kPictureH);
    else
      h = static_cast<int>(static_cast<long long>(w) * kPictureH / kPictureW);
    w = std::max(w, 1);
    h = std::max(h, 1);
    dst_ = SDL_Rect{(windowW_ - w) / 2, (windowH_ - h) / 2, w, h};
    scaleX_.resize(w);
    for (int x = 0; x < w; ++x)
      scaleX_[x] = static_cast<int>(static_cast<long long>(x) * kPictureW / w);
  } else {
    dst_ = SDL_Rect{offX_, offY_, kPictureW, kPictureH};
  }
}

SDL_Surface* SdlBackend::Target() {
  if (!window_) return nullptr;
  if (!surface_ && !renderer_) surface_ = SDL_GetWindowSurface(window_);
  if (!surface_ && !renderer_) {
    // A desktop whose windows have no surface of their own without an
    // accelerated renderer (Wayland): the picture goes through a texture.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return nullptr;
  }
  if (!surface_ && renderer_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, windowW_, windowH_, 32, SDL_PIXELFORMAT_RGB888);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 windowW_, windowH_);
    if (!surface_ || !texture_) {
      FreeRendered();
      return nullptr;
    }
    fullRedraw_ = true;
  }
  if (surface_ && (surface_->w != windowW_ || surface_->h != windowH_)) {
    Keep();
    Layout();
    fullRedraw_ = true;
  }
  return surface_;
}

SDL_Surface* SdlBackend::HoldingTarget() {
  if (scaled_) {
    Keep();
    return nullptr;
  }
  SDL_Surface* target = Target();
  if (!target || scaled_ || !HoldsPicture(target)) {
    Keep();
    return nullptr;
  }
  if (held_ && (heldX_ != offX_ || heldY_ != offY_)) Keep();
  return target;
}

void SdlBackend::Keep() {
  // Also after a resize: SDL keeps the surface the window outgrew until a
  // new one is asked for, so the picture can still be read out of it.
  if (!held_) return;
  held_ = false;
  if (surface_) ReadHeld(shown_);
}

void SdlBackend::ReadHeld(Surface& out) {
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  for (int y = 0; y < kPictureH; ++y) {
    const Uint32* s = SurfaceRow(surface_, heldY_ + y) + heldX_;
    Pixel* d = out.Row(y);
    for (int x = 0; x < kPictureW; ++x) d[x] = s[x] & 0x00FFFFFF;
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

void SdlBackend::CopyPicture(Surface& out) {
  if (!held_ || !surface_) {
    out = shown_;
    return;
  }
  if (out.Width() != kPictureW || out.Height() != kPictureH) out.Resize(kPictureW, kPictureH);
  ReadHeld(out);
}

void SdlBackend::DropSurface() {
  Keep();
  if (renderer_) FreeRendered();
  surface_ = nullptr;
  fullRedraw_ = true;
}

void SdlBackend::PresentRows(const Pixel* const* rows, const uint64_t* stamps, bool force) {
  // Only rows that changed are written and shown again; a surface's row
  // not written since it was last given is not even compared.
  int top = kPictureH, bottom = 0;
  auto unchanged = [&](int y) {
    return stamps && stamps[y] != 0 && stamps[y] == givenStamp_[y] && rows[y] == givenRow_[y];
  };
  if (SDL_Surface* target = HoldingTarget()) {
    const Uint32 opaque = target->format->Amask;
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    if (!held_) {
      // The surface takes the whole picture (and its black surround when
      // it is new); from here on it holds the picture.
      if (fullRedraw_) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      for (int y = 0; y < kPictureH; ++y)
        OpaqueRow(SurfaceRow(target, offY_ + y) + offX_, rows[y], kPictureW, opaque);
      held_ = true;
      heldX_ = offX_;
      heldY_ = offY_;
      top = 0;
      bottom = kPictureH;
    } else {
      for (int y = 0; y < kPictureH; ++y) {
        if (unchanged(y)) continue;
        if (SyncRow(SurfaceRow(target, offY_ + y) + offX_, rows[y], kPictureW, opaque)) {
          top = std::min(top, y);
          bottom = y + 1;
        }
      }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  } else {
    for (int y = 0; y < kPictureH; ++y) {
      if (unchanged(y)) continue;
      if (SyncRow(shown_.Row(y), rows[y], kPictureW, 0)) {
        top = std::min(top, y);
        bottom = y + 1;
      }
    }
  }
  for (int y = 0; y < kPictureH; ++y) {
    givenRow_[y] = rows[y];
    givenStamp_[y] = stamps ? stamps[y] : 0;
  }
  if (top < bottom) {
    if (dirtyTop_ < dirtyBottom_) {
      dirtyTop_ = std::min(dirtyTop_, top);
      dirtyBottom_ = std::max(dirtyBottom_, bottom);
    } else {
      dirtyTop_ = top;
      dirtyBottom_ = bottom;
    }
    pending_ = true;
    if (trace_) Trace("frame", top, bottom);
  }
  if (!pending_) return;
  if (force || PresentDue(Now())) Flush();
}

void SdlBackend::Present(const Surface& frame, bool force) {
  std::array<const Pixel*, kPictureH> rows;
  if (frame.Width() == kPictureW && frame.Height() == kPictureH) {
    for (int y = 0; y < kPictureH; ++y) rows[y] = frame.Row(y);
    PresentRows(rows.data(), nullptr, force);
    return;
  }
  // Another size: black where it does not reach.
  Surface whole(kPictureW, kPictureH);
  Blt(whole, 0, 0, frame.Width(), frame.Height(), frame, 0, 0, Rop::Copy);
  for (int y = 0; y < kPictureH; ++y) rows[y] = whole.Row(y);
  PresentRows(rows.data(), nullptr, force);
}

void SdlBackend::FlushIfDue() {
  if (pending_ && PresentDue(Now())) Flush();
}

SDL_Rect SdlBackend::DrawRows(SDL_Surface* target, int y0, int y1) {
  const bool direct = HoldsPicture(target);
  const Uint32 opaque = target->format->Amask;
  if (!scaled_) {
    // 1:1, clipped to the window.
    int x0 = std::max(0, -offX_), x1 = std::min(kPictureW, windowW_ - offX_);
    int r0 = std::max(y0, -offY_), r1 = std::min(y1, windowH_ - offY_);
    if (x0 >= x1 || r0 >= r1) return SDL_Rect{0, 0, 0, 0};
    if (direct) {
      for (int y = r0; y < r1; ++y) {
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                            static_cast<size_t>(y + offY_) * target->pitch) +
                  offX_ + x0;
        const Pixel* s = shown_.Row(y) + x0;
        if (!opaque) {
          std::memcpy(d, s, static_cast<size_t>(x1 - x0) * 4);
        } else {
          OpaqueRow(d, s, x1 - x0, opaque);
        }
      }
    } else {
      SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(
          shown_.Row(r0) + x0, x1 - x0, r1 - r0, 32, kPictureW * 4, SDL_PIXELFORMAT_RGB888);
      if (src) {
        SDL_Rect d{offX_ + x0, offY_ + r0, x1 - x0, r1 - r0};
        SDL_BlitSurface(src, nullptr, target, &d);
        SDL_FreeSurface(src);
      }
    }
    return SDL_Rect{offX_ + x0, offY_ + r0, x1 - x0, r1 - r0};
  }
  // Scaled: nearest neighbour into dst_, the destination rows whose source
  // row lies in [y0, y1).
  int d0 = static_cast<int>((static_cast<long long>(y0) * dst_.h + kPictureH - 1) / kPictureH);
  int d1 = static_cast<int>((static_cast<long long>(y1) * dst_.h + kPictureH - 1) / kPictureH);
  d0 = std::clamp(d0, 0, dst_.h);
  d1 = std::clamp(d1, 0, dst_.h);
  if (d0 >= d1) return SDL_Rect{0, 0, 0, 0};
  if (direct) {
    const Uint32* prev = nullptr;
    int prevSy = -1;
    for (int dy = d0; dy < d1; ++dy) {
      int sy = static_cast<int>(static_cast<long long>(dy) * kPictureH / dst_.h);
      auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                          static_cast<size_t>(dst_.y + dy) * target->pitch) +
                dst_.x;
      if (sy == prevSy && prev) {
        std::memcpy(d, prev, static_cast<size_t>(dst_.w) * 4);
      } else if (dst_.w == 2 * kPictureW) {
        // The common full-screen case: every pixel twice.
        const Pixel* s = shown_.Row(sy);
        for (int x = 0; x < kPictureW; ++x) d[2 * x] = d[2 * x + 1] = s[x] | opaque;
      } else {
        const Pixel* s = shown_.Row(sy);
        for (int x = 0; x < dst_.w; ++x) d[x] = s[scaleX_[x]] | opaque;
      }
      prev = d;
      prevSy = sy;
    }
  } else {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(shown_.Data(), kPictureW, kPictureH, 32,
                                                          kPictureW * 4, SDL_PIXELFORMAT_RGB888);
    if (src) {
      SDL_Rect d = dst_;
      SDL_BlitScaled(src, nullptr, target, &d);
      SDL_FreeSurface(src);
    }
    d0 = 0;
    d1 = dst_.h;
  }
  return SDL_Rect{dst_.x, dst_.y + d0, dst_.w, d1 - d0};
}

void SdlBackend::FreeRendered() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

bool SdlBackend::ShowSurface(const SDL_Rect* rect) {
  if (!renderer_) {
    return (rect ? SDL_UpdateWindowSurfaceRects(window_, rect, 1)
                 : SDL_UpdateWindowSurface(window_)) == 0;
  }
  const SDL_Rect whole{0, 0, surface_->w, surface_->h};
  SDL_Rect r = whole;
  if (rect) SDL_IntersectRect(rect, &whole, &r);
  if (r.w > 0 && r.h > 0 &&
      SDL_UpdateTexture(texture_, &r,
                        static_cast<Uint8*>(surface_->pixels) +
                            static_cast<size_t>(r.y) * surface_->pitch + r.x * 4,
                        surface_->pitch) != 0)
    return false;
  // A renderer shows whole frames only.
  return SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) == 0 &&
         (SDL_RenderPresent(renderer_), true);
}

void SdlBackend::Flush() {
  SDL_Surface* target = Target();
  if (!target) {
    // No surface to show it in yet: tried again a refresh later, not spun on.
    lastPresent_ = Now();
    return;
  }
  if (held_ && (scaled_ || !HoldsPicture(target))) Keep();
  bool ok;
  if (fullRedraw_) {
    if (!held_) {
      if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
      SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
      DrawRows(target, 0, kPictureH);
      if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
      // Whole and 1:1, the surface holds the picture from now on.
      if (!scaled_ && HoldsPicture(target)) {
        held_ = true;
        heldX_ = offX_;
        heldY_ = offY_;
      }
    }
    ok = ShowSurface(nullptr);
  } else {
    SDL_Rect r{heldX_, heldY_ + dirtyTop_, kPictureW, dirtyBottom_ - dirtyTop_};
    if (!held_) {
      if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
      r = DrawRows(target, dirtyTop_, dirtyBottom_);
      if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    }
    ok = r.w <= 0 || r.h <= 0 || ShowSurface(&r);
  }
  if (!ok) {
    // The surface went stale (the window changed size): fetch it again next time.
    DropSurface();
  } else {
    fullRedraw_ = false;
  }
  dirtyTop_ = dirtyBottom_ = 0;
  pending_ = !ok;
  lastPresent_ = Now();
  if (trace_ && ok) Trace("present", 0, 0);
}

void SdlBackend::Trace(const char* what, int a, int b) {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::fprintf(trace_, "%s %lld %d %d\n", what,
               static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec, a, b);
}

void SdlBackend::SetPictureScale(int scale) {
  pictureScale_ = scale == kAutoPictureScale ? scale : std::clamp(scale, 1, 16);
  DropSurface();
  Layout();
  fullRedraw_ = pending_ = true;
  ApplyClip();
}

int SdlBackend::Dpi() {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  if (SDL_GetDisplayDPI(display_, &ddpi, &hdpi, &vdpi) != 0) return 96;
  return GameDpi(hdpi);
}

void SdlBackend::DesktopSize(int& width, int& height) {
  width = desktopW_;
  height = desktopH_;
}

bool SdlBackend::ChangeDisplayMode(int width, int height) {
  const bool full = width == kPictureW && height == kPictureH;
  // The picture out of the window surface while it is still the window's.
  Keep();
  int rc;
  if (full) {
    rc = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    rc = SDL_SetWindowFullscreen(window_, 0);
    if (rc == 0) {
      SDL_Rect bounds{0, 0, desktopW_, desktopH_};
      SDL_GetDisplayBounds(display_, &bounds);
      SDL_SetWindowSize(window_, bounds.w, bounds.h);
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    }
  }
  if (rc != 0) return false;
  fullScreen_ = full;
  DropSurface();
  Layout();
  fullRedraw_ = pending_ = true;
  ApplyClip();
  Flush();
  return true;
}

// ---- dialogs, cursor, shell ------------------------------------------------

MsgAnswer SdlBackend::MessageBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                 const Surface& frame) {
  return MessageBoxWithDefault(text, buttons, icon, frame,
                               buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
}

MsgAnswer SdlBackend::MessageBoxWithDefault(const std::string& text, MsgButtons buttons,
                                            MsgIcon icon, const Surface& frame,
                                            MsgAnswer defaultAnswer) {
  // The box is drawn over the current picture, in the window itself, so it
  // looks the same in full screen and in a screenshot.
  Surface base(kPictureW, kPictureH);
  Blt(base, 0, 0, frame.Width(), frame.Height(), frame, 0, 0, Rop::Copy);
  // The player needs the pointer to answer.
  if (window_) SDL_SetWindowMouseRect(window_, nullptr);
  SDL_ShowCursor(SDL_ENABLE);
  SDL_SetCursor(CursorFor(CursorShape::Arrow));

  const int defaultButton = buttons == MsgButtons::YesNo && defaultAnswer == MsgAnswer::No ? 1 : 0;
  int hover = -1, pressed = -1, chosen = -1;
  bool quitAsked = false;
  bool redraw = true;
  Surface work;
  while (chosen < 0 && window_) {
    if (redraw) {
      work = base;
      DrawMessageBox(work, text, buttons, icon, hover, defaultButton);
      Present(work, true);
      redraw = false;
    }
    StopOnSignal();
    if (!children_.empty()) ReapChildren();
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    int x = 0, y = 0;
    switch (e.type) {
      case SDL_QUIT:
        // Closing the window waits until the box is answered.
        quitAsked = true;
        break;
      case SDL_WINDOWEVENT:
        WindowEvent(e.window);
        redraw = true;
        break;
      case SDL_MOUSEMOTION: {
        ToPicture(e.motion.x, e.motion.y, x, y);
        int b = MessageBoxButtonAt(text, buttons, x, y);
        if (b != hover) {
          hover = b;
          redraw = true;
        }
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          ToPicture(e.button.x, e.button.y, x, y);
          pressed = MessageBoxButtonAt(text, buttons, x, y);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
          ToPicture(e.button.x, e.button.y, x, y);
          int b = MessageBoxButtonAt(text, buttons, x, y);
          if (b >= 0 && b == pressed) chosen = b;
          pressed = -1;
        }
        break;
      case SDL_KEYDOWN: {
        int b = MessageBoxKeyButton(buttons, KeyCodeOf(e.key.keysym.sym), defaultButton);
        if (b >= 0) chosen = b;
        break;
      }
      default:
        break;
    }
  }
  if (chosen < 0) chosen = defaultButton;

  SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
  SDL_SetCursor(CursorFor(shape_));
  ApplyClip();
  Present(base, true);
  // Keys and clicks meant for the box do not reach the game.
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  if (quitAsked) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
  }
  return MessageBoxAnswer(buttons, chosen);
}

void SdlBackend::SetCursorVisible(bool visible) {
  cursorVisible_ = visible;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::ApplyClip() {
  if (!window_) return;
  if (!clipped_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  int x0, y0, x1, y1;
  ToWindow(clip_.left, clip_.top, x0, y0);
  ToWindow(clip_.right, clip_.bottom, x1, y1);
  SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  SDL_SetWindowMouseRect(window_, &r);
}

void SdlBackend::ClipCursor(const ClipRect* rect) {
  clipped_ = rect != nullptr;
  if (rect) clip_ = *rect;
  ApplyClip();
}

SDL_Cursor* SdlBackend::CursorFor(CursorShape shape) {
  if (!cursorsLoaded_) {
    cursorsLoaded_ = true;
    auto own = [this](SDL_Cursor* c) {
      if (c) ownedCursors_.push_back(c);
      return c;
    };
    arrow_ = own(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    hand_ = own(LoadCursorPicture(GamePath("\\art\\cur_hand.bmp"), 6, 1));
    if (!hand_) hand_ = own(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    hunting_ = own(LoadCursorPicture(GamePath("\\art\\cur_hunt.bmp"), 16, 16));
    if (!hunting_) hunting_ = own(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
  }
  SDL_Cursor* c = shape == CursorShape::Hand      ? hand_
                  : shape == CursorShape::Hunting ? hunting_
                                                  : arrow_;
  return c ? c : SDL_GetDefaultCursor();
}

void SdlBackend::SetCursorShape(CursorShape shape) {
  if (shape == shape_ && cursorsLoaded_) return;
  shape_ = shape;
  SDL_SetCursor(CursorFor(shape));
}

void SdlBackend::WarpMouse(int x, int y) {
  int wx, wy;
  ToWindow(x, y, wx, wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void SdlBackend::OpenUrl(const std::string& address) {
  // The address is one argument of its own: no shell ever reads it.
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
  // The browser gets the standard three and nothing else of ours: not the
  // log, the display's socket or the sound device.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ) == 0)
    children_.push_back(pid);
  posix_spawn_file_actions_destroy(&actions);
}

void SdlBackend::ReapChildren() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status;
                                   pid_t r = waitpid(pid, &status, WNOHANG);
                                   return r == pid || r < 0;
                                 }),
                  children_.end());
}

// ---- pictures --------------------------------------------------------------

bool SdlBackend::LoadImage(const std::string& hostPath, Surface& out) {
  return LoadImageFile(hostPath, out);
}

bool SdlBackend::SavePng(const std::string& hostPath, const Surface& picture) {
  return SavePngFile(hostPath, picture);
}

// ---- sound -----------------------------------------------------------------

bool SdlBackend::StartWave(const std::string& hostPath, double& length) {
  return audio_ && audio_->Device().StartWave(hostPath, length);
}
bool SdlBackend::WavePlaying() {
  return audio_ && audio_->Device().WavePlaying();
}
void SdlBackend::StopWave() {
  if (audio_) audio_->Device().StopWave();
}
void SdlBackend::PlayDefaultSound() {
  if (audio_) audio_->Device().PlayDefaultSound();
}
bool SdlBackend::SoundAudible() {
  return audio_ && audio_->Device().IsOpen();
}
bool SdlBackend::StartMusic(const std::string& hostPath, double from, double to) {
  return audio_ && audio_->Device().StartMusic(hostPath, from, to);
}
bool SdlBackend::StartMusicRanges(const std::vector<MusicRange>& ranges) {
  return audio_ && audio_->Device().StartMusicRanges(ranges);
}
void SdlBackend::StopMusic() {
  if (audio_) audio_->Device().StopMusic();
}
void SdlBackend::PauseSound(bool paused) {
  if (audio_) audio_->device.Hold(paused);
}
void SdlBackend::SetVolumes(int effects, int music) {
  if (audio_) audio_->device.SetVolumes(effects, music);
}
double SdlBackend::MusicLength(const std::string& hostPath) {
  return audio_ ? audio_->Device().MusicLength(hostPath) : -1;
}

}  // namespace rw
