// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stop_signal.h"

#include <signal.h>

#include <cstdio>
#include <initializer_list>

namespace rw {
namespace {

// Holds only the latest signal: a second one arriving before TakeStopSignal replaces the first.
volatile sig_atomic_t g_pending = 0;
bool g_closing = false;
void (*g_handler)(int) = nullptr;

void OnStopSignal(int sig) {
  g_pending = sig;
}

}  // namespace

void CatchStopSignals() {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction sa {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a sleep or a wait ends early and the signal is seen.
    sa.sa_flags = 0;
    sigaction(sig, &sa, nullptr);
  }
}

void SetStopHandler(void (*handler)(int signal)) {
  g_handler = handler;
}

// Taking a signal clears it, so each is reported once; after closing has begun the answer stays 0.
int TakeStopSignal() {
  if (g_closing) return 0;
  int sig = g_pending;
  if (sig) g_pending = 0;
  return sig;
}

bool RunStopHandler(int signal) {
  if (!signal || !g_handler) return false;
  // Set before the call, so a handler that polls TakeStopSignal while it shuts down gets 0 and
  // does not start again.
  g_closing = true;
  g_handler(signal);
  return true;
}

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default: {
      // Static so the pointer outlives the call; the next unlisted signal overwrites the text.
      static char name[24];
      std::snprintf(name, sizeof name, "signal %d", signal);
      return name;
    }
  }
}

}  // namespace rw
