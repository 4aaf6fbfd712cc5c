// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls: picture surfaces, labels, text boxes, check boxes,
// the scroll bar and the timer. One property bag per control, as the game's
// procedures set them; window.h routes input to them and draws them.
#pragma once

#include <functional>
#include <string>

#include "engine/events.h"
#include "engine/surface.h"

namespace rw {

enum class ControlKind { Picture, Label, TextBox, CheckBox, ScrollBar, Timer };

enum BackStyles : int { kTransparent = 0, kOpaque = 1 };
enum Alignments : int { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2 };

struct Control {
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Identity: the control's name and its index in a control array (-1 for a
  // single control). Names are the game's own (lblMainScreen, picPlay).
  std::string name;
  int index = -1;
  ControlKind kind = ControlKind::Label;
  // The picture surface the control sits on (picMain or picPlay), or null
  // for a surface or a control of the window itself.
  Control* container = nullptr;

  // Placement in pixels, relative to the container (surfaces: to the
  // 640 x 480 picture area).
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;

  // Text and looks.
  std::string caption;
  std::string tooltip;
  std::string tag;
  int backStyle = kOpaque;
  Pixel backColor = kWhite;
  Pixel foreColor = kBlack;
  double fontSize = 8.25;  // points
  bool fontBold = true;
  int alignment = kAlignLeft;
  bool border = false;
  CursorShape cursor = CursorShape::Arrow;

  // Picture surfaces: the pixels. Labels and the others leave it empty.
  Surface pic;
  // Surfaces sized to their picture take the loaded picture's size.
  bool sizedToPicture = false;
  // A surface that is drawn on and later cleared back to its loaded
  // picture (the landscape under the decoy spread) keeps a pristine copy.
  bool keepOriginal = false;
  Surface original;

  // Text boxes.
  std::string text;
  bool multiLine = false;
  bool scrollBar = false;
  int scrollLine = 0;  // first line shown
  int caret = 0;

  // Check boxes (0 off, 1 on) and the scroll bar (min..max).
  int value = 0;
  int minValue = 0;
  int maxValue = 0;
  int smallChange = 1;
  int largeChange = 1;
  // Graphical check boxes: pictures for off and on (empty = drawn plainly).
  Surface pictureOff;
  Surface pictureOn;

  // Timers.
  int interval = 0;     // milliseconds
  double nextFire = 0;  // clock time of the next tick while enabled

  // Event handlers (those the game uses). Coordinates are relative to the
  // control; button and shift as in backend.h.
  std::function<void(int button, int shift, float x, float y)> onMouseDown;
  std::function<void(int button, int shift, float x, float y)> onMouseMove;
  std::function<void(int button, int shift, float x, float y)> onMouseUp;
  std::function<void()> onClick;   // check boxes (after the value changed)
  std::function<void()> onChange;  // scroll bar value, text box text
  std::function<void()> onTimer;
};

}  // namespace rw
