// SPDX-License-Identifier: GPL-3.0-or-later
// One outing: from the blind chosen on the map until the hunter leaves for
// the truck or the map, with decoy detours in between.
#include <string>

#include "audio/audio.h"
#include "decoys/decoys.h"
#include "engine/log.h"
#include "hunt/hunt.h"
#include "journal/outing.h"
#include "outing/outing.h"
#include "platform/runtime.h"
#include "rules/rules.h"
#include "shooting/aiming.h"

namespace rw {

void EnableDecoyAndCalls(FrmMain& w, bool enabled) {
  w.lblHuntingScreen[3].enabled = enabled;
  for (int i = 6; i <= 9; ++i) w.lblHuntingScreen[i].enabled = enabled;
}

namespace {

void ShowMenuAgain(FrmMain& w) {
  w.picPlay.visible = false;
  w.picMain.visible = true;
  Refresh(w);
  w.setupScreenLabels();
}

void EndOuting(FrmMain& w) {
  StopCDAudio(w);
  w.OutingOver = kTrue;
  LoadPicture(w.picLandscape, "");
  LoadPicture(w.picMain, "");
  CheckForViolation(w);
  JournalOutingEnd(w);
}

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

}  // namespace

void GoHunting(FrmMain& w) {
  Refresh(w);
  w.tmrAmbient.enabled = false;
  w.OutingOver = kFalse;
  w.GunLowered = kTrue;
  InitLocation(w);
  InitDucks(w);
  w.CitationsAtStart = w.Season.Citations;
  JournalOutingStart(w, false);
  PlayCDAudio(w, static_cast<Integer>(w.Season.Weather + 2));
  if (w.Season.LocationType == kLocationPass) EnableDecoyAndCalls(w, false);
  LogLine("outing_start")
      .Int("location", w.Season.LocationType)
      .Int("blind", w.Season.Blind)
      .Int("gun", w.Season.GunType);

  while (!w.OutingOver) {
    w.lblRounds.caption = std::to_string(w.ShellsInGun);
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
    switch (w.ScreenState) {
      case kScreenHome:
        EndOuting(w);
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
        EndOuting(w);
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

  w.tmrAmbient.enabled = true;
  w.tmrAmbient.nextFire = Clock() + w.tmrAmbient.interval / 1000.0;
  EnableDecoyAndCalls(w, true);
  LogLine("outing_end").Int("screen", w.ScreenState);
}

}  // namespace rw
