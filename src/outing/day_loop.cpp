// SPDX-License-Identifier: GPL-3.0-or-later
// One outing: from the blind chosen on the map until the hunter leaves for
// the truck or the map, with decoy detours in between.
#include <string>

#include "decoys/decoys.h"
#include "engine/log.h"
#include "hunt/hunt.h"
#include "outing/outing.h"
#include "outing/run_outing.h"
#include "platform/runtime.h"
#include "rules/rules.h"
#include "shooting/aiming.h"

namespace rw {
namespace {

void DecoyDetour(FrmMain& w) {
  const SeasonRecord& s = w.Season;
  // Escape with the gun up lands here: put the gun down, or the pointer
  // stays hidden and held inside the view, out of reach of the decoy panel.
  if (!w.GunLowered) {
    w.GunLowered = kTrue;
    ReleaseCursor(w);
    LogLine("gun").Str("posture", "lowered");
  }
  LoadPicture(w.picSpritesMain,
              "\\art\\d" + std::to_string(s.LocationType) + std::to_string(s.GroundCover) + ".bmp");
  w.lblDecoys.visible = true;
  w.lblDecoys.caption = std::to_string(48 - w.DecoyCount);
  w.picMain.visible = true;
  w.picPlay.visible = false;
  w.lblAttraction.visible = true;
  w.lblAttraction.enabled = true;
  w.lblAttraction.backStyle = kOpaque;
  for (Control& c : w.lblMainScreen) c.visible = true;
  DrawDecoyScreen(w);
  w.lblDecoys.visible = false;
  w.picMain.visible = false;
  w.lblAttraction.visible = false;
  w.lblAttraction.enabled = false;
  w.picPlay.visible = true;
  Refresh(w);
  LoadGunSheet(w);
  DrawDecoysToLandscape(w);
}

void PrepareDay(FrmMain& w) {
  InitLocation(w);
  // A citation of this outing sends the hunter to the citation screen.
  w.CitationsAtStart = w.Season.Citations;
}

void DayStarted(FrmMain& w) {
  LogLine("outing_start")
      .Int("location", w.Season.LocationType)
      .Int("blind", w.Season.Blind)
      .Int("gun", w.Season.GunType);
}

void DayFrames(FrmMain& w) {
  switch (w.Season.LocationType) {
    case kLocationPass:
      DrawDucksPass(w);
      break;
    case kLocationField:
    case kLocationPothole:
    case kLocationBigWater:
      DrawDucksOther(w);
      break;
    default:
      // No hunting style would run and nothing would ever yield: go
      // home instead of hanging.
      LogLine("outing_without_location").Int("location", w.Season.LocationType);
      w.ScreenState = kScreenHome;
      break;
  }
}

void DayLeft(FrmMain& w) {
  switch (w.ScreenState) {
    case kScreenHome:
      EndOuting(w, true);
      if (w.Season.Citations > w.CitationsAtStart) {
        w.ScreenState = kScreenCitation;
      } else if (CheckBBQ(w) >= 1) {
        w.ScreenState = kScreenBarbecue;
        for (Control& c : w.lblMainScreen) c.visible = false;
      } else {
        w.ScreenState = kScreenHome;
      }
      ShowMenuAgain(w);
      break;
    case kScreenBlindMap:
      EndOuting(w, true);
      w.ScreenState = w.Season.Citations > w.CitationsAtStart ? kScreenCitation : kScreenBlindMap;
      ShowMenuAgain(w);
      break;
    case kScreenDecoys:
      DecoyDetour(w);
      break;
    default:
      break;
  }
}

void DayEnded(FrmMain& w) {
  w.tmrAmbient.nextFire = Clock() + w.tmrAmbient.interval / 1000.0;
  LogLine("outing_end").Int("screen", w.ScreenState);
}

}  // namespace

void GoHunting(FrmMain& w) {
  static constexpr OutingKind kDay = {.arcade = false,
                                      .prepare = PrepareDay,
                                      .started = DayStarted,
                                      .frames = DayFrames,
                                      .left = DayLeft,
                                      .ended = DayEnded};
  RunOuting(w, kDay);
}

}  // namespace rw
