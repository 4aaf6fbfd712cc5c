// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own widgets: hit testing, mouse capture, focus and keys,
// tooltips, timers, and the drawing of every control into the window
// picture. The looks are the classic grey desktop controls the game was
// made with; all of it is drawn here, so a screenshot is what the player sees.
#include "engine/window.h"

#include <algorithm>
#include <cmath>

#include "engine/text_render.h"

namespace rw {
namespace {

// The window picture has one fixed size. Compose and ComposeRows bring the frame to it, and
// tooltips are kept inside it, so widget coordinates are picture pixels counted from its top left
// corner.
constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;
// Seconds, like the two repeat times below and the now values handed to the methods; a timer's
// interval is in milliseconds instead and is divided by 1000 in RunTimers.
constexpr double kTooltipDelay = 0.6;
constexpr double kRepeatFirst = 0.2;  // held scroll arrow: first repeat
constexpr double kRepeatNext = 0.05;  // then every 50 ms
constexpr int kVScrollWidth = 17;     // scroll bar of a multi-line text box
constexpr int kWheelLines = 3;
constexpr double kTooltipPoints = 8.25;
// Has to match the two rings that Bevel draws: a smaller inset would let contents paint over the
// border.
constexpr int kEdge = 2;  // sunken border of boxes and bordered labels

constexpr Pixel kFace = 0xC0C0C0;
constexpr Pixel kLight = 0xDFDFDF;
constexpr Pixel kHighlight = 0xFFFFFF;
constexpr Pixel kShadow = 0x808080;
constexpr Pixel kDarkShadow = 0x000000;
constexpr Pixel kTooltipBack = 0xFFFFE1;

// A half-open rectangle: the columns run from x to x + w - 1, so two rectangles side by side share
// no pixel and a click on their border belongs to just one of them.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  // The result can have a negative size, for example a width of 3 inset by 2 gives -1. Empty
  // counts that as nothing, which is why it tests for <= 0 and not for zero.
  Rect Inset(int d) const { return Rect{x + d, y + d, w - 2 * d, h - 2 * d}; }
  // Without an overlap both sizes come back as zero, even if the rectangles still overlap along
  // one axis. Loops over the result then run no rows at all, and callers can test either size.
  Rect Intersect(const Rect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{x0, y0, 0, 0};
  }
};

TextClip ToClip(const Rect& r) {
  return TextClip{r.x, r.y, r.w, r.h};
}

// Splits the controls into two layers that HitIn and DrawChildren both rely on: windowed controls
// lie above labels in the same container, whatever their order in the list. Changing one user
// without the other would make clicks land on something other than what is seen.
bool IsWindowed(ControlKind k) {
  return k != ControlKind::Label && k != ControlKind::Timer;
}

// A disabled container disables what it holds for input. The drawing code looks at a control's own
// enabled flag, so greying does not follow from this test.
bool EnabledChain(const Control& c) {
  for (const Control* p = &c; p; p = p->container)
    if (!p->enabled) return false;
  return true;
}

// A surface with no size of its own takes its picture's.
void ControlSize(const Control& c, int& w, int& h) {
  w = c.width;
  h = c.height;
  if (c.kind == ControlKind::Picture && (w <= 0 || h <= 0)) {
    w = c.pic.Width();
    h = c.pic.Height();
  }
}

// The control's rectangle in window coordinates. Hit testing and drawing both start from it, which
// keeps the clickable area equal to the painted one.
Rect AbsRect(const Control& c) {
  Rect r;
  Window::AbsolutePos(c, r.x, r.y);
  ControlSize(c, r.w, r.h);
  return r;
}

// The one test for whether a control may receive input. It is asked again at each event because a
// handler may have hidden or disabled a control that still holds the capture or the focus.
bool Interactive(const Control& c) {
  return c.kind != ControlKind::Timer && Window::Shown(c) && EnabledChain(c);
}

// ---- drawing primitives, all clipped ---------------------------------------

void Fill(Surface& s, const Rect& clip, const Rect& r, Pixel colour) {
  Rect a = r.Intersect(clip);
  if (!a.Empty()) FillRect(s, a.x, a.y, a.w, a.h, colour);
}

void Dither(Surface& s, const Rect& clip, const Rect& r, Pixel a, Pixel b) {
  // Pixels are written straight into the rows here, so the area is cut to the surface as well as
  // to the clip. The pattern depends on window coordinates, not on r: pixel (0, 0) takes b and (1,
  // 0) takes a, so neighbouring dithered areas join without a seam.
  Rect d = r.Intersect(clip).Intersect(Rect{0, 0, s.Width(), s.Height()});
  for (int y = d.y; y < d.y + d.h; ++y) {
    Pixel* row = s.Row(y);
    for (int x = d.x; x < d.x + d.w; ++x) row[x] = ((x + y) & 1) ? a : b;
  }
}

void Plot(Surface& s, const Rect& clip, int x, int y, Pixel colour) {
  if (clip.Contains(x, y) && x >= 0 && y >= 0 && x < s.Width() && y < s.Height())
    s.Row(y)[x] = colour;
}

// The two-pixel bevel of the classic controls: raised for buttons and
// thumbs, sunken for boxes and pushed buttons.
void Bevel(Surface& s, const Rect& clip, const Rect& r, bool raised) {
  // Colours of the outer ring, then of the inner one. The top and left lines stop one pixel short
  // and the bottom and right lines run the full length, so the top right and bottom left corners
  // belong to the second pair.
  const Pixel tl[2] = {raised ? kLight : kShadow, raised ? kHighlight : kDarkShadow};
  const Pixel br[2] = {raised ? kDarkShadow : kHighlight, raised ? kShadow : kLight};
  for (int k = 0; k < 2; ++k) {
    Rect q = r.Inset(k);
    if (q.Empty()) break;
    Fill(s, clip, Rect{q.x, q.y, q.w - 1, 1}, tl[k]);
    Fill(s, clip, Rect{q.x, q.y, 1, q.h - 1}, tl[k]);
    Fill(s, clip, Rect{q.x, q.y + q.h - 1, q.w, 1}, br[k]);
    Fill(s, clip, Rect{q.x + q.w - 1, q.y, 1, q.h}, br[k]);
  }
}

void BlitClipped(Surface& s, const Rect& clip, int x, int y, const Surface& pic) {
  // The clipped part must be read from the matching place in the picture: with x = -5 and a clip
  // that starts at 0, a.x - x is 5, so copying begins at the picture's column 5.
  Rect a = Rect{x, y, pic.Width(), pic.Height()}.Intersect(clip);
  if (!a.Empty()) Blt(s, a.x, a.y, a.w, a.h, pic, a.x - x, a.y - y, Rop::Copy);
}

enum class ArrowDir { Left, Right, Up, Down };

// A small solid triangle centred in r, pointing dir.
void Arrow(Surface& s, const Rect& clip, const Rect& r, ArrowDir dir, Pixel colour, int shift) {
  // The depth of the triangle is a quarter of the shorter side. In a 17 x 17 arrow button n is 4,
  // and the strips are 1, 3, 5 and 7 pixels long from the tip to the base. The tiniest button
  // still gets one pixel.
  int n = std::max(1, std::min(r.w, r.h) / 4);
  int cx = r.x + r.w / 2 + shift, cy = r.y + r.h / 2 + shift;
  for (int i = 0; i < n; ++i) {
    switch (dir) {
      case ArrowDir::Left:
        Fill(s, clip, Rect{cx - n / 2 + i, cy - i, 1, 2 * i + 1}, colour);
        break;
      case ArrowDir::Right:
        Fill(s, clip, Rect{cx + n / 2 - i, cy - i, 1, 2 * i + 1}, colour);
        break;
      case ArrowDir::Up:
        Fill(s, clip, Rect{cx - i, cy - n / 2 + i, 2 * i + 1, 1}, colour);
        break;
      case ArrowDir::Down:
        Fill(s, clip, Rect{cx - i, cy + n / 2 - i, 2 * i + 1, 1}, colour);
        break;
    }
  }
}

// The check mark of a plain check box, 7 x 7.
constexpr const char* kTick[7] = {"......#", ".....##", "#...###", "##.###.",
                                  "#####..", ".###...", "..#...."};

// ---- text boxes --------------------------------------------------------------

struct BoxLayout {
  Rect outer, inner, text, bar;
  bool hasBar = false;
  int lineH = 1;
  std::vector<std::string> lines;
  int visible = 1;
  int maxScroll = 0;
};

// Computes the layout afresh from the control at each call and stores nothing. Drawing, wheel,
// keys and scroll bar all ask here, so they agree on line breaks and scroll limits even just after
// the text or size has changed.
BoxLayout LayoutBox(const Control& c) {
  BoxLayout L;
  L.outer = AbsRect(c);
  L.inner = c.border ? L.outer.Inset(kEdge) : L.outer;
  L.lineH = std::max(1, LineHeight(c.fontSize, c.fontBold));
  Rect area = L.inner;
  if (c.multiLine && c.scrollBar) {
    int bw = std::min(kVScrollWidth, std::max(0, L.inner.w));
    L.hasBar = true;
    L.bar = Rect{L.inner.x + L.inner.w - bw, L.inner.y, bw, L.inner.h};
    area.w -= bw;
  }
  if (c.multiLine) {
    L.text = Rect{area.x + 2, area.y + 1, area.w - 4, area.h - 1};
    // The width is held to at least 1 because LayoutLines takes a width of 0 or less as a request
    // not to wrap; a box too narrow for text would otherwise get long unwrapped lines.
    L.lines = LayoutLines(c.text, c.fontSize, c.fontBold, std::max(1, L.text.w));
    // Whole lines only: a text area 135 pixels high with 13-pixel lines shows 10. With 30 lines
    // maxScroll is then 20, so the last page is full and scrolling does not run on into blank
    // space.
    L.visible = std::max(1, L.text.h / L.lineH);
    L.maxScroll = std::max(0, int(L.lines.size()) - L.visible);
  } else {
    L.text = Rect{area.x + 2, area.y, area.w - 4, area.h};
  }
  return L;
}

}  // namespace

