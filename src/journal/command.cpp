// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/command.h"

#include <fstream>

#include "journal/html.h"
#include "journal/reader.h"
#include "journal/table.h"

namespace rw::journal {

// Reads the journal, picks one season and sends it out as a text table or as a web page, with each
// failure reported on err and turned into an exit code.
int RunJournalCommand(const std::string& path, int season, const std::string& htmlFile,
                      std::FILE* out, std::FILE* err) {
  auto journal = ReadJournalFile(path, [&](int line) {
    std::fprintf(err, "reedwing: %s: line %d is damaged and was skipped\n", path.c_str(), line);
  });
  if (!journal) {
    std::fprintf(err, "reedwing: no hunting journal yet at %s\n", path.c_str());
    return 1;
  }
  const int count = static_cast<int>(journal->chapters.size());
  if (count == 0) {
    std::fprintf(err, "reedwing: the hunting journal %s holds no outings yet\n", path.c_str());
    return 1;
  }
  // Season 0 becomes the last chapter; a negative number passes through and fails the range check
  // below.
  const int chosen = season == 0 ? count : season;
  if (chosen < 1 || chosen > count) {
    std::fprintf(err, "reedwing: the journal holds seasons 1 to %d, not %d\n", count, season);
    return 2;
  }
  const Chapter& c = journal->chapters[chosen - 1];
  if (htmlFile.empty()) {
    const std::string table = SeasonTable(c, chosen, count);
    std::fwrite(table.data(), 1, table.size(), out);
    // Output is buffered, so a full disk may show up no earlier than at this flush.
    return std::fflush(out) == 0 && !std::ferror(out) ? 0 : 1;
  }
  std::ofstream page(htmlFile, std::ios::binary | std::ios::trunc);
  page << SeasonPage(c, chosen, count);
  // Closed before the test, so that an error in writing out the last buffered bytes is caught as
  // well.
  page.close();
  if (!page) {
    std::fprintf(err, "reedwing: cannot write the page %s\n", htmlFile.c_str());
    return 1;
  }
  return 0;
}

}  // namespace rw::journal
