// SPDX-License-Identifier: GPL-3.0-or-later
// Adding to the journal: one whole line per call.
#pragma once

#include <string>

namespace rw::journal {

// Appends text (one or more lines, each without its newline, joined by
// newlines) to the file at path, creating it and its folder. One write(2)
// on a file opened with O_APPEND, and no fsync: the way back to the truck
// never waits for the disk. A file whose last line was cut short (no
// newline at its end) gets a newline first, so the cut line stays the only
// damaged one. False, with error set, when nothing could be written.
bool AppendLines(const std::string& path, const std::string& text, std::string& error);

}  // namespace rw::journal