// ---- scroll bars -------------------------------------------------------------

// One scroll bar laid out along its axis: the arrows at both ends, the track
// between them and the thumb on it. For a text box's bar the range is the
// first line shown.
struct Window::BarGeom {
  Rect r;
  bool vertical = false;
  bool active = true;
  int arrow = 0;
  // Positions are in window coordinates along the bar's axis, y for a vertical bar and x for a
  // horizontal one, so they compare directly with the pointer.
  int trackStart = 0, trackLen = 0;
  int thumbPos = 0, thumbLen = 0;
  // A scroll bar control may have from greater than to; the thumb then still starts at the from
  // end, which is the top or the left.
  int from = 0, to = 0, value = 0;
  int small = 1, large = 1;
};

// Fills g for a scroll bar control or for the bar of a multi-line text box, and returns false when
// there is no bar or it has no area. Pass a freshly made g: an inactive text box bar leaves
// thumbLen as it came in.
bool Window::BarOf(const Control& c, BarGeom& g) {
  int total = 0;
  if (c.kind == ControlKind::ScrollBar) {
    g.r = AbsRect(c);
    g.vertical = g.r.h > g.r.w;
    g.from = c.minValue;
    g.to = c.maxValue;
    g.value = c.value;
    g.small = c.smallChange;
    g.large = c.largeChange;
    g.active = c.minValue != c.maxValue;
  } else if (c.kind == ControlKind::TextBox && c.multiLine && c.scrollBar) {
    BoxLayout L = LayoutBox(c);
    g.r = L.bar;
    g.vertical = true;
    g.from = 0;
    g.to = L.maxScroll;
    g.value = std::clamp(c.scrollLine, 0, L.maxScroll);
    g.small = 1;
    g.large = L.visible;
    g.active = L.maxScroll > 0;
    total = int(L.lines.size());
  } else {
    return false;
  }
  if (g.r.Empty()) return false;
  const int len = g.vertical ? g.r.h : g.r.w;
  const int thick = g.vertical ? g.r.w : g.r.h;
  const int start = g.vertical ? g.r.y : g.r.x;
  // The arrows are square until the bar is too short for two of them, and then they share its
  // length: a bar 17 thick and 20 long gets two arrows of 10 and a track of 0.
  g.arrow = std::min(thick, len / 2);
  g.trackStart = start + g.arrow;
  g.trackLen = len - 2 * g.arrow;
  if (c.kind == ControlKind::ScrollBar) {
    // A track too short for the square thumb shows none.
    g.thumbLen = g.trackLen >= thick ? thick : 0;
  } else if (g.active && g.trackLen >= 8) {
    int visible = g.large;
    g.thumbLen = std::clamp(g.trackLen * visible / std::max(1, total), 8, g.trackLen);
  }
  // Works for a reversed range too: from 100 to 0 with value 75 gives -25 / -100 = 0.25. On a
  // track of 100 with a thumb of 20, that puts the thumb 20 pixels along. Equal ends are taken
  // apart first to avoid dividing by zero.
  double frac = g.to == g.from ? 0.0 : double(g.value - g.from) / double(g.to - g.from);
  frac = std::clamp(frac, 0.0, 1.0);
  g.thumbPos = g.trackStart + int(std::lround(frac * (g.trackLen - g.thumbLen)));
  return true;
}

