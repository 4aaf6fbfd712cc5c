// SPDX-License-Identifier: GPL-3.0-or-later
// The day's game bag and the barbecue screen that shows it.
#include "platform/runtime.h"
#include "platform/sound.h"
#include "rules/rules.h"
#include "tables/sheet_layout.h"
#include "tables/species.h"
#include "text/bitmap_text.h"

namespace rw {

using namespace sheet;

void ResetGameBag(FrmMain& w) {
  for (size_t i = 0; i < w.GameBag.size(); ++i) {
    BagEntry& b = w.GameBag[i];
    b.Species = 0;
    b.Sex = 0;
    b.InBag = 0;
    // A retrieved bird's slot is free again with its bag entry, so a bird
    // and its bag entry always share one index.
    if (w.Ducks[i].State == kBirdRetrieved) w.Ducks[i].State = kBirdFree;
  }
}

Integer CheckBBQ(FrmMain& w) {
  Integer n = 0;
  for (const BagEntry& b : w.GameBag)
    if (b.InBag == -1) ++n;
  return n;
}

void DrawBBQ(FrmMain& w) {
  LoadPicture(w.picLandscape, "\\art\\dm.bmp");
  const Surface& sheet = w.picLandscape.pic;
  Surface& work = w.picWork.pic;
  int penX = 70;
  w.BbqHenOffset = 0;
  w.BbqDrakeOffset = 0;

  for (size_t i = 0; i < w.GameBag.size(); ++i) {
    const BagEntry& b = w.GameBag[i];
    if (b.InBag == -1) {
      // Each bird's frame starts from what is on the screen, so the
      // pictures pile up.
      Blt(work, 0, 0, 640, 480, w.picMain.pic, 0, 0, Rop::Copy);
      Blt(work, 140, 100, kBbqTitleW, kBbqTitleH, sheet, 0, kBbqTitleY, Rop::Copy);
      Blt(work, 360, 100, kBbqTitleW, kBbqTitleH, sheet, kBbqTitleW, kBbqTitleY, Rop::Copy);
      int f = Floor(Rnd() * kBbqPictures);
      penX = penX + 50 + Floor(Rnd() * 10);
      int y = Floor(Rnd() * 30) + 340;
      Blt(work, penX, y, kBbqCellW, kBbqCellH, sheet, kBbqCellW * f, kBbqCellH, Rop::And);
      Blt(work, penX, y, kBbqCellW, kBbqCellH, sheet, kBbqCellW * f, 0, Rop::Paint);

      int sp =
          (b.Species >= 0 && b.Species < static_cast<int>(w.SpeciesNames.size())) ? b.Species : 0;
      const std::string& name = w.SpeciesNames[sp];
      if (b.Sex == species::kHen) {
        DrawText(w, name, 140, static_cast<Integer>(140 + w.BbqHenOffset), w.picWork);
        w.BbqHenOffset = static_cast<Integer>(w.BbqHenOffset + 20);
      } else {
        DrawText(w, name, 360, static_cast<Integer>(140 + w.BbqDrakeOffset), w.picWork);
        w.BbqDrakeOffset = static_cast<Integer>(w.BbqDrakeOffset + 20);
      }
      Blt(w.picMain.pic, 0, 0, 640, 480, work, 0, 0, Rop::Copy);
      SndPlaySound("\\audio\\b2.wav", SoundMode::Sync);
      if (penX > 370) penX = 70;
    }
    DoEvents(w);
  }
}

}  // namespace rw
