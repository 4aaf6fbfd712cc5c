// SPDX-License-Identifier: GPL-3.0-or-later
// A small window laid out like the game's: the two 640 x 480 surfaces, the
// hunting panel's labels on picPlay, and the menu controls on picMain, each
// recording the events it receives.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/controls.h"
#include "engine/window.h"

namespace rw::test {

// Builds a window whose controls report what reaches them, so that tests can drive it with
// simulated input. The input helpers turn positions, keys and text into events and dispatch them
// at the time held in now, which moves only when a test changes it. The handlers installed on each
// control append to log, and Seen reduces that to short strings. The handlers keep pointers to the
// fixture and its controls, so a fixture must not be copied or moved once built.
struct Event {
  std::string who;
  std::string what;
  // The button for a press or release, the buttons held for a move, and 0 for events without a
  // button.
  int button;
  // Relative to the control's own corner: a press at 50, 390 on a label placed at 10, 374 is
  // logged as 40, 16.
  float x, y;
  int value;  // the control's value when the event ran
};

class WindowFixture {
 public:
  WindowFixture() {
    Surface(picMain, "picMain");
    Surface(picPlay, "picPlay");
    picPlay.cursor = CursorShape::Hunting;
    // Both pictures cover the same area, so one is hidden at a time; tests start on the hunting
    // screen.
    picMain.visible = false;
    // Left, top, width and height. The last pixel is start + size - 1, so label 9 covers columns
    // 388 to 500 and rows 439 to 457.
    const int pos[10][4] = {{10, 374, 109, 49},  {8, 424, 113, 45},   {236, 378, 105, 91},
                            {126, 378, 103, 91}, {512, 374, 115, 47}, {512, 422, 113, 47},
                            {388, 382, 113, 19}, {388, 401, 113, 19}, {388, 420, 113, 19},
                            {388, 439, 113, 19}};
    for (int i = 0; i < 10; ++i) {
      Control& l = lblHuntingScreen[i];
      Place(l, "lblHuntingScreen(" + std::to_string(i) + ")", ControlKind::Label, &picPlay,
            pos[i][0], pos[i][1], pos[i][2], pos[i][3]);
      l.index = i;
      l.backStyle = kTransparent;
      l.cursor = CursorShape::Hand;
    }
    for (int i = 0; i < 6; ++i) {
      Control& l = lblMainScreen[i];
      // Parked outside the picture; a test that needs one of these hotspots moves it into place.
      Place(l, "lblMainScreen(" + std::to_string(i) + ")", ControlKind::Label, &picMain, -10, -10,
            1, 1);
      l.index = i;
      l.backStyle = kTransparent;
      l.cursor = CursorShape::Hand;
    }
    Place(lblGunSens, "lblGunSens", ControlKind::Label, &picMain, 148, 210, 37, 24);
    Place(txtPlayerName, "txtPlayerName", ControlKind::TextBox, &picMain, 114, 88, 395, 23);
    Place(chkInvertY, "chkInvertY", ControlKind::CheckBox, &picMain, 150, 160, 34, 34);
    chkInvertY.tooltip = "Invert Y-Axis of Mouse";
    Place(hscGunSens, "hscGunSens", ControlKind::ScrollBar, &picMain, 250, 262, 41, 17);
    hscGunSens.minValue = 1;
    hscGunSens.maxValue = 120;
    hscGunSens.value = 5;
    // A click on the track moves the value by this much, a click on an arrow by 1.
    hscGunSens.largeChange = 10;
    Place(txtStats, "txtStats", ControlKind::TextBox, &picMain, 98, 212, 426, 128);
    txtStats.multiLine = true;
    txtStats.scrollBar = true;
    txtStats.border = true;
    txtStats.visible = false;  // shown on the help screen only
    Place(tmrAmbient, "tmrAmbient", ControlKind::Timer, nullptr, 0, 0, 0, 0);
    tmrAmbient.interval = 5000;
    // Off at first, so that no tick gets into the log of a test that is not about timers.
    tmrAmbient.enabled = false;
    // Record sets no timer handler, so the timer gets its own here.
    tmrAmbient.onTimer = [this] { log.push_back({"tmrAmbient", "timer", 0, 0, 0, 0}); };
  }

