// SPDX-License-Identifier: GPL-3.0-or-later
// The services of the window that every subsystem uses: the yield, waits,
// pictures, message boxes, the cursor and the browser.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/log.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "state/frm_main.h"
#include "state/state_dump.h"

namespace rw {
namespace {

void Present(FrmMain& w, bool force) {
  Backend& host = Host();
  if (host.TakesRows()) {
    // The hunting view and the menu screens reach the screen straight from
    // their surfaces: a copy of the whole window less, every frame.
    static std::vector<const Pixel*> rows;
    // Both lists are static so that their storage is kept from frame to frame. Code that needs the
    // complete picture in w.frame calls Compose itself, as the screenshot and MsgBox do.
    static std::vector<uint64_t> stamps;
    w.window.ComposeRows(w.frame, Clock(), rows, stamps);
    host.PresentRows(rows.data(), stamps.data(), force);
    return;
  }
  w.window.Compose(w.frame, Clock());
  host.Present(w.frame, force);
}

void HandleEvent(FrmMain& w, const InputEvent& ev) {
  switch (ev.kind) {
    case InputEvent::Kind::Quit:
      // Does not fall into the next case: UnloadAndEnd finishes in std::exit and never comes back.
      UnloadAndEnd(w);
    case InputEvent::Kind::Screenshot:
      w.window.Compose(w.frame, Clock());
      if (!Host().SavePng(ev.path, w.frame))
        LogLine("file").Str("op", "write").Str("path", ev.path).Str("result", "failed");
      break;
    case InputEvent::Kind::FullScreenKey:
      // As a click on the options screen's check box, wherever the player is.
      w.chkFullScreen.value = w.chkFullScreen.value != 0 ? 0 : 1;
      // The value is flipped before the handler runs, so the handler finds the new setting, as
      // after a real click.
      if (w.chkFullScreen.onMouseUp) w.chkFullScreen.onMouseUp(kButtonLeft, 0, 0, 0);
      break;
    case InputEvent::Kind::Dump: {
      std::ofstream out(ev.path, std::ios::binary | std::ios::trunc);
      out << DumpState(w) << '\n';
      // A failed open leaves the stream in a failed state too, so this one test after the writing
      // covers both.
      if (!out) LogLine("file").Str("op", "write").Str("path", ev.path).Str("result", "failed");
      break;
    }
    default:
      // Dispatch goes first: its handlers may show or hide controls, and the cursor shape should
      // match what is under the pointer afterwards.
      w.window.Dispatch(ev, Clock());
      // The pointer takes the look of what it is over (the hand on hotspots).
      if (ev.kind == InputEvent::Kind::MouseMove)
        Host().SetCursorShape(w.window.CursorAt(ev.x, ev.y));
      break;
  }
}

const char* IconName(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return "information";
    case MsgIcon::Exclamation:
      return "exclamation";
    case MsgIcon::Stop:
      return "stop";
    default:
      return "none";
  }
}

}  // namespace

// Input is drained first, then timers run, then the picture is shown, so one call displays the
// effects of both. Handlers run inside it and may change any game state, so callers must read that
// state again afterwards.
void DoEvents(FrmMain& w) {
  Backend& b = Host();
  InputEvent ev;
  while (b.PollEvent(ev)) HandleEvent(w, ev);
  w.window.RunTimers(b.Now());
  Present(w, false);
}

// Handles input alone: no timers run and nothing is drawn.
void TakeInput(FrmMain& w) {
  Backend& b = Host();
  InputEvent ev;
  while (b.PollEvent(ev)) HandleEvent(w, ev);
}

// A deadline already passed returns at once, without handling any event. With events false the
// wait neither takes input nor redraws, and sleeps in steps of up to a second.
void WaitUntil(FrmMain& w, double deadline, bool events) {
  Backend& b = Host();
  while (b.Now() < deadline) {
    if (events) DoEvents(w);
    // The clock is read again because DoEvents may have used up the remaining time.
    double now = b.Now();
    if (now >= deadline) break;
    // Short steps keep the window answering while we wait.
    b.SleepUntil(std::min(deadline, now + (events ? 0.005 : 1.0)));
  }
}

void Refresh(FrmMain& w) {
  Present(w, true);
}

