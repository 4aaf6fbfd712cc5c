// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sound.h"

#include <sys/stat.h>

#include "engine/log.h"
#include "platform/paths.h"
#include "platform/runtime.h"

namespace rw {
namespace {

const char* ModeName(SoundMode mode) {
  switch (mode) {
    case SoundMode::Async:
      return "async";
    case SoundMode::Sync:
      return "sync";
    case SoundMode::Ambient:
      return "ambient";
  }
  return "async";
}

void Log(const std::string& gamePath, SoundMode mode, const char* result) {
  LogLine("sound").Str("path", gamePath).Str("mode", ModeName(mode)).Str("result", result);
}

// The default sound has no length the game knows of; a synchronous call
// waits while the voice is busy, with a bound so a stuck device cannot
// hold the game.
void WaitForVoice(Backend& host) {
  const double limit = host.Now() + 5.0;
  while (host.WavePlaying() && host.Now() < limit) host.SleepUntil(host.Now() + kTick);
}

}  // namespace

void SndPlaySound(const std::string& gamePath, SoundMode mode) {
  if (!HasBackend()) return;
  Backend& host = Host();
  if (mode == SoundMode::Ambient && host.WavePlaying()) {
    Log(gamePath, mode, "skipped");
    return;
  }
  const std::string hostPath = GamePath(gamePath);
  double length = 0;
  const double start = host.Now();
  const bool regular = !hostPath.empty() && FileExists(hostPath);
  // A FIFO, folder or device under a cue's name is never opened; the log
  // names it (a missing file has only the cue's own line).
  struct stat st;
  if (!regular && !hostPath.empty() && ::stat(hostPath.c_str(), &st) == 0)
    LogLine("file").Str("op", "refused").Str("path", hostPath).Str("error", "not a regular file");
  if (regular && host.StartWave(hostPath, length)) {
    Log(gamePath, mode, host.SoundAudible() ? "played" : "silent");
    // Processing nothing meanwhile, as the old call did: the game stands
    // still for the cue's length.
    if (mode == SoundMode::Sync && length > 0) host.SleepUntil(start + length);
    return;
  }
  if (mode == SoundMode::Ambient) {
    Log(gamePath, mode, "silent");
    return;
  }
  host.PlayDefaultSound();
  Log(gamePath, mode, host.SoundAudible() ? "default" : "silent");
  if (mode == SoundMode::Sync) WaitForVoice(host);
}

}  // namespace rw