// Names the part of the bar under a point. The arrows are tested before the track, so what remains
// lies between them and has to be compared with the thumb alone.
Window::BarPart Window::PartAt(const BarGeom& g, int x, int y) {
  if (!g.r.Contains(x, y)) return BarPart::None;
  const int a = g.vertical ? y : x;
  const int start = g.vertical ? g.r.y : g.r.x;
  const int end = start + (g.vertical ? g.r.h : g.r.w);
  if (a < start + g.arrow) return BarPart::ArrowDec;
  if (a >= end - g.arrow) return BarPart::ArrowInc;
  if (g.thumbLen > 0) {
    if (a < g.thumbPos) return BarPart::PageDec;
    if (a < g.thumbPos + g.thumbLen) return BarPart::Thumb;
    return BarPart::PageInc;
  }
  // A bar without a thumb can still be paged: the place its value would have divides the track
  // into two halves.
  return a < g.thumbPos ? BarPart::PageDec : BarPart::PageInc;
}

// One step for an arrow or a page click, used both by the first press and by the repeats in
// RunTimers. The thumb and None change nothing here, since dragging goes through BarDrag.
void Window::BarStep(Control& c, BarPart part) {
  BarGeom g;
  if (!BarOf(c, g) || !g.active) return;
  int delta = 0;
  switch (part) {
    case BarPart::ArrowDec:
      delta = -g.small;
      break;
    case BarPart::ArrowInc:
      delta = g.small;
      break;
    case BarPart::PageDec:
      delta = -g.large;
      break;
    case BarPart::PageInc:
      delta = g.large;
      break;
    default:
      return;
  }
  if (c.kind == ControlKind::ScrollBar) {
    // Towards the maximum, even when the maximum is the smaller number.
    SetValue(c, c.value + (c.maxValue >= c.minValue ? delta : -delta));
  } else {
    c.scrollLine = std::clamp(g.value + delta, 0, g.to);
  }
}

// The reverse of the thumbPos calculation in BarOf. With a track from 17 of length 100, a thumb of
// 20 and a grab of 5, the pointer at 62 gives pos 57, so frac is 40 / 80 = 0.5 and a range of 0 to
// 10 yields 5.
void Window::BarDrag(Control& c, int x, int y) {
  BarGeom g;
  if (!BarOf(c, g) || !g.active || g.thumbLen <= 0) return;
  const int room = g.trackLen - g.thumbLen;
  if (room <= 0) return;
  const int pos = (g.vertical ? y : x) - thumbGrab_;
  const double frac = std::clamp(double(pos - g.trackStart) / room, 0.0, 1.0);
  const int v = g.from + int(std::lround(frac * (g.to - g.from)));
  if (c.kind == ControlKind::ScrollBar)
    SetValue(c, v);
  else
    c.scrollLine = std::clamp(v, 0, g.to);
}

// Stores a value and runs the handler when the value really changed. The new value is in place
// before the handler runs, so a handler that sets the same value again returns at once instead of
// calling itself without end.
void SetValue(Control& c, int value) {
  if (c.kind == ControlKind::ScrollBar) {
    // The two ends are sorted first because std::clamp needs its lower bound first, while minValue
    // may be the larger number.
    value = std::clamp(value, std::min(c.minValue, c.maxValue), std::max(c.minValue, c.maxValue));
    if (value == c.value) return;
    c.value = value;
    if (c.onChange) c.onChange();
  } else if (c.kind == ControlKind::CheckBox) {
    // Setting a check box from code runs its onClick just as a click does. MouseUp writes the
    // value directly and calls onClick itself, so one click still gives one call.
    value = std::clamp(value, 0, 2);
    if (value == c.value) return;
    c.value = value;
    if (c.onClick) c.onClick();
  } else {
    c.value = value;
  }
}

// ---- placement and hit testing -----------------------------------------------

void Window::AbsolutePos(const Control& c, int& x, int& y) {
  x = 0;
  y = 0;
  for (const Control* p = &c; p; p = p->container) {
    x += p->left;
    y += p->top;
  }
}

bool Window::Shown(const Control& c) {
  for (const Control* p = &c; p; p = p->container)
    if (!p->visible) return false;
  return true;
}

// Finds the topmost interactive control directly or indirectly in container at a window position;
// a null container means the window itself.
Control* Window::HitIn(const Control* container, int x, int y) const {
  // Windowed controls first, then the windowless labels beneath them.
  for (int pass = 0; pass < 2; ++pass) {
    // Runs from the end of the list because controls are drawn from its start, so the later of two
    // overlapping controls is the one seen on top.
    for (size_t i = controls_.size(); i-- > 0;) {
      Control* c = controls_[i];
      if (c->container != container || IsWindowed(c->kind) != (pass == 0)) continue;
      if (!Interactive(*c) || !AbsRect(*c).Contains(x, y)) continue;
      // A picture is searched only after it contained the point itself, so a child reaching beyond
      // its picture cannot be hit out there, just as it is not drawn there. If no child is hit,
      // the picture takes the event.
      if (c->kind == ControlKind::Picture)
        if (Control* inner = HitIn(c, x, y)) return inner;
      return c;
    }
  }
  return nullptr;
}

Control* Window::HitTest(int x, int y) const {
  return HitIn(nullptr, x, y);
}

CursorShape Window::CursorAt(int x, int y) const {
  const Control* c = HitTest(x, y);
  return c ? c->cursor : CursorShape::Arrow;
}

// ---- input -------------------------------------------------------------------

void Window::Dispatch(const InputEvent& ev, double now) {
  using K = InputEvent::Kind;
  // KeyDown turns a few keys into characters itself and notes them in translatedKey_, so that the
  // Char event for the same press can be dropped. Any other event apart from a KeyUp clears the
  // note, or a later, separate character of that code would be lost.
  if (translatedKey_ != 0 && ev.kind != K::KeyUp &&
      !(ev.kind == K::Char && ev.ch == translatedKey_))
    translatedKey_ = 0;
  switch (ev.kind) {
    case K::MouseMove:
      MouseMove(ev, now);
      break;
    case K::MouseDown:
      MouseDown(ev, now);
      break;
    case K::MouseUp:
      MouseUp(ev);
      break;
    case K::Wheel: {
      Control* c = HitTest(mouseX_, mouseY_);
      if (!(c && c->kind == ControlKind::TextBox && c->multiLine)) c = focus_;
      if (c && c->kind == ControlKind::TextBox && c->multiLine && Interactive(*c)) {
        BoxLayout L = LayoutBox(*c);
        c->scrollLine = std::clamp(c->scrollLine - ev.y * kWheelLines, 0, L.maxScroll);
      }
      break;
    }
    case K::KeyDown:
      KeyDown(ev);
      break;
    case K::Char:
      if (translatedKey_ != 0 && ev.ch == translatedKey_) {
        translatedKey_ = 0;  // the same press, already made from its KeyDown
        break;
      }
      KeyPress(ev.ch);
      break;
    default:
      break;
  }
}