void LoadPicture(Control& surface, const std::string& gamePath) {
  Surface& pic = surface.pic;
  if (gamePath.empty()) {
    pic.Clear();
    // Every way out refreshes the kept copy, or it would still hold the previous picture.
    if (surface.keepOriginal) surface.original = pic;
    return;
  }
  std::string host = ResolvePath(gamePath);
  Surface loaded;
  if (host.empty() || !Host().LoadImage(host, loaded)) {
    // A missing picture shows black; the game goes on.
    LogLine("file").Str("op", "missing").Str("path", gamePath);
    pic.Clear();
    if (surface.keepOriginal) surface.original = pic;
    return;
  }
  LogLine("file").Str("op", "read").Str("path", gamePath);
  // A control sized to its picture takes over the loaded surface and its measurements. Any other
  // keeps its size: it is cleared, and the picture is copied to its top left corner.
  if (surface.sizedToPicture) {
    pic = std::move(loaded);
    surface.width = pic.Width();
    surface.height = pic.Height();
  } else {
    pic.Clear();
    Blt(pic, 0, 0, loaded.Width(), loaded.Height(), loaded, 0, 0, Rop::Copy);
  }
  if (surface.keepOriginal) surface.original = pic;
}

MsgAnswer MsgBox(FrmMain& w, const std::string& text, MsgButtons buttons, MsgIcon icon,
                 MsgAnswer defaultAnswer) {
  w.window.Compose(w.frame, Clock());
  // A box with a single button has one possible answer, whatever default the caller passed.
  if (buttons == MsgButtons::Ok) defaultAnswer = MsgAnswer::Ok;
  MsgAnswer answer = Host().MessageBoxWithDefault(text, buttons, icon, w.frame, defaultAnswer);
  LogLine("msgbox")
      .Str("text", text)
      .Str("buttons", buttons == MsgButtons::Ok ? "ok" : "yesno")
      .Str("icon", IconName(icon))
      .Str("answer", answer == MsgAnswer::Ok    ? "ok"
                     : answer == MsgAnswer::Yes ? "yes"
                                                : "no");
  return answer;
}

// Calls are counted, and the pointer shows while the count is 0 or more. From 0, two hides give
// -2; one show gives -1, still hidden, and the second brings it back.
int ShowCursor(FrmMain& w, bool show) {
  w.cursorCount += show ? 1 : -1;
  Host().SetCursorVisible(w.cursorCount >= 0);
  LogLine("cursor").Str("op", show ? "show" : "hide").Int("count", w.cursorCount);
  return w.cursorCount;
}

// A null rect frees the pointer. cursorClipped remembers the state so that EndProgram knows
// whether there is anything to release.
void ClipCursorTo(FrmMain& w, const ClipRect* rect) {
  Host().ClipCursor(rect);
  w.cursorClipped = rect != nullptr;
  if (rect) {
    LogLine("cursor")
        .Str("op", "clip")
        .Int("left", rect->left)
        .Int("top", rect->top)
        .Int("right", rect->right)
        .Int("bottom", rect->bottom);
  } else {
    LogLine("cursor").Str("op", "release");
  }
}

void OpenUrl(FrmMain& w, const std::string& address) {
  LogLine("url").Str("address", address);
  Host().OpenUrl(address);
}

// The queryUnload handler gets its turn while the window still exists; the exit code is then 0.
void UnloadAndEnd(FrmMain& w, const char* signal) {
  if (w.queryUnload) w.queryUnload();
  EndProgram(w, 0, signal);
}

void EndProgram(FrmMain& w, int code, const char* signal) {
  // However the program ends, the player gets the pointer back.
  if (HasBackend()) {
    // Done only with a backend present, as the program may end before there is one.
    if (w.cursorClipped) ClipCursorTo(w, nullptr);
    if (w.cursorCount < 0) {
      // Set straight to 0, since a count of -3 would take three ShowCursor calls.
      w.cursorCount = 0;
      Host().SetCursorVisible(true);
      LogLine("cursor").Str("op", "show").Int("count", 0);
    }
  }
  {
    // The inner block destroys this log line before CloseLog is called.
    LogLine end("end");
    end.Int("code", code);
    if (signal) end.Str("signal", signal);
  }
  CloseLog();
  std::fflush(nullptr);
  // std::exit does not unwind the stack, so destructors of local objects in the callers do not
  // run.
  std::exit(code);
}

}  // namespace rw
