// SPDX-License-Identifier: GPL-3.0-or-later
// The event log: JSON lines, one object per event, each with the game clock
// "t". Headless runs write it to --log; a normal run keeps it off unless asked.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rw {

class LogLine {
 public:
  explicit LogLine(std::string_view event);
  ~LogLine();  // writes the line
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  LogLine& Str(std::string_view key, std::string_view value);
  LogLine& Num(std::string_view key, double value);
  LogLine& Int(std::string_view key, int64_t value);
  LogLine& Bool(std::string_view key, bool value);

 private:
  std::string text_;
  bool active_;
};

// Where the lines go; an empty path switches the log off.
void OpenLog(const std::string& path);
void CloseLog();
bool LogEnabled();
// The clock stamped on each line.
void SetLogClock(std::function<double()> clock);

// JSON string escaping, shared with the state dump.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace rw