void Window::UpdateHover(double now, bool moved) {
  Control* h = HitTest(mouseX_, mouseY_);
  // Entering another control, or none, starts the wait afresh and lifts the suppression a mouse
  // press had set. Without the early return the new control would also go through the resting rule
  // below.
  if (h != hover_) {
    hover_ = h;
    hoverSince_ = now;
    tipSuppressed_ = false;
    tipFor_ = nullptr;
    return;
  }
  // The pointer must rest: moving restarts the wait until the tip is up.
  if (moved && tipFor_ == nullptr) hoverSince_ = now;
}

// Also lets go of a held scroll bar part; otherwise RunTimers would go on repeating steps for a
// press that has ended.
void Window::ReleaseCapture() {
  capture_ = nullptr;
  captureButtons_ = 0;
  scrollHeld_ = nullptr;
  heldPart_ = BarPart::None;
}

// While a capture lasts the captured control gets the moves, wherever the pointer is. The position
// handed to its handler can then be negative or beyond its size.
void Window::MouseMove(const InputEvent& ev, double now) {
  mouseX_ = ev.x;
  mouseY_ = ev.y;
  // A move with none of the captured buttons held means their release went
  // elsewhere (a message box's own loop took it): the capture is over.
  if (capture_ && (!Interactive(*capture_) || (ev.button & captureButtons_) == 0)) ReleaseCapture();
  UpdateHover(now, true);
  Control* target = capture_ ? capture_ : HitTest(ev.x, ev.y);
  if (!target) return;
  if (scrollHeld_ == target && heldPart_ == BarPart::Thumb) BarDrag(*target, ev.x, ev.y);
  int ax, ay;
  AbsolutePos(*target, ax, ay);
  if (target->onMouseMove)
    target->onMouseMove(ev.button, ev.shift, float(ev.x - ax), float(ev.y - ay));
}

// Takes the capture, lets text boxes and scroll bars react to the left button, then runs the
// control's own handler. Further buttons pressed meanwhile go to the same control and join the
// capture, which lasts until all of them are up.
void Window::MouseDown(const InputEvent& ev, double now) {
  mouseX_ = ev.x;
  mouseY_ = ev.y;
  tipSuppressed_ = true;
  // A button cannot go down twice: its release was lost, and so is the capture.
  if (capture_ && (!Interactive(*capture_) || (captureButtons_ & ev.button) != 0)) ReleaseCapture();
  Control* target = capture_ ? capture_ : HitTest(ev.x, ev.y);
  if (!target) return;
  // Must be read before capture_ is set below. It keeps a left press that joins another button's
  // capture from moving the caret or starting a scroll.
  const bool first = capture_ == nullptr;
  // The capture is taken before the handler runs: a handler may run a whole
  // modal loop whose own event processing sees the button come up.
  capture_ = target;
  captureButtons_ |= ev.button;
  int ax, ay;
  AbsolutePos(*target, ax, ay);
  if (ev.button == kButtonLeft && first) {
    // The bar is measured before anything is scrolled, so part and thumbGrab_ describe the bar as
    // the player saw it when pressing.
    BarGeom g;
    BarPart part = BarOf(*target, g) ? PartAt(g, ev.x, ev.y) : BarPart::None;
    if (target->kind == ControlKind::TextBox) {
      focus_ = target;
      SyncText(*target);
      if (part == BarPart::None && !target->multiLine) {
        // The caret goes to the character boundary nearest the click.
        BoxLayout L = LayoutBox(*target);
        std::vector<int> pos = CaretPositions(target->text, target->fontSize, target->fontBold);
        // The same sideways shift as in DrawControl, taken with the old caret since that is what
        // is on screen. With a caret at 150 and a text width of 100 the shift is 51, so a click 10
        // pixels into the box means pen position 61.
        int offset = std::max(
            0, pos[std::clamp(target->caret, 0, int(target->text.size()))] - (L.text.w - 1));
        int px = ev.x - L.text.x + offset;
        int best = 0;
        // With positions 0, 7 and 14, a click at 10 is 3 away from 7 and 4 away from 14, so the
        // caret goes to 1. On a tie the earlier place stays, as the comparison is strict.
        for (size_t i = 0; i < pos.size(); ++i)
          if (std::abs(pos[i] - px) < std::abs(pos[best] - px)) best = int(i);
        target->caret = best;
      }
    }
    if (part == BarPart::Thumb) {
      scrollHeld_ = target;
      heldPart_ = part;
      // Where on the thumb the pointer took hold. BarDrag subtracts it, or the thumb would jump to
      // put its edge under the pointer at the first move.
      thumbGrab_ = (g.vertical ? ev.y : ev.x) - g.thumbPos;
    } else if (part != BarPart::None) {
      scrollHeld_ = target;
      heldPart_ = part;
      // The first step is made at once and the repeats wait a little longer than they do later, so
      // that a short click gives one step.
      repeatAt_ = now + kRepeatFirst;
      BarStep(*target, part);
    }
  }
  if (target->onMouseDown)
    target->onMouseDown(ev.button, ev.shift, float(ev.x - ax), float(ev.y - ay));
}

void Window::MouseUp(const InputEvent& ev) {
  mouseX_ = ev.x;
  mouseY_ = ev.y;
  if (capture_ && !Interactive(*capture_)) ReleaseCapture();
  Control* target = capture_ ? capture_ : HitTest(ev.x, ev.y);
  // Worked out before the capture is given up just below, which clears what it depends on. A
  // button that was pressed elsewhere and comes up here is no click.
  const bool leftClick =
      capture_ != nullptr && ev.button == kButtonLeft && (captureButtons_ & kButtonLeft) != 0;
  if (capture_) {
    // The capture ends with its last button and before the handlers run, so an event handled from
    // within a handler finds it already gone.
    captureButtons_ &= ~ev.button;
    if (captureButtons_ == 0) capture_ = nullptr;
  }
  if (ev.button == kButtonLeft && scrollHeld_) {
    scrollHeld_ = nullptr;
    heldPart_ = BarPart::None;
  }
  if (!target) return;
  int ax, ay;
  AbsolutePos(*target, ax, ay);
  // A check box is clicked when the left button comes up over it: the value
  // flips first, so Click and MouseUp both see the new value.
  if (target->kind == ControlKind::CheckBox && leftClick && AbsRect(*target).Contains(ev.x, ev.y)) {
    // Any value but 0 goes to 0, so a box set to 2 by the game is cleared by a click and the next
    // click gives 1.
    target->value = target->value == 0 ? 1 : 0;
    if (target->onClick) target->onClick();
  }
  if (target->onMouseUp) target->onMouseUp(ev.button, ev.shift, float(ev.x - ax), float(ev.y - ay));
}

