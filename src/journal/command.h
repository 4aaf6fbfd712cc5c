// SPDX-License-Identifier: GPL-3.0-or-later
// reedwing --journal [--season N] [--html FILE]: the journal read back.
#pragma once

#include <cstdio>
#include <string>

namespace rw::journal {

// Prints chapter `season` (from 1; 0 = the latest) of the journal at path
// as a table on out, or writes it as a page to htmlFile when one is given.
// Warnings (damaged lines) and errors go to err. Returns the exit code: 0,
// 1 when the journal or the page cannot be read or written, 2 when there is
// no such season.
int RunJournalCommand(const std::string& path, int season, const std::string& htmlFile,
                      std::FILE* out, std::FILE* err);

}  // namespace rw::journal
