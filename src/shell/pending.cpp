// Stand-ins for procedures whose subsystem has not landed yet, so the game
// links at every step of its building. Each is a weak symbol: the real
// definition replaces it. Remove an entry once its subsystem is in.
#include "audio/audio.h"
#include "frontend/frontend.h"
#include "hunt/hunt.h"
#include "rules/rules.h"
#include "season/season.h"
#include "shooting/shooting.h"
#include "shell/state_dump.h"

#define RW_PENDING __attribute__((weak))

namespace rw {

RW_PENDING void GoHunting(FrmMain&) {}
RW_PENDING void InitLocation(FrmMain&) {}
RW_PENDING void InitDucks(FrmMain&) {}
RW_PENDING void ScaleDuckArt(FrmMain&, Integer) {}
RW_PENDING void DrawDucksOther(FrmMain&) {}

RW_PENDING void picPlay_MouseMove(FrmMain&, int, int, float, float) {}
RW_PENDING void picPlay_MouseDown(FrmMain&, int, int, float, float) {}
RW_PENDING void Form_KeyDown(FrmMain&, int, int) {}
RW_PENDING void lblHuntingScreen_MouseDown(FrmMain&, int, int, int, float, float) {}

RW_PENDING std::string DumpState(const FrmMain&) { return "{}"; }

RW_PENDING void PlayCDAudio(FrmMain&, Integer) {}
RW_PENDING void StopCDAudio(FrmMain&) {}
RW_PENDING void RestartMusicIfDue(FrmMain&) {}
RW_PENDING void tmrAmbient_Timer(FrmMain&) {}

}  // namespace rw