// Notices texts set from outside by comparing with the copy in seenText_. The editing code updates
// that copy itself, so typing does not count as a new text and the caret stays where it is. Call
// this before using the caret as an index: it brings it into 0 to the text's length.
void Window::SyncText(Control& c) {
  auto it = seenText_.find(&c);
  if (it == seenText_.end()) {
    seenText_.emplace(&c, c.text);
  } else if (it->second != c.text) {
    // A new text from the game: shown from its top, caret at its end.
    it->second = c.text;
    c.scrollLine = 0;
    c.caret = int(c.text.size());
  }
  c.caret = std::clamp(c.caret, 0, int(c.text.size()));
  c.scrollLine = std::max(0, c.scrollLine);
}

void Window::KeyDown(const InputEvent& ev) {
  // Asked again after each handler and not kept, because a handler may move the focus or hide the
  // box.
  auto focusedBox = [this]() -> Control* {
    Control* f = focus_;
    return f && f->kind == ControlKind::TextBox && Interactive(*f) ? f : nullptr;
  };
  if (onKeyDown && (keyPreview || !focusedBox())) onKeyDown(ev.key, ev.shift);
  if (Control* f = focusedBox()) {
    SyncText(*f);
    if (f->multiLine) {
      BoxLayout L = LayoutBox(*f);
      int line = f->scrollLine;
      switch (ev.key) {
        case kKeyUp:
          --line;
          break;
        case kKeyDown:
          ++line;
          break;
        case kKeyPageUp:
          line -= L.visible;
          break;
        case kKeyPageDown:
          line += L.visible;
          break;
        case kKeyHome:
          line = 0;
          break;
        case kKeyEnd:
          line = L.maxScroll;
          break;
        default:
          break;
      }
      // The keys above may step past either end; this one clamp brings them back, so End and a
      // Page Down near the end both stop at maxScroll.
      f->scrollLine = std::clamp(line, 0, L.maxScroll);
    } else {
      const int n = int(f->text.size());
      switch (ev.key) {
        case kKeyLeft:
          f->caret = std::max(0, f->caret - 1);
          break;
        case kKeyRight:
          f->caret = std::min(n, f->caret + 1);
          break;
        case kKeyHome:
          f->caret = 0;
          break;
        case kKeyEnd:
          f->caret = n;
          break;
        case kKeyDelete:
          if (f->caret < n) {
            f->text.erase(size_t(f->caret), 1);
            // The copy is updated before onChange, so a SyncText made during the handler does not
            // take the shortened text for a new one and send the caret to its end.
            seenText_[f] = f->text;
            if (f->onChange) f->onChange();
          }
          break;
        default:
          break;
      }
    }
  }
  // These keys type a character too.
  if (ev.key == kKeyEnter || ev.key == kKeyBackspace || ev.key == kKeyEscape || ev.key == kKeyTab) {
    // Noted before KeyPress runs its handlers, so that the matching Char is recognised even if it
    // is dispatched while one of them is still running.
    translatedKey_ = ev.key;
    KeyPress(ev.key);
  }
}

void Window::KeyPress(int ch) {
  auto focusedBox = [this]() -> Control* {
    Control* f = focus_;
    return f && f->kind == ControlKind::TextBox && Interactive(*f) ? f : nullptr;
  };
  // The handler sees the character before the text box does. ch is looked at again afterwards, and
  // zero ends the key here without any change to the text.
  if (onKeyPress && (keyPreview || !focusedBox())) {
    onKeyPress(ch);
    if (ch == 0) return;
  }
  Control* f = focusedBox();
  // The help box only shows its text.
  if (!f || f->multiLine) return;
  SyncText(*f);
  if (ch == kKeyBackspace) {
    if (f->caret == 0) return;
    f->text.erase(size_t(f->caret - 1), 1);
    // One character is one byte, so codes up to 255 fit and the caret moves by one. Control codes
    // and 127 are left out; they change neither the text nor the copy and raise no onChange.
    --f->caret;
  } else if (ch >= 32 && ch <= 255 && ch != 127) {
    f->text.insert(f->text.begin() + f->caret, static_cast<char>(ch));
    ++f->caret;
  } else {
    return;
  }
  seenText_[f] = f->text;
  if (f->onChange) f->onChange();
}

// ---- timers ------------------------------------------------------------------

void Window::RunTimers(double now) {
  for (size_t i = 0; i < controls_.size(); ++i) {
    Control& c = *controls_[i];
    if (c.kind != ControlKind::Timer) continue;
    if (!c.enabled || c.interval <= 0) {
      // Zero marks a timer that is not scheduled. Resetting it here makes a timer that is switched
      // off and on again wait a whole interval instead of firing on its old time.
      c.nextFire = 0;
      continue;
    }
    const double period = c.interval / 1000.0;
    if (c.nextFire == 0) {
      // Just enabled: the first tick comes one interval later.
      c.nextFire = now + period;
      continue;
    }
    if (now < c.nextFire) continue;
    // One tick however late we are, as the old timer messages coalesced.
    c.nextFire += period;
    // Adding the period to the planned time keeps the beat even: due at 10.0 with a period of 0.1
    // and served at 10.02, the next is 10.1. Served at 10.35, 10.1 has passed already, so the next
    // is 10.45 and the missed ticks are dropped.
    if (c.nextFire <= now) c.nextFire = now + period;
    if (c.onTimer) c.onTimer();
  }
  if (scrollHeld_ && heldPart_ != BarPart::Thumb && heldPart_ != BarPart::None &&
      now >= repeatAt_) {
    if (!Interactive(*scrollHeld_)) {
      scrollHeld_ = nullptr;
      heldPart_ = BarPart::None;
    } else {
      // Repeats only while the pointer stays on the part held down (a page
      // step stops once the thumb has reached the pointer).
      BarGeom g;
      if (BarOf(*scrollHeld_, g) && PartAt(g, mouseX_, mouseY_) == heldPart_)
        BarStep(*scrollHeld_, heldPart_);
      // Set even when no step was made, so a pointer that leaves the part and comes back with the
      // button still down resumes the repeats.
      repeatAt_ = now + kRepeatNext;
    }
  }
}