  void ShowMenu() {
    picMain.visible = true;
    picPlay.visible = false;
  }

  // For a move, button carries the buttons still held; 0 tells the window that none is, even if it
  // never saw the release.
  InputEvent Mouse(InputEvent::Kind kind, int x, int y, int button = kButtonLeft) {
    InputEvent ev;
    ev.kind = kind;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    return ev;
  }
  void Down(int x, int y, int button = kButtonLeft) {
    window.Dispatch(Mouse(InputEvent::Kind::MouseDown, x, y, button), now);
  }
  void Up(int x, int y, int button = kButtonLeft) {
    window.Dispatch(Mouse(InputEvent::Kind::MouseUp, x, y, button), now);
  }
  void Move(int x, int y, int buttons = 0) {
    window.Dispatch(Mouse(InputEvent::Kind::MouseMove, x, y, buttons), now);
  }
  // Press and release happen at the same time, since now does not advance between them.
  void Click(int x, int y, int button = kButtonLeft) {
    Down(x, y, button);
    Up(x, y, button);
  }
  // Sends no character event, so a key press seen after this was made by the window from the
  // key-down alone.
  void Key(int key) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::KeyDown;
    ev.key = key;
    window.Dispatch(ev, now);
    ev.kind = InputEvent::Kind::KeyUp;
    window.Dispatch(ev, now);
  }
  void Type(const std::string& text) {
    // Unsigned, so that bytes above 0x7F do not become negative codes.
    for (unsigned char c : text) {
      InputEvent ev;
      ev.kind = InputEvent::Kind::Char;
      ev.ch = c;
      window.Dispatch(ev, now);
    }
  }
  // Negative clicks scroll towards the end of the text. The event names no control and no column,
  // so the pointer must have been moved over the target before.
  void Wheel(int clicks) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Wheel;
    ev.y = clicks;
    window.Dispatch(ev, now);
  }

  // What the handlers saw, in order; "who what" strings for quick checks.
  std::vector<std::string> Seen() const {
    std::vector<std::string> out;
    for (const Event& e : log) out.push_back(e.who + " " + e.what);
    return out;
  }

  Window window;
  // In seconds, while a control's interval is in milliseconds: 5000 means a tick every 5.
  double now = 100.0;
  std::vector<Event> log;
  Control picMain, picPlay;
  std::array<Control, 10> lblHuntingScreen;
  std::array<Control, 6> lblMainScreen;
  Control lblGunSens, txtPlayerName, chkInvertY, hscGunSens, txtStats, tmrAmbient;

 private:
  void Record(Control& c) {
    // The handlers read the name and value through this pointer when they run, so the log shows
    // the value at that moment and not the one at setup.
    Control* p = &c;
    c.onMouseDown = [this, p](int b, int, float x, float y) {
      log.push_back({p->name, "down", b, x, y, p->value});
    };
    c.onMouseUp = [this, p](int b, int, float x, float y) {
      log.push_back({p->name, "up", b, x, y, p->value});
    };
    c.onMouseMove = [this, p](int b, int, float x, float y) {
      log.push_back({p->name, "move", b, x, y, p->value});
    };
    c.onClick = [this, p] { log.push_back({p->name, "click", 0, 0, 0, p->value}); };
    c.onChange = [this, p] { log.push_back({p->name, "change", 0, 0, 0, p->value}); };
  }
  void Place(Control& c, const std::string& name, ControlKind kind, Control* container, int l,
             int t, int w, int h) {
    c.name = name;
    c.kind = kind;
    c.container = container;
    c.left = l;
    c.top = t;
    c.width = w;
    c.height = h;
    Record(c);
    window.Add(c);
  }
  // Inside this class the name means this method and hides the engine's type of the same name.
  void Surface(Control& c, const std::string& name) {
    Place(c, name, ControlKind::Picture, nullptr, 0, 0, 640, 480);
    c.pic.Resize(640, 480);
  }
};

}  // namespace rw::test
