// SPDX-License-Identifier: GPL-3.0-or-later
// The headless script reader: any text. Every line is either a step or an
// error, numbered within the text, and every step turns into input events
// with the pointer inside the clip rectangle.
#include <algorithm>
#include <deque>
#include <string_view>

#include "fuzz_support.h"
#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  std::vector<rw::ScriptError> errors;
  std::vector<rw::ScriptLine> lines = rw::ParseScript(text, errors);
  int last = 0;
  for (const rw::ScriptLine& l : lines) {
    RW_FUZZ_CHECK(l.line > last && l.line <= lineCount);
    last = l.line;
    if (l.op == rw::ScriptLine::Op::Wait) RW_FUZZ_CHECK(l.seconds >= 0);
  }
  for (const rw::ScriptError& e : errors) RW_FUZZ_CHECK(e.line >= 1 && e.line <= lineCount);
  RW_FUZZ_CHECK(lines.size() + errors.size() <= static_cast<size_t>(lineCount));

  // The same steps with the pointer clipped to the view.
  rw::ScriptInput input;
  rw::ClipRect clip{10, 20, 630, 380};
  input.SetClip(&clip);
  std::deque<rw::InputEvent> events;
  for (const rw::ScriptLine& l : lines) {
    input.Expand(l, events);
    for (const rw::InputEvent& ev : events)
      if (ev.kind == rw::InputEvent::Kind::MouseMove)
        RW_FUZZ_CHECK(ev.x >= clip.left && ev.x < clip.right && ev.y >= clip.top &&
                      ev.y < clip.bottom);
    events.clear();
  }

  // The clock option's reader on the first line.
  std::string_view first = text.substr(0, std::min(text.find('\n'), text.size()));
  if (auto t = rw::ParseClockTime(first)) RW_FUZZ_CHECK(*t >= 0 && *t < 86400);
  return 0;
}