// The latest time by which the window needs attention again, one minute ahead at most. An enabled
// timer without a schedule counts as due now, because RunTimers has to be called to give it one.
double Window::NextDeadline(double now) const {
  double d = now + 60.0;
  for (const Control* c : controls_) {
    if (c->kind != ControlKind::Timer || !c->enabled || c->interval <= 0) continue;
    d = std::min(d, c->nextFire == 0 ? now : c->nextFire);
  }
  if (scrollHeld_ && heldPart_ != BarPart::Thumb && heldPart_ != BarPart::None)
    d = std::min(d, repeatAt_);
  if (hover_ && tipFor_ == nullptr && !tipSuppressed_ && !hover_->tooltip.empty() &&
      now < hoverSince_ + kTooltipDelay)
    d = std::min(d, hoverSince_ + kTooltipDelay);
  return d;
}

// The control whose tip should be showing now, or null. A press suppresses the tip until the
// pointer reaches another control, and a capture does so while it lasts.
const Control* Window::TooltipControl(double now) const {
  if (!hover_ || tipSuppressed_ || capture_ || hover_->tooltip.empty()) return nullptr;
  if (now < hoverSince_ + kTooltipDelay) return nullptr;
  // The control may have moved away or hidden since the pointer last moved.
  if (HitTest(mouseX_, mouseY_) != hover_) return nullptr;
  return hover_;
}

// ---- composition -------------------------------------------------------------

void Window::Compose(Surface& frame, double now) {
  const Rect all{0, 0, kPictureWidth, kPictureHeight};
  // Black shows only where no surface is drawn. A surface whose picture
  // covers the whole window (the main screen, the hunting view) leaves no
  // such pixel, and the window is composed every frame.
  bool covered = false;
  for (const Control* c : controls_) {
    if (c->container != nullptr || !c->visible || c->kind != ControlKind::Picture) continue;
    // The drawn part is limited by the control and by its picture, since a control larger than its
    // picture leaves the rest unpainted; judging by the control alone would skip a clearing that
    // is needed.
    Rect r = AbsRect(*c).Intersect(Rect{c->left, c->top, c->pic.Width(), c->pic.Height()});
    if (r.Intersect(all).w == all.w && r.Intersect(all).h == all.h) covered = true;
  }
  if (frame.Width() != kPictureWidth || frame.Height() != kPictureHeight)
    frame.Resize(kPictureWidth, kPictureHeight);
  else if (!covered)
    frame.Clear(kBlack);
  // List order is drawing order at the top level, so later controls cover earlier ones. Children
  // are cut to the visible part of their picture and drawn straight after it, before the next
  // top-level control can cover them.
  for (size_t i = 0; i < controls_.size(); ++i) {
    Control& c = *controls_[i];
    if (c.container != nullptr || !c.visible || c.kind == ControlKind::Timer) continue;
    Rect r = AbsRect(c).Intersect(all);
    if (c.kind == ControlKind::Picture) {
      if (!r.Empty()) BlitClipped(frame, r, c.left, c.top, c.pic);
      DrawChildren(frame, &c, r.x, r.y, r.w, r.h);
    } else {
      DrawControl(frame, c, all.x, all.y, all.w, all.h);
    }
  }
  DrawTooltip(frame, now);
}

// The last match wins, being the topmost. Both the control and its picture must fill the window
// from its corner; then nothing listed before it can be seen and ComposeRows may start from it.
const Control* Window::CoveringSurface() const {
  const Control* found = nullptr;
  for (const Control* c : controls_) {
    if (c->container != nullptr || !c->visible || c->kind != ControlKind::Picture) continue;
    int w = 0, h = 0;
    ControlSize(*c, w, h);
    if (c->left == 0 && c->top == 0 && w >= kPictureWidth && h >= kPictureHeight &&
        c->pic.Width() >= kPictureWidth && c->pic.Height() >= kPictureHeight)
      found = c;
  }
  return found;
}

// Gives one pointer per row, into frame or directly into the covering surface's picture, so the
// pointers hold only while both surfaces keep their pixels in place. Composed rows have stamp 0;
// rows used as they are carry the stamp of the picture's row.
void Window::ComposeRows(Surface& frame, double now, std::vector<const Pixel*>& rows,
                         std::vector<uint64_t>& stamps) {
  rows.resize(kPictureHeight);
  stamps.assign(kPictureHeight, 0);
  const Control* cover = CoveringSurface();
  // A tooltip's text is not held to its box; then the whole picture is made.
  if (!cover || TooltipControl(now)) {
    Compose(frame, now);
    for (int y = 0; y < kPictureHeight; ++y) rows[y] = frame.Row(y);
    return;
  }
  if (frame.Width() != kPictureWidth || frame.Height() != kPictureHeight)
    frame.Resize(kPictureWidth, kPictureHeight);
  // Every control drawn after the covering surface's picture draws inside
  // its own rectangle; those rows are composed, the others are the
  // surface's rows as they are.
  size_t first = 0;
  while (controls_[first] != cover) ++first;
  // Whether a control is painted over the covering picture: it lies inside that surface, or its
  // outermost container comes later in the list. The surface itself is left out, as marking it
  // would have all rows composed.
  auto drawnAfter = [&](const Control* c) {
    const Control* top = c;
    while (top->container) top = top->container;
    if (c == cover) return false;
    if (top == cover) return true;
    for (size_t i = first + 1; i < controls_.size(); ++i)
      if (controls_[i] == top) return true;
    return false;
  };
  // A transparent label without a caption or border (a click area) draws
  // nothing: its rows stay the surface's own.
  auto drawsNothing = [](const Control* c) {
    return c->kind == ControlKind::Label && c->backStyle != kOpaque && !c->border &&
           c->caption.empty();
  };
  const Rect all{0, 0, kPictureWidth, kPictureHeight};
  overlay_.assign(kPictureHeight, 0);
  for (const Control* c : controls_) {
    if (!c->visible || c->kind == ControlKind::Timer || drawsNothing(c) || !drawnAfter(c)) continue;
    const Rect r = AbsRect(*c).Intersect(all);
    // Marking a row without need costs one copy. Missing one would lose the control there, because
    // the row handed out would be the picture's own and not the one drawn into.
    for (int y = r.y; y < r.y + r.h; ++y) overlay_[y] = 1;
  }
  // The marked rows start from the surface's pixels before anything is drawn on them. The other
  // rows of the frame may hold older contents; they are not handed out.
  for (int y = 0; y < kPictureHeight; ++y)
    if (overlay_[y]) std::copy_n(cover->pic.Row(y), kPictureWidth, frame.Row(y));
  // From here the order is the same as in Compose, starting after the covering picture, so that
  // both ways give the same image.
  DrawChildren(frame, cover, all.x, all.y, all.w, all.h);
  for (size_t i = first + 1; i < controls_.size(); ++i) {
    Control& c = *controls_[i];
    if (c.container != nullptr || !c.visible || c.kind == ControlKind::Timer) continue;
    Rect r = AbsRect(c).Intersect(all);
    if (c.kind == ControlKind::Picture) {
      if (!r.Empty()) BlitClipped(frame, r, c.left, c.top, c.pic);
      DrawChildren(frame, &c, r.x, r.y, r.w, r.h);
    } else {
      DrawControl(frame, c, all.x, all.y, all.w, all.h);
    }
  }
  DrawTooltip(frame, now);  // none is due: it only forgets the last one
  for (int y = 0; y < kPictureHeight; ++y) {
    rows[y] = overlay_[y] ? frame.Row(y) : cover->pic.Row(y);
    if (!overlay_[y]) stamps[y] = cover->pic.RowStamp(y);
  }
}

