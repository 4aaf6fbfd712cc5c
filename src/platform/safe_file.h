// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and replacing the game's own files when a name may not be what it
// seems: a FIFO, a device, a folder, a link to any of those, or a file far
// bigger than anything the game can use. Reads open only regular files and
// read no more than the caller's bound; writes go to a fresh temporary file
// beside the target that is renamed over it, so a crash or a full disk leaves
// the old file whole.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rw {

enum class ReadStatus {
  Ok,
  Missing,  // no such file (or a folder on the way is missing)
  Refused,  // not a regular file: a FIFO, device, socket, folder or link loop
  Failed,   // a regular file that could not be read
};

struct ReadOutcome {
  ReadStatus status = ReadStatus::Failed;
  std::string reason;      // strerror text or why it was refused; empty when Ok
  bool truncated = false;  // the file held more than the bound
};

// Opens path for reading without blocking on a FIFO and without following
// it into anything but a regular file (links to regular files are followed).
// The descriptor (close-on-exec, blocking again) or -1 with why set.
int OpenRegularFile(const std::string& path, ReadOutcome& why, bool followLinks = true);

// At most maxBytes of the file into out. A refused file logs a `file` event
// with op `refused` naming it; a missing one logs nothing (callers have their
// own words for that).
ReadOutcome ReadFileBounded(const std::string& path, size_t maxBytes, std::string& out);

struct WriteOutcome {
  bool ok = false;
  std::string path;    // the file written (a link's target), or the one refused
  std::string reason;  // why it failed, for the player
};

// Replaces the file at path with data: a temporary file made with mkstemp in
// the target's folder, given the old file's permission bits (a new file
// 0666) within the user's umask and never a setuid, setgid or sticky bit,
// written, synced and renamed over the target. A link to a regular file is
// replaced where it points (the link stays); a link to anything else, or a
// name that is not a regular file, is refused. beforeRename, when given,
// runs with the new file complete and the old one still in place. Leftover
// temporaries of this name over a minute old are cleared after a success.
WriteOutcome ReplaceFileContents(const std::string& path, std::string_view data,
                                 const std::function<void()>& beforeRename = {});

// The umask the process runs under, read without changing it.
unsigned CurrentUmask();

// A save that failed, told to the player: the same line on standard error
// and, through the notice set below, in a message box. Each file is told
// once per run (an option clicked ten times on a read-only disk gives one
// box). what names the data in the player's words ("season", "settings").
void ReportWriteFailure(std::string_view what, const std::string& path, const std::string& reason);
// The text ReportWriteFailure shows and prints.
std::string WriteFailureText(std::string_view what, const std::string& path,
                             const std::string& reason);
// Shows the text to the player (the shell sets a message box here); without
// one only standard error and the log hear of it.
void SetWriteFailureNotice(std::function<void(const std::string& text)> notice);
// Forgets which files were told (for tests).
void ResetWriteFailureReports();

}  // namespace rw
