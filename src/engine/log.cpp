// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/log.h"

#include <cmath>
#include <cstdio>

namespace rw {
namespace {
// Builds one JSON object per event in memory and writes it to a single shared file. The LogLine
// constructor starts the object with the time and event name, the field methods append to it, and
// the destructor closes it and writes it out. The file handle and the clock are shared by the
// whole program without a lock. With no file open, a line is inactive and its methods return at
// once.
FILE* g_log = nullptr;
std::function<double()> g_clock;

// JSON has no NaN or infinity, so these become null. Ten significant digits are kept: 12345678901
// comes out as 1.23456789e+10, while Int keeps every digit.
void AppendNumber(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  out += buf;
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c >= 0x7F) {
          // Single-byte text of the game: show it as its code point.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void OpenLog(const std::string& path) {
  CloseLog();
  // If the file can't be opened, g_log stays null and logging is simply off. An existing file is
  // truncated.
  if (!path.empty()) g_log = std::fopen(path.c_str(), "w");
}
void CloseLog() {
  if (g_log) std::fclose(g_log);
  g_log = nullptr;
}
bool LogEnabled() {
  return g_log != nullptr;
}
void SetLogClock(std::function<double()> clock) {
  g_clock = std::move(clock);
}

LogLine::LogLine(std::string_view event) : active_(g_log != nullptr) {
  if (!active_) return;
  text_ = "{\"t\":";
  // Rounded to milliseconds: 12.34567 becomes 12.346. Without a clock the time is 0.
  AppendNumber(text_, g_clock ? std::round(g_clock() * 1000.0) / 1000.0 : 0.0);
  text_ += ",\"event\":";
  AppendJsonString(text_, event);
}
LogLine::~LogLine() {
  // The log may have been closed since this line was started; the line is then dropped.
  if (!active_ || !g_log) return;
  text_ += "}\n";
  std::fwrite(text_.data(), 1, text_.size(), g_log);
  // Flushed per line, so finished lines are out of the program's buffer if it crashes later.
  std::fflush(g_log);
}
LogLine& LogLine::Str(std::string_view key, std::string_view value) {
  if (!active_) return *this;
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  AppendJsonString(text_, value);
  return *this;
}
LogLine& LogLine::Num(std::string_view key, double value) {
  if (!active_) return *this;
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  AppendNumber(text_, value);
  return *this;
}
LogLine& LogLine::Int(std::string_view key, int64_t value) {
  if (!active_) return *this;
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += ':';
  text_ += std::to_string(value);
  return *this;
}
LogLine& LogLine::Bool(std::string_view key, bool value) {
  if (!active_) return *this;
  text_ += ',';
  AppendJsonString(text_, key);
  text_ += value ? ":true" : ":false";
  return *this;
}

}  // namespace rw