// Draws what a container holds, cut to the given rectangle. Nested pictures pass on their own
// rectangle cut by this one, so the area can only shrink with depth, and an empty one ends the
// descent.
void Window::DrawChildren(Surface& frame, const Control* container, int cx, int cy, int cw,
                          int ch) {
  if (cw <= 0 || ch <= 0) return;
  // Labels are painted on the surface itself, beneath its windowed controls.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < controls_.size(); ++i) {
      Control& c = *controls_[i];
      if (c.container != container || !c.visible || IsWindowed(c.kind) != (pass == 1)) continue;
      DrawControl(frame, c, cx, cy, cw, ch);
      if (c.kind == ControlKind::Picture) {
        Rect r = AbsRect(c).Intersect(Rect{cx, cy, cw, ch});
        DrawChildren(frame, &c, r.x, r.y, r.w, r.h);
      }
    }
  }
}

namespace {

void DrawLabel(Surface& s, const Control& c, const Rect& r, const Rect& clip) {
  if (c.backStyle == kOpaque) Fill(s, clip, r, c.backColor);
  Rect inner = r;
  if (c.border) {
    Bevel(s, clip, r, false);
    inner = r.Inset(kEdge);
  }
  if (c.caption.empty()) return;
  TextClip tc = ToClip(clip);
  // The light copy goes first, one pixel down and to the right, and the grey one over it; the
  // other way round the light copy would cover parts of the grey letters.
  if (!c.enabled) {
    // Greyed out, engraved.
    DrawString(s, inner.x + 1, inner.y + 1, inner.w, inner.h, c.caption, c.fontSize, c.fontBold,
               kHighlight, c.alignment, true, &tc);
    DrawString(s, inner.x, inner.y, inner.w, inner.h, c.caption, c.fontSize, c.fontBold, kShadow,
               c.alignment, true, &tc);
    return;
  }
  DrawString(s, inner.x, inner.y, inner.w, inner.h, c.caption, c.fontSize, c.fontBold, c.foreColor,
             c.alignment, true, &tc);
}

void DrawCheckBox(Surface& s, const Control& c, const Rect& r, const Rect& clip, bool pressed) {
  const bool down = c.value != 0 || pressed;
  if (c.value != 0 && !pressed)
    Dither(s, clip, r, kHighlight, kFace);  // a button that stays pushed in
  else
    Fill(s, clip, r, kFace);
  Bevel(s, clip, r, !down);
  const Surface* pic = &c.pictureOff;
  // Without a picture for the pushed state the other one serves both, and the dithered face and
  // the bevel alone tell them apart.
  if (c.value != 0 && !c.pictureOn.Empty()) pic = &c.pictureOn;
  const int shift = down ? 1 : 0;
  Rect inner = r.Inset(kEdge).Intersect(clip);
  if (!pic->Empty()) {
    // Centres the picture, moved by one pixel when the button is down. One larger than the button
    // gets a start outside it, and inner cuts it so the bevel stays whole.
    BlitClipped(s, inner, r.x + (r.w - pic->Width()) / 2 + shift,
                r.y + (r.h - pic->Height()) / 2 + shift, *pic);
    return;
  }
  // No pictures: a plain white box with the check mark.
  Rect box{r.x + (r.w - 13) / 2 + shift, r.y + (r.h - 13) / 2 + shift, 13, 13};
  // The sizes fit together: 13 pixels less a 2-pixel border on each side leave 9, and the 7 x 7
  // mark drawn from offset 3 keeps one pixel free all round.
  Fill(s, inner, box.Inset(2), c.enabled ? kWhite : kFace);
  Bevel(s, inner, box, false);
  if (c.value == 0) return;
  const Pixel ink = c.enabled ? kBlack : kShadow;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      if (kTick[y][x] == '#') Plot(s, inner, box.x + 3 + x, box.y + 3 + y, ink);
}

}  // namespace

void Window::DrawControl(Surface& frame, Control& c, int clipX, int clipY, int clipW, int clipH) {
  const Rect r = AbsRect(c);
  // Each part drawn below is cut to the control as well as to the caller's area. ComposeRows
  // depends on this: it composes only the rows of the controls' rectangles.
  const Rect clip = r.Intersect(Rect{clipX, clipY, clipW, clipH});
  if (clip.Empty()) return;
  switch (c.kind) {
    case ControlKind::Picture:
      BlitClipped(frame, clip, r.x, r.y, c.pic);
      break;
    case ControlKind::Label:
      DrawLabel(frame, c, r, clip);
      break;
    case ControlKind::CheckBox: {
      // The button springs up while the pointer is dragged off it and goes down again on return,
      // matching MouseUp, which flips the value only over the control.
      bool pressed =
          capture_ == &c && (captureButtons_ & kButtonLeft) != 0 && r.Contains(mouseX_, mouseY_);
      DrawCheckBox(frame, c, r, clip, pressed);
      break;
    }
    case ControlKind::TextBox: {
      // Has to come first: it brings the caret into range, and the caret is used below as an index
      // into the pen positions, of which there is one more than characters.
      SyncText(c);
      BoxLayout L = LayoutBox(c);
      Fill(frame, clip, L.outer, c.backColor);
      if (c.border) Bevel(frame, clip, L.outer, false);
      const Rect tclip = L.text.Intersect(clip);
      const Pixel ink = c.enabled ? c.foreColor : kShadow;
      if (c.multiLine) {
        // The upper limit depends on the layout, which a new size, font or text may have changed,
        // so the stored line is corrected here before it is used as an index.
        c.scrollLine = std::clamp(c.scrollLine, 0, L.maxScroll);
        int y = L.text.y;
        // A line that starts inside the text area is drawn even if it does not fit whole; the clip
        // cuts its lower part.
        for (size_t i = size_t(c.scrollLine); i < L.lines.size() && y < L.text.y + L.text.h; ++i) {
          int x = L.text.x;
          if (c.alignment != kAlignLeft) {
            int lw = TextWidth(L.lines[i], c.fontSize, c.fontBold);
            x = c.alignment == kAlignRight ? L.text.x + L.text.w - lw
                                           : L.text.x + (L.text.w - lw) / 2;
          }
          DrawLine(frame, x, y, L.lines[i], c.fontSize, c.fontBold, ink, ToClip(tclip));
          y += L.lineH;
        }
      } else {
        // One line, scrolled sideways so that the caret stays in view.
        std::vector<int> pos = CaretPositions(c.text, c.fontSize, c.fontBold);
        const int caretX = pos[size_t(c.caret)];
        // With a text width of 100 and the caret at 150 the text moves left by 51, which puts the
        // caret in column 99, the last one. A caret that already fits leaves the text unmoved.
        const int offset = std::max(0, caretX - (L.text.w - 1));
        const int y = L.text.y + (L.text.h - L.lineH) / 2;
        DrawLine(frame, L.text.x - offset, y, c.text, c.fontSize, c.fontBold, ink, ToClip(tclip));
        if (focus_ == &c && c.enabled)
          Fill(frame, clip, Rect{L.text.x + caretX - offset, y, 1, L.lineH}, c.foreColor);
      }
      if (L.hasBar) DrawBar(frame, c, clip.x, clip.y, clip.w, clip.h);
      break;
    }
    case ControlKind::ScrollBar:
      DrawBar(frame, c, clip.x, clip.y, clip.w, clip.h);
      break;
    case ControlKind::Timer:
      break;
  }
}

