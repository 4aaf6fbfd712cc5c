// SPDX-License-Identifier: GPL-3.0-or-later
#include "hunt/invariants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/log.h"
#include "platform/runtime.h"
#include "tables/guns.h"
#include "tables/view.h"

namespace rw {
namespace {

// snprintf cuts a long message to fit the buffer and still terminates it.
std::string Broken(const char* what, double value, const char* range) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%s = %g, outside %s", what, value, range);
  return buf;
}

}  // namespace

// The rules are tested in a fixed order and the first failure returns, so later breaks in the same
// frame go unreported. The view tests are written as a negated range so that a NaN position fails
// too.
std::string FindHuntInvariantBreak(const FrmMain& w, bool huntFlock) {
  // The view is a window onto the landscape.
  if (!(w.ViewX >= 0 && w.ViewX <= view::kMaxX))
    return Broken("ViewX", w.ViewX, ("0.." + std::to_string(view::kMaxX)).c_str());
  if (!(w.ViewY >= 0 && w.ViewY <= view::kMaxY))
    return Broken("ViewY", w.ViewY, ("0.." + std::to_string(view::kMaxY)).c_str());
  // The loop indexes the bag by duck slot, so there must be no more ducks than the 20 bag entries.
  for (size_t i = 0; i < w.Ducks.size(); ++i) {
    const Integer state = w.Ducks[i].State;
    if (state < kBirdFree || state > kBirdRetrieved)
      return Broken(("Ducks(" + std::to_string(i) + ").State").c_str(), state, "0..6");
    // A bird and its bag entry share one index: the entry holds a bird
    // exactly while the slot is a retrieved one.
    const bool bagged = w.GameBag[i].InBag != 0;
    if (bagged != (state == kBirdRetrieved))
      return "GameBag(" + std::to_string(i) + ").InBag = " + std::to_string(w.GameBag[i].InBag) +
             " but Ducks(" + std::to_string(i) + ").State = " + std::to_string(state);
  }
  if (w.DecoyCount < 0 || w.DecoyCount > 48) return Broken("DecoyCount", w.DecoyCount, "0..48");
  if (huntFlock && (w.FlockScale < 1 || w.FlockScale > 41))
    return Broken("FlockScale", w.FlockScale, "1..41");
  const guns::Gun* gun = guns::Find(w.Season.GunType);
  // A gun number outside the table is not a break in itself; the shell count is then held to the
  // largest capacity.
  const int capacity = gun ? gun->shells : guns::kMaxShells;
  if (w.ShellsInGun < 0 || w.ShellsInGun > capacity)
    return "ShellsInGun = " + std::to_string(w.ShellsInGun) + ", outside 0.." +
           std::to_string(capacity) + " for gun " + std::to_string(w.Season.GunType);
  return std::string();
}

bool HuntInvariantsEnabled() {
#ifndef NDEBUG
  return true;
#else
  // The variable is read once, at the first call, so changing it later has no effect. Unset, empty
  // and "0" all leave the checks off.
  static const bool enabled = [] {
    const char* v = std::getenv("REEDWING_CHECK_INVARIANTS");
    return v && *v && std::strcmp(v, "0") != 0;
  }();
  return enabled;
#endif
}

void CheckHuntInvariants(const FrmMain& w, bool huntFlock) {
  if (!HuntInvariantsEnabled()) return;
  const std::string broken = FindHuntInvariantBreak(w, huntFlock);
  if (broken.empty()) return;
  LogLine("invariant")
      .Str("broken", broken)
      .Int("location", w.Season.LocationType)
      .Int("screen", w.ScreenState);
  std::fprintf(stderr, "reedwing: hunt invariant broken at game time %.3f: %s\n", Clock(),
               broken.c_str());
  // abort does not promise to flush open streams, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

}  // namespace rw
