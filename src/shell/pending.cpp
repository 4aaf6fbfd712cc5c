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

RW_PENDING std::string DumpState(const FrmMain&) { return "{}"; }

RW_PENDING void PlayCDAudio(FrmMain&, Integer) {}
RW_PENDING void StopCDAudio(FrmMain&) {}
RW_PENDING void RestartMusicIfDue(FrmMain&) {}
RW_PENDING void tmrAmbient_Timer(FrmMain&) {}

}  // namespace rw