void Window::DrawBar(Surface& frame, const Control& c, int clipX, int clipY, int clipW, int clipH) {
  BarGeom g;
  if (!BarOf(c, g)) return;
  const Rect clip{clipX, clipY, clipW, clipH};
  const Rect bclip = g.r.Intersect(clip);
  const int len = g.vertical ? g.r.h : g.r.w;
  Rect dec = g.vertical ? Rect{g.r.x, g.r.y, g.r.w, g.arrow} : Rect{g.r.x, g.r.y, g.arrow, g.r.h};
  Rect inc = g.vertical ? Rect{g.r.x, g.r.y + len - g.arrow, g.r.w, g.arrow}
                        : Rect{g.r.x + len - g.arrow, g.r.y, g.arrow, g.r.h};
  Rect track = g.vertical ? Rect{g.r.x, g.trackStart, g.r.w, g.trackLen}
                          : Rect{g.trackStart, g.r.y, g.trackLen, g.r.h};
  Dither(frame, bclip, track, kHighlight, kFace);
  const bool live = g.active && c.enabled;
  const BarPart held = scrollHeld_ == &c ? heldPart_ : BarPart::None;
  // An arrow looks pushed only while the pointer is still on it, the same test that lets RunTimers
  // repeat its step.
  const bool heldHere = held != BarPart::None && PartAt(g, mouseX_, mouseY_) == held;
  for (int k = 0; k < 2; ++k) {
    const Rect& a = k == 0 ? dec : inc;
    const bool pushed = heldHere && held == (k == 0 ? BarPart::ArrowDec : BarPart::ArrowInc);
    Fill(frame, bclip, a, kFace);
    if (pushed) {
      Fill(frame, bclip, Rect{a.x, a.y, a.w, 1}, kShadow);
      Fill(frame, bclip, Rect{a.x, a.y + a.h - 1, a.w, 1}, kShadow);
      Fill(frame, bclip, Rect{a.x, a.y, 1, a.h}, kShadow);
      Fill(frame, bclip, Rect{a.x + a.w - 1, a.y, 1, a.h}, kShadow);
    } else {
      Bevel(frame, bclip, a, true);
    }
    ArrowDir dir = g.vertical ? (k == 0 ? ArrowDir::Up : ArrowDir::Down)
                              : (k == 0 ? ArrowDir::Left : ArrowDir::Right);
    if (live) {
      Arrow(frame, bclip, a, dir, kBlack, pushed ? 1 : 0);
    } else {
      // An arrow that cannot be used is engraved: a light copy one pixel down and to the right,
      // then the grey one over it.
      Arrow(frame, bclip, a, dir, kHighlight, 1);
      Arrow(frame, bclip, a, dir, kShadow, 0);
    }
  }
  // A bar with nothing to scroll, or on a disabled control, shows its track without a thumb.
  if (g.thumbLen > 0 && live) {
    Rect thumb = g.vertical ? Rect{g.r.x, g.thumbPos, g.r.w, g.thumbLen}
                            : Rect{g.thumbPos, g.r.y, g.thumbLen, g.r.h};
    Fill(frame, bclip, thumb, kFace);
    Bevel(frame, bclip, thumb, true);
  }
}

void Window::DrawTooltip(Surface& frame, double now) {
  const Control* c = TooltipControl(now);
  if (!c) {
    tipFor_ = nullptr;
    return;
  }
  const TextSize ts = MeasureString(c->tooltip, kTooltipPoints, false, 0);
  // Leaves 4 pixels at the left and right and 2 above and below, in step with the text's offset at
  // the end of this method.
  const int w = ts.width + 8, h = ts.height + 4;
  // The place is chosen once when the tip appears and kept, so the tip stays still while the
  // pointer moves within the control.
  if (tipFor_ != c) {
    // Below the pointer, kept inside the picture; above it near the bottom.
    tipFor_ = c;
    tipX_ = std::clamp(mouseX_, 0, std::max(0, kPictureWidth - w));
    tipY_ = mouseY_ + 20;
    // For a tip 17 high and the pointer at 450, the place below would reach 487, past the
    // picture's 480, so it goes to 431, ending 2 pixels above the pointer.
    if (tipY_ + h > kPictureHeight) tipY_ = mouseY_ - h - 2;
    tipY_ = std::clamp(tipY_, 0, std::max(0, kPictureHeight - h));
  }
  const Rect all{0, 0, kPictureWidth, kPictureHeight};
  const Rect box{tipX_, tipY_, w, h};
  Fill(frame, all, box, kTooltipBack);
  Fill(frame, all, Rect{box.x, box.y, box.w, 1}, kBlack);
  Fill(frame, all, Rect{box.x, box.y + box.h - 1, box.w, 1}, kBlack);
  Fill(frame, all, Rect{box.x, box.y, 1, box.h}, kBlack);
  Fill(frame, all, Rect{box.x + box.w - 1, box.y, 1, box.h}, kBlack);
  DrawString(frame, box.x + 4, box.y + 2, ts.width, ts.height, c->tooltip, kTooltipPoints, false,
             kBlack, kAlignLeft, false);
}

}  // namespace rw
