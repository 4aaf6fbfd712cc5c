// SPDX-License-Identifier: GPL-3.0-or-later
// What a press on a menu hotspot does, screen by screen.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "audio/audio.h"
#include "frontend/frontend.h"
#include "frontend/screen_table.h"
#include "frontend/screens.h"
#include "journal/outing.h"
#include "outing/outing.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "rules/rules.h"
#include "season/season.h"
#include "tables/guns.h"

#ifndef REEDWING_URL_ZIVOD
// A build may define this beforehand, either as a full address or as the path of a page in the
// game folder. WebLinkAddress tells the two apart by looking for "://" or a leading "mailto:".
#define REEDWING_URL_ZIVOD "links/zivod.html"
#endif
#ifndef REEDWING_URL_DARERIDAZ
#define REEDWING_URL_DARERIDAZ "links/dareridaz.html"
#endif
#ifndef REEDWING_URL_PUBLISHER
#define REEDWING_URL_PUBLISHER "links/tallgrass.html"
#endif
#ifndef REEDWING_URL_DEVELOPER
#define REEDWING_URL_DEVELOPER "links/brackwater.html"
#endif

namespace rw {
namespace {

constexpr const char* kClick = "\\audio\\if.wav";

// A file of the game folder as a file:// address.
std::string FileUrl(const std::string& hostPath) {
  std::error_code ec;
  // The error_code overload reports a failed lookup through ec instead of throwing out of the
  // press handler.
  std::string path = std::filesystem::absolute(hostPath, ec).lexically_normal().string();
  static const char* const kHex = "0123456789ABCDEF";
  std::string out = "file://";
  // Bytes are taken unsigned because std::isalnum needs a non-negative value and c >> 4 must stay
  // within 0 to 15. A space (0x20) becomes "%20", while '/' is kept so the folder structure
  // survives.
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The state is stored first because SetupScreenLabels takes only the window: the new screen
// reaches it through ScreenState alone.
void LayOut(FrmMain& w, Integer state) {
  w.ScreenState = state;
  SetupScreenLabels(w);
}

// A season exists once its name holds anything but blanks and NULs.
bool SeasonStarted(const SeasonRecord& s) {
  for (char c : s.PlayerName)
    if (c != ' ' && c != '\0') return true;
  return false;
}

void ShowNameBox(FrmMain& w) {
  w.txtPlayerName.visible = true;
  w.window.SetFocus(&w.txtPlayerName);
}

void HideOptionControls(FrmMain& w) {
  w.chkFullScreen.visible = false;
  w.chkInvertY.visible = false;
  w.lblGunSens.visible = false;
  w.hscGunSens.visible = false;
}

// From the menus to the hunting surface.
void EnterHuntingSurface(FrmMain& w) {
  w.ScreenState = kScreenHunting;
  w.picMain.visible = false;
  w.picPlay.visible = true;
  // The surfaces are swapped and events pumped before the caller goes on to GoHunting or
  // GoHuntingArcade.
  DoEvents(w);
  Refresh(w);
}

// The checks run in order of precedence and the first match wins: three citations on day 20 of
// month 3 lead to the new-season branch, not to the season-over screen. Only with a location and a
// gun chosen (both nonzero) is the blind map reached.
void StartHunting(FrmMain& w) {
  PlayCueFile(kClick);
  const SeasonRecord& s = w.Season;
  if (s.Citations >= 3) {
    // Set directly rather than through LayOut, so that a state written by AdvanceDay survives and
    // SetupScreenLabels lays out that one.
    w.ScreenState = kScreenNewSeason;
    AdvanceDay(w);
    SetupScreenLabels(w);
    // The day advance may have ended the season instead: the name box
    // belongs to the new-season screen only.
    if (w.ScreenState == kScreenNewSeason) ShowNameBox(w);
  } else if (s.SeasonMonth == 3 && s.SeasonDay >= 17) {
    LayOut(w, kScreenSeasonOver);
  } else if (s.LocationType == 0) {
    LayOut(w, kScreenBooklet);
  } else if (s.GunType == 0) {
    LayOut(w, kScreenTailgate);
  } else {
    // Cleared before the map opens, so leaving it through BlindMap's Index 0 goes straight home
    // without the citation and barbecue checks.
    w.OutingOver = kFalse;
    LayOut(w, kScreenBlindMap);
  }
}

}  // namespace

namespace press {

void Home(FrmMain& w, int Index) {
  switch (Index) {
    case 0:
      PlayCueFile(kClick);
      // Saved before the program ends, and only for a season with a name, so leaving from a blank
      // start writes nothing here.
      if (SeasonStarted(w.Season)) DataSave(w);
      UnloadAndEnd(w);
    case 1:
      StartHunting(w);
      break;
    case 2:
      PlayCueFile("\\audio\\if2.wav");
      // Off while in the cab; Cab's Index 0 turns it on again on the way home.
      SetAmbientTimer(w, false);
      LayOut(w, kScreenCab);
      break;
    case 3:
      PlayCueFile("\\audio\\if3.wav");
      LayOut(w, kScreenTailgate);
      break;
    case 4:
      PlayCueFile(kClick);
      // Unlike StartHunting, this path asks for neither a location nor a gun.
      EnterHuntingSurface(w);
      GoHuntingArcade(w);
      break;
    default:
      break;
  }
}

void Cab(FrmMain& w, int Index) {
  switch (Index) {
    case 0:
      PlayCueFile("\\audio\\if5.wav");
      SetAmbientTimer(w, true);
      StopCDAudio(w);
      LayOut(w, kScreenHome);
      PlayCueFile("\\audio\\if6.wav");
      break;
    case 1:
      PlayCueFile(kClick);
      LayOut(w, kScreenLaptop);
      break;
    case 2:
      PlayCueFile("\\audio\\if7.wav");
      // Remembered for Booklet, which charges a day only for a change: coming with 2 and picking 2
      // costs nothing, picking 3 calls AdvanceDay.
      w.PreviousLocationType = w.Season.LocationType;
      LayOut(w, kScreenBooklet);
      break;
    case 3: {
      float r = Rnd();
      StopCDAudio(w);
      // An even split: a draw of 0.49 plays 5, a draw of 0.5 plays 6.
      PlayCDAudio(w, r < 0.5f ? 5 : 6);
      ShowHotspots(w, true);
      break;
    }
    default:
      break;
  }
}

void Tailgate(FrmMain& w, int Index) {
  if (Index < 0 || Index > guns::kCount) return;
  // Index doubles as the stored gun number, from 1 to guns::kCount. Index 0 goes home and keeps
  // the earlier choice, because a stored 0 means no gun to StartHunting.
  if (Index > 0) w.Season.GunType = static_cast<Integer>(Index);
  LayOut(w, kScreenHome);
  PlayCueFile("\\audio\\if4.wav");
}

void Booklet(FrmMain& w, int Index) {
  if (Index < 0 || Index > 4) return;
  PlayCueFile(kClick);
  if (Index > 0) {
    w.Season.LocationType = static_cast<Integer>(Index);
    // Driving somewhere else takes a day.
    if (w.Season.LocationType != w.PreviousLocationType) AdvanceDay(w);
    // Runs for a repeated choice too, so DecoyAttraction and FlockScale are reset even when no day
    // passes.
    InitDestination(w);
  }
  LayOut(w, kScreenCab);
}

void BlindMap(FrmMain& w, int Index) {
  if (Index == 0) {
    PlayCueFile(kClick);
    Integer next = kScreenHome;
    if (w.OutingOver) {
      // Must come before the comparison, so that a citation given here counts against
      // CitationsAtStart. A new citation takes precedence, and CheckBBQ is then not called at all.
      CheckForViolation(w);
      if (w.Season.Citations > w.CitationsAtStart) {
        next = kScreenCitation;
      } else if (CheckBBQ(w) != 0) {
        next = kScreenBarbecue;
      }
    }
    LayOut(w, next);
  } else if (Index >= 1 && Index <= 4) {
    // An outing needs one of the four kinds of hunting to run at all.
    if (w.Season.LocationType < 1 || w.Season.LocationType > 4) {
      ShowHotspots(w, true);
      return;
    }
    w.ShellsInGun = 0;
    w.Season.Blind = static_cast<Integer>(Index);
    EnterHuntingSurface(w);
    GoHunting(w);
  }
}

void Laptop(FrmMain& w, int Index) {
  if (Index < 0 || Index > 5) return;
  PlayCueFile(kClick);
  switch (Index) {
    case 0:
      LayOut(w, kScreenCab);
      break;
    case 1:
      // No is the default: a season is not thrown away by a slip of Enter.
      if (SeasonFileExists(w) &&
          MsgBox(w, "Your current Season will be restarted. Continue ?", MsgButtons::YesNo,
                 MsgIcon::None, MsgAnswer::No) != MsgAnswer::Yes) {
        // Any answer but Yes stays on this screen, so the hotspots hidden by the press come back.
        // Without a season file the question is skipped and the new season screen opens at once.
        ShowHotspots(w, true);
        break;
      }
      LayOut(w, kScreenNewSeason);
      ShowNameBox(w);
      break;
    case 2:
      LayOut(w, kScreenOptions);
      break;
    case 3:
      OpenHelp(w);
      break;
    case 4:
      LayOut(w, kScreenWebLinks);
      break;
    case 5:
      LayOut(w, kScreenDuckGuide);
      break;
  }
}

void Options(FrmMain& w, int Index) {
  if (Index != 0 && Index != 1) return;
  PlayCueFile(kClick);
  HideOptionControls(w);
  LayOut(w, Index == 0 ? kScreenCab : kScreenLaptop);
}

void WebLinks(FrmMain& w, int Index) {
  if (Index < 0 || Index > 5) return;
  PlayCueFile(kClick);
  if (Index <= 1) {
    LayOut(w, Index == 0 ? kScreenCab : kScreenLaptop);
    return;
  }
  // Indexes 2 to 5 pass unchanged, as WebLinkAddress uses the same numbers.
  OpenUrl(w, WebLinkAddress(Index));
  ShowHotspots(w, true);
}

void Help(FrmMain& w, int Index) {
  if (Index < 0 || Index > 3) return;
  PlayCueFile(kClick);
  switch (Index) {
    case 0:
      LayOut(w, kScreenCab);
      break;
    case 1:
      LayOut(w, kScreenLaptop);
      break;
    case 2:
      // Down means a lower page number and up a higher one. Both stop at the ends of the book and
      // show the hotspots again themselves.
      HelpPageDown(w);
      break;
    case 3:
      HelpPageUp(w);
      break;
  }
}

void DecoyScreen(FrmMain& w, int Index) {
  switch (Index) {
    case 0:
      w.LeaveLoop = kTrue;
      break;
    case 1:
      w.SelectedDecoyKind = 0;
      break;
    case 2:
      w.SelectedDecoyKind = 32;
      break;
    case 3: {
      // The count is capped by the array size so the loop cannot run past it. It is read here,
      // before DecoyCount is zeroed below.
      int placed = std::min<int>(w.DecoyCount, static_cast<int>(w.Decoys.size()));
      for (int i = 0; i < placed; ++i) {
        w.Decoys[i].X = -32;
        w.Decoys[i].Y = -32;
      }
      w.DecoyCount = 0;
      w.lblDecoys.caption = "48";
      break;
    }
    default:
      return;
  }
  ShowHotspots(w, true);
}

void NewSeason(FrmMain& w, int Index) {
  if (Index == 0) {
    PlayCueFile(kClick);
    w.txtPlayerName.visible = false;
    MsgBox(w, "Season will Not be started...", MsgButtons::Ok, MsgIcon::None);
    LayOut(w, kScreenLaptop);
  } else if (Index == 1) {
    PlayCueFile(kClick);
    if (NameIsEmpty(w.txtPlayerName.text)) {
      MsgBox(w, "Please enter a name...", MsgButtons::Ok, MsgIcon::None);
      ShowNameBox(w);
      ShowHotspots(w, true);
      return;
    }
    // The same steps as the Enter branch of Form_KeyPress, so a change to how a season starts
    // belongs in both.
    BeginSeason(w);
    w.txtPlayerName.visible = false;
    LayOut(w, kScreenLaptop);
  }
}

void Citation(FrmMain& w, int Index) {
  if (Index == 0) LayOut(w, kScreenHome);
}

void Barbecue(FrmMain& w, int Index) {
  if (Index == 0) LayOut(w, kScreenHome);
}

void SeasonOver(FrmMain& w, int Index) {
  if (Index == 0) LayOut(w, kScreenHome);
  if (Index == 1) LayOut(w, kScreenNewSeason);
}

void DuckGuide(FrmMain& w, int Index) {
  if (Index == 0 || Index == 1) {
    PlayCueFile(kClick);
    LayOut(w, Index == 0 ? kScreenCab : kScreenLaptop);
  }
}

}  // namespace press

void PlayCueFile(const char* gamePath) {
  // Async returns at once, so the command goes on while the sound plays.
  SndPlaySound(gamePath, SoundMode::Async);
}

void ShowHotspots(FrmMain& w, bool visible) {
  for (Control& h : w.lblMainScreen) h.visible = visible;
}

void SetAmbientTimer(FrmMain& w, bool on) {
  // The timer starts a fresh interval each time it comes on.
  w.tmrAmbient.enabled = on;
}

std::string WebLinkAddress(int Index) {
  const char* address = "";
  switch (Index) {
    case 2:
      address = REEDWING_URL_ZIVOD;
      break;
    case 3:
      address = REEDWING_URL_DARERIDAZ;
      break;
    case 4:
      address = REEDWING_URL_PUBLISHER;
      break;
    case 5:
      address = REEDWING_URL_DEVELOPER;
      break;
    default:
      return std::string();
  }
  std::string a = address;
  // An address without a scheme is a page that came with the game.
  if (a.find("://") == std::string::npos && a.rfind("mailto:", 0) != 0)
    a = FileUrl(ResolvePath("\\" + a));
  return a;
}

// Hides the hotspots, runs the command of the current screen, then looks at the hotspots
// themselves rather than at whether a command was found. That also covers commands that return
// early, such as Booklet with an Index above 4.
void lblMainScreen_MouseDown(FrmMain& w, int Index, int Button, int Shift, float X, float Y) {
  // No second press can arrive while the command runs.
  ShowHotspots(w, false);
  if (const ScreenSpec* screen = FindScreen(w.ScreenState); screen && screen->press)
    screen->press(w, Index);
  // A press that found no command must not leave the screen without its
  // hotspots.
  if (std::none_of(w.lblMainScreen.begin(), w.lblMainScreen.end(),
                   [](const Control& h) { return h.visible; }))
    ShowHotspots(w, true);
}

void BeginSeason(FrmMain& w) {
  CreateNewSeason(w);
  JournalNewSeason(w);
}

}  // namespace rw
