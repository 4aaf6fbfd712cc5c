// SPDX-License-Identifier: GPL-3.0-or-later
#include "shooting/commands.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "hunt/frame_steps.h"
#include "journal/outing.h"
#include "platform/runtime.h"
#include "shooting/aiming.h"
#include "shooting/shooting.h"
#include "tables/guns.h"

namespace rw {
namespace {

void ShowRounds(FrmMain& w) {
  w.lblRounds.caption = std::to_string(w.ShellsInGun);
}

bool AnyBirdDown(const FrmMain& w) {
  for (const DuckRecord& d : w.Ducks)
    if (d.State == kBirdDown) return true;
  return false;
}

void LogCall(const FrmMain& w, int call, bool overCalled) {
  LogLine("call")
      .Int("call", call)
      .Bool("overCalled", overCalled)
      .Int("direction", w.FlockDirection)
      .Int("scale", w.FlockScale);
}

}  // namespace

// Serves both ways out on the panel, to the blind map and to the home screen; they differ only in
// nextScreen. LeaveLoop is the same flag Escape sets.
void CommandLeaveBlind(FrmMain& w, Integer nextScreen) {
  w.SlingShown = kFalse;
  // The spread is taken up; it is not kept for the next visit.
  const int last = std::min<int>(w.DecoyCount, static_cast<int>(w.Decoys.size()) - 1);
  // The bound is inclusive: a DecoyCount of 3 clears slots 0 to 3. Capping it at size minus one
  // keeps a full count inside the array.
  for (int i = 0; i <= last; ++i) {
    w.Decoys[i].X = -32;
    w.Decoys[i].Y = -32;
  }
  w.DecoyCount = 0;
  PlayCueNamed("if");
  w.LeaveLoop = kTrue;
  w.ScreenState = nextScreen;
  LogLine("leave_blind").Int("screen", nextScreen);
}

// Works only with the gun lowered; a raised gun just gets its label rewritten. A bird still lying
// down refuses the reload, and a gun number that is not in the table leaves the shells as they
// were.
void CommandReload(FrmMain& w) {
  if (!w.GunLowered) {
    ShowRounds(w);
    return;
  }
  if (AnyBirdDown(w)) {
    w.ReloadRefusedUntil = Timer() + 5;
    LogLine("reload_refused");
    return;
  }
  if (const guns::Gun* gun = guns::Find(w.Season.GunType)) {
    PlayCueNamed(gun->reloadCue);
    // The count is full at once, but picPlay_MouseDown ignores presses while ReloadUntil is
    // nonzero, so these shells cannot be fired during the reload.
    w.ShellsInGun = static_cast<Integer>(gun->shells);
    w.ReloadUntil = Timer() + gun->reloadSeconds;
    // The over-and-under is broken open: both spent shells fly out.
    if (gun->ejection == guns::Ejection::kBrokenOpen) w.ShellFrame = 6;
    LogLine("reload").Int("gun", gun->index).Int("shells", w.ShellsInGun);
  }
  ShowRounds(w);
}

// Unlike CommandLeaveBlind, this keeps DecoyCount and the decoy positions. Pass shooting has no
// decoy screen to go to.
void CommandDecoys(FrmMain& w) {
  if (w.Season.LocationType == kLocationPass) return;
  PlayCueNamed("if");
  w.ScreenState = kScreenDecoys;
  w.LeaveLoop = kTrue;
  LogLine("leave_blind").Int("screen", kScreenDecoys);
}

void CommandRetrieve(FrmMain& w) {
  if (w.RetrieveStart != 0) {
    LogLine("click_ignored").Str("reason", "retriever_out");
    return;
  }
  // No slot is chosen here, hence the -1 in the log. While this flag is set, PickDownedBird does
  // not pick a bird by aim.
  w.RetrieveFirstDowned = kTrue;
  StartRetriever(w);
  LogLine("retriever_sent").Int("slot", -1);
}

void CommandGameSling(FrmMain& w) {
  // While the sling shows, mouse moves drive its own cursor instead of the aim, and the right
  // button cannot raise the gun.
  w.SlingShown = w.SlingShown ? kFalse : kTrue;
  if (w.DogPose == 5) w.DogPose = 1;
  LogLine("game_sling").Bool("shown", w.SlingShown != 0);
}

void BlowCall(FrmMain& w, int call) {
  PlayCueNamed("c" + std::to_string(call));
  const Single now = Timer();
  // Calls 1 to 3 each set a new NextCallTime, even when over-called or ignored, so hurried calling
  // keeps pushing the wait on. If a call at 100 s draws 0.6 in case 1, the next is over-called up
  // to 103 s.
  const bool overCalled = now <= w.NextCallTime;
  switch (call) {
    case 1:
      if (overCalled) {
        w.FlockDirection = -1;
        w.FlockDirectionUntil = now + Rnd() * 5;
      } else if (w.FlockDirection == -1) {
        // A leaving flock does not listen.
      } else if (w.FlockScale >= 14) {
        // Too much call for a flock already close: it flares off.
        w.FlockDirection = -1;
        w.FlockStepTime = now + Rnd();
        w.FlockDirectionUntil = now + Rnd() * 9;
      } else {
        // The flock turns in for 3 to 8 seconds, with its first step due within one second.
        w.FlockDirection = 1;
        w.FlockStepTime = now + Rnd();
        w.FlockDirectionUntil = now + Rnd() * 5 + 3;
      }
      w.NextCallTime = now + Rnd() * 5;
      break;
    case 2:
      if (overCalled) {
        w.FlockDirection = -1;
        w.FlockDirectionUntil = now + Rnd() * 2 + 2;
      } else {
        // The chance of being heard is the spread's attraction in percent.
        const int draw = Floor(Rnd() * 100) + 1;
        // An attraction of 60 passes for draws 1 to 60, so 60 times in 100; zero never passes. A
        // flock below scale 13 does not react at all.
        if (w.FlockScale >= 13 && w.DecoyAttraction >= draw) {
          const Integer a = w.DecoyAttraction;
          if (a >= 75) {
            w.FlockDirection = 1;
            // Stronger spreads wait longer for the first step: 75 gives no delay, 95 gives 2
            // seconds.
            w.FlockStepTime = now + (a - 75) / 10.0f;
            w.FlockDirectionUntil = now + Floor(Rnd() * 7) + 2;
          } else if (a < 50) {
            // A weak spread that is heard drives the flock away. FlockDirectionUntil keeps its
            // earlier value here.
            w.FlockDirection = -1;
            w.FlockStepTime = now + Rnd() * 5;
          } else if (Floor(Rnd() * 75) >= w.FlockScale) {
            // For attraction 50 to 74 a second draw, 0 to 74, must reach the flock's scale, so a
            // larger scale answers less often: scale 15 succeeds in 60 of 75 draws.
            w.FlockDirection = 1;
            w.FlockStepTime = now + (a - 50) / 10.0f;
            w.FlockDirectionUntil = now + Floor(Rnd() * 7) + 2;
          }
        }
      }
      w.NextCallTime = now + Rnd() * 5 + 5;
      break;
    case 3:
      if (overCalled) {
        w.FlockDirection = -1;
      } else if (w.DecoyAttraction >= 75) {
        w.FlockDirection = 1;
        w.FlockStepTime = now + Rnd() * 5;
        w.FlockDirectionUntil = now + Rnd() * 7 + 2;
      }
      w.NextCallTime = now + Floor(Rnd() * 5) + 5;
      break;
    case 4:
      // The comeback call stops a leaving flock; it never over-calls.
      if (w.FlockDirection == -1) w.FlockDirection = 0;
      break;
    default:
      // An unknown number reaches neither the log nor the journal.
      return;
  }
  // overCalled is worked out before the switch for call 4 too, so it is masked here.
  LogCall(w, call, overCalled && call != 4);
  JournalCall(call);
}

void lblHuntingScreen_MouseDown(FrmMain& w, int Index, int Button, int Shift, float X, float Y) {
  switch (Index) {
    case 0:
      CommandLeaveBlind(w, kScreenBlindMap);
      break;
    case 1:
      CommandLeaveBlind(w, kScreenHome);
      break;
    case 2:
      CommandReload(w);
      break;
    case 3:
      CommandDecoys(w);
      break;
    case 4:
      CommandRetrieve(w);
      break;
    case 5:
      CommandGameSling(w);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      // Hotspots 6 to 9 become calls 1 to 4; index 7 blows call 2.
      BlowCall(w, Index - 5);
      break;
    default:
      break;
  }
}

}  // namespace rw
