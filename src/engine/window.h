// SPDX-License-Identifier: GPL-3.0-or-later
// The one top-level window: its controls in window order, input routing,
// keyboard focus, tooltips, the cursor and the composed 640 x 480 picture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/controls.h"
#include "engine/events.h"

namespace rw {

class Window {
 public:
  // Controls in window order (the order the game enumerates them in).
  void Add(Control& c) { controls_.push_back(&c); }
  const std::vector<Control*>& Controls() const { return controls_; }

  // Form-level keyboard handlers; with key preview they see every key first.
  // A key-press handler may set ch to 0 to swallow the character.
  std::function<void(int key, int shift)> onKeyDown;
  std::function<void(int& ch)> onKeyPress;
  bool keyPreview = false;

  // Routes one input event to the control under the pointer (or the one
  // holding the mouse capture, or the focused text box).
  // Keys: the key-press of Enter, Backspace, Escape and Tab is made here
  // from their KeyDown, as the old message loop did; a Char event for the
  // same key right after its KeyDown is taken as that same press. Char
  // events of printable characters come from the backend.
  void Dispatch(const InputEvent& ev, double now);
  // Fires the timers that are due (and repeats a held scroll arrow).
  void RunTimers(double now);
  // Earliest clock time a timer, a held scroll arrow or the tooltip needs
  // attention (then call RunTimers and compose again); never more than a
  // minute ahead.
  double NextDeadline(double now) const;

  // Composes what the player sees: the visible surfaces with the controls
  // on them, the tooltip, into a 640 x 480 picture.
  void Compose(Surface& frame, double now);
  // The same picture as Compose, given as its 480 rows: while one surface
  // covers the whole window, the rows nothing is drawn over are that
  // surface's own and are not copied into frame (its other rows are
  // composed there). rows gets a pointer per row; frame is then not the
  // whole picture.
  // stamps[y] is the covering surface's stamp of row y where rows[y] is
  // that row itself (Surface::RowStamp), 0 where it was composed.
  void ComposeRows(Surface& frame, double now, std::vector<const Pixel*>& rows,
                   std::vector<uint64_t>& stamps);

  void SetFocus(Control* c) { focus_ = c; }
  Control* Focus() const { return focus_; }
  // Which pointer the window shows where the mouse is.
  CursorShape CursorAt(int x, int y) const;

  // Absolute position of a control in the 640 x 480 picture area.
  static void AbsolutePos(const Control& c, int& x, int& y);
  // The topmost visible, enabled control under (x, y) that takes the mouse.
  // Within a surface, windowed controls (text boxes, check boxes, scroll
  // bars, pictures) lie above the windowless labels, as they always did.
  Control* HitTest(int x, int y) const;
  // Visible itself and on a visible surface.
  static bool Shown(const Control& c);

  // The tooltip the window shows now, if any (text empty when none).
  const Control* TooltipControl(double now) const;

 private:
  enum class BarPart { None, ArrowDec, ArrowInc, PageDec, PageInc, Thumb };
  struct BarGeom;
  static bool BarOf(const Control& c, BarGeom& g);
  static BarPart PartAt(const BarGeom& g, int x, int y);
  void BarStep(Control& c, BarPart part);
  void BarDrag(Control& c, int x, int y);
  void ReleaseCapture();
  void MouseDown(const InputEvent& ev, double now);
  void MouseUp(const InputEvent& ev);
  void MouseMove(const InputEvent& ev, double now);
  void KeyDown(const InputEvent& ev);
  void KeyPress(int ch);
  void UpdateHover(double now, bool moved);
  void SyncText(Control& c);
  Control* HitIn(const Control* container, int x, int y) const;
  void DrawChildren(Surface& frame, const Control* container, int cx, int cy, int cw, int ch);
  void DrawControl(Surface& frame, Control& c, int clipX, int clipY, int clipW, int clipH);
  void DrawBar(Surface& frame, const Control& c, int clipX, int clipY, int clipW, int clipH);
  void DrawTooltip(Surface& frame, double now);
  // The last shown top-level surface whose picture fills the whole window
  // from its top-left corner, or null.
  const Control* CoveringSurface() const;

  std::vector<Control*> controls_;
  Control* focus_ = nullptr;
  Control* capture_ = nullptr;
  int captureButtons_ = 0;
  // Tooltip: the control the pointer rests on, since when.
  Control* hover_ = nullptr;
  double hoverSince_ = 0;
  int mouseX_ = -1, mouseY_ = -1;
  // Scroll bar being held down (auto-repeat).
  Control* scrollHeld_ = nullptr;
  BarPart heldPart_ = BarPart::None;
  double repeatAt_ = 0;
  int thumbGrab_ = 0;
  // A click hides the tooltip until the pointer leaves the control; a tip
  // that has appeared stays where it appeared.
  bool tipSuppressed_ = false;
  const Control* tipFor_ = nullptr;
  int tipX_ = 0, tipY_ = 0;
  // The key whose press was just made from its KeyDown.
  int translatedKey_ = 0;
  // Last text seen per text box: a text the game replaces scrolls to the top.
  std::unordered_map<const Control*, std::string> seenText_;
  // Rows of the picture drawn over the covering surface (ComposeRows).
  std::vector<uint8_t> overlay_;
};

// Sets a check box's or scroll bar's value as the old property assignment
// did: clamped to the scroll range, and the change event (check box Click,
// scroll bar Change) runs when the value changes.
void SetValue(Control& c, int value);

}  // namespace rw
