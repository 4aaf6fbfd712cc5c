// SPDX-License-Identifier: GPL-3.0-or-later
// A surface's row stamps: a row's stamp moves on whenever it (or a row of
// its group) may have been written, and only then, so the window can leave out comparing rows the
// display already has.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/surface.h"

namespace rw {
namespace {

std::vector<uint64_t> Stamps(const Surface& s) {
  std::vector<uint64_t> v;
  for (int y = 0; y < s.Height(); ++y) v.push_back(s.RowStamp(y));
  return v;
}

TEST(RowStamp, MovesOnForTheRowsWrittenAndNoOthers) {
  const Surface sheet(200, 100);
  struct Case {
    const char* name;
    std::function<void(Surface&)> write;
    int first, last;  // the rows that must take new stamps; others may not
  } cases[] = {
      {"a block", [&](Surface& s) { Blt(s, 5, 10, 30, 4, sheet, 0, 0, Rop::Copy); }, 10, 13},
      {"a block clipped at the top",
       [&](Surface& s) { Blt(s, 0, -3, 30, 5, sheet, 0, 0, Rop::And); }, 0, 1},
      {"a sprite", [&](Surface& s) { BltMasked(s, 5, 20, 10, 6, sheet, 0, 0, 10, 0); }, 20, 25},
      {"a stretch", [&](Surface& s) { StretchBlt(s, 0, 30, 40, 8, sheet, 0, 0, 20, 4); }, 30, 37},
      {"a fill", [](Surface& s) { FillRect(s, 0, 40, 9, 2, kWhite); }, 40, 41},
      {"a row line", [](Surface& s) { Line(s, 0, 44, 9, 44, kWhite); }, 44, 44},
      {"a column line", [](Surface& s) { Line(s, 3, 45, 3, 49, kWhite); }, 45, 48},
      {"a slanted line", [](Surface& s) { Line(s, 0, 50, 6, 53, kWhite); }, 50, 53},
      {"a row pointer: that row and all below", [](Surface& s) { s.Row(55)[0] = 1; }, 55, 59},
      {"the pixels: every row", [](Surface& s) { s.Data()[0] = 1; }, 0, 59},
      {"cleared", [](Surface& s) { s.Clear(); }, 0, 59},
      {"resized", [](Surface& s) { s.Resize(64, 60); }, 0, 59},
      {"assigned", [](Surface& s) { s = Surface(64, 60); }, 0, 59},
      {"read only", [](Surface& s) { (void)std::as_const(s).Row(3)[0]; }, 1, 0},
  };
  for (const Case& c : cases) {
    Surface s(64, 60);
    const std::vector<uint64_t> before = Stamps(s);
    EXPECT_EQ(Stamps(s), before) << c.name << ": asking again changes nothing";
    c.write(s);
    const std::vector<uint64_t> after = Stamps(s);
    // Rows are stamped in groups: every row of a group written moves on.
    const int g = Surface::kStampRows;
    const int first = c.first / g * g, last = std::min(59, c.last / g * g + g - 1);
    for (int y = 0; y < 60; ++y) {
      if (c.first <= c.last && y >= first && y <= last) {
        EXPECT_NE(after[y], before[y]) << c.name << ", row " << y;
      } else {
        EXPECT_EQ(after[y], before[y]) << c.name << ", row " << y;
      }
    }
    EXPECT_EQ(Stamps(s), after) << c.name << ": stamps hold until the next write";
  }
}

TEST(RowStamp, NoTwoSurfacesShareAStamp) {
  Surface a(8, 8), b(8, 8);
  Surface c = a;  // a copy has rows of its own
  Surface d(8, 8);
  d.Row(0)[0] = 1;  // and a written one, stamped anew
  std::vector<std::set<uint64_t>> sets;
  for (const Surface* s : {&a, &b, &c, &d}) {
    const std::vector<uint64_t> v = Stamps(*s);
    EXPECT_EQ(std::count(v.begin(), v.end(), 0u), 0);
    sets.emplace_back(v.begin(), v.end());
  }
  for (size_t i = 0; i < sets.size(); ++i)
    for (size_t j = i + 1; j < sets.size(); ++j)
      for (uint64_t v : sets[i]) EXPECT_EQ(sets[j].count(v), 0u) << i << " and " << j;
}

}  // namespace
}  // namespace rw
