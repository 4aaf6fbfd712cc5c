// SPDX-License-Identifier: GPL-3.0-or-later
// The flying bird sheets art/da1.bmp .. da13.bmp: every pose and wing beat
// of a species, drake and hen, with their masks.
#include <cstdio>

#include "bird_render.h"
#include "jobs.h"
#include "tables/sheet_layout.h"

namespace rw::art {

using namespace layout;

Image BirdSheet(int species) {
  Image sheet(kBirdSheetW, kBirdSheetH, 0);
  sheet.FillRect(0, 80, kBirdSheetW, 80, 0xFFFFFF);
  for (int sex : {kDrake, kHen}) {
    for (int pose = 0; pose <= 10; ++pose) {
      for (int wing = 0; wing < 4; ++wing) {
        int x = pose * 160 + wing * kBirdCell;
        if (x >= kBirdSheetW) break;
        Canvas c(kBirdCell, kBirdCell);
        DrawBird(c.cr(), species, sex, pose, pose == 10 ? 0 : wing, 0, 0, kBirdCell);
        c.ToSprite(sheet, x, sex, sheet, x, sex + 80);
      }
    }
  }
  return sheet;
}

void AddBirdSheetJobs(std::vector<Job>& jobs, const Paths& paths) {
  for (int s = 1; s <= kSpeciesCount; ++s) {
    std::string name = "da" + std::to_string(s) + ".bmp";
    jobs.push_back({name, [paths, s, name] { WriteBmp(paths.Art(name), BirdSheet(s)); }});
  }
}

}  // namespace rw::art
