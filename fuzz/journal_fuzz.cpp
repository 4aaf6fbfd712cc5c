// SPDX-License-Identifier: GPL-3.0-or-later
// The hunting journal: any bytes as journal.jsonl. Reading never fails on a
// damaged line, an outing read back writes the same line again, and the
// table and the page are made for every chapter.
#include <string>

#include "fuzz_support.h"
#include "journal/html.h"
#include "journal/reader.h"
#include "journal/record.h"
#include "journal/table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  int warnings = 0;
  const rw::journal::Journal j = rw::journal::ReadJournalText(text, [&](int) { ++warnings; });
  RW_FUZZ_CHECK(warnings == j.damagedLines);
  const int count = static_cast<int>(j.chapters.size());
  for (int i = 0; i < count; ++i) {
    const rw::journal::Chapter& c = j.chapters[i];
    for (const rw::journal::Outing& o : c.outings) {
      const std::string line = rw::journal::OutingLine(o);
      auto again = rw::journal::ParseLine(line);
      RW_FUZZ_CHECK(again.has_value() && again->kind == "outing");
      RW_FUZZ_CHECK(rw::journal::OutingLine(again->outing) == line);
    }
    RW_FUZZ_CHECK(!rw::journal::SeasonTable(c, i + 1, count).empty());
    RW_FUZZ_CHECK(rw::journal::SeasonPage(c, i + 1, count).find("</html>") != std::string::npos);
  }
  return 0;
}
