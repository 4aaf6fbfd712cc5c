// SPDX-License-Identifier: GPL-3.0-or-later
// Closing from outside: SIGTERM, SIGINT and SIGHUP (the session ending,
// Ctrl+C, a closed terminal) close the game as the window's close button
// does. The handler only notes the signal; the backends answer it at their
// waits and input polls, where the game may run.
#pragma once

namespace rw {

// Catches the three signals from now on (once is enough).
void CatchStopSignals();
// The game's close, run with the signal's number; it is not expected to
// return. Without one, the backend ends the program itself.
void SetStopHandler(void (*handler)(int signal));
// The signal to answer now and forgets it; 0 when none came. A signal that
// comes while the close already runs is not handed out again.
int TakeStopSignal();
// Runs the game's close for a signal taken; false when there is none.
bool RunStopHandler(int signal);
// "SIGTERM", "SIGINT", "SIGHUP" (or "signal N").
const char* StopSignalName(int signal);

}  // namespace rw
