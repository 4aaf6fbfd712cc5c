// SPDX-License-Identifier: GPL-3.0-or-later
// The music of the outings and the truck radio, played from the disc's
// audio tracks through the compact-disc device's command strings.
#include <string>

#include "audio/audio.h"
#include "platform/mci.h"
#include "platform/runtime.h"

namespace rw {
namespace {

// Sends one command with the window's return buffer; the buffer keeps its
// fixed length of 256 characters.
int Send(FrmMain& w, const std::string& command, std::string* returned = nullptr) {
  std::string text;
  int r = MciSendString(command, text);
  w.MciReturnBuffer = text.substr(0, 255);
  w.MciReturnBuffer.resize(256, ' ');
  if (returned) *returned = text.substr(0, 255);
  return r;
}

}  // namespace

void PlayCDAudio(FrmMain& w, Integer Track) {
  Send(w, "Open cdaudio");
  std::string device = "cdaudio";
  if (Send(w, "status cdaudio number of tracks") != 0) {
    // The first drive does not answer: try the second one.
    Send(w, "Stop cdaudio");
    Send(w, "Close cdaudio");
    Send(w, "Open cdaudio1");
    Send(w, "status cdaudio1 number of tracks");
    device = "cdaudio1";
  }
  const std::string position = "status " + device + " position track ";
  Send(w, position + std::to_string(Track), &w.CdPlayFrom);
  Send(w, position + std::to_string(static_cast<int>(Track) + 1), &w.CdPlayTo);
  Send(w, "Seek " + device + " to " + w.CdPlayTo);
  Send(w, "Play " + device + " from " + w.CdPlayFrom + " to " + w.CdPlayTo);
  w.MusicEndTime = Timer() + 900;
}

void StopCDAudio(FrmMain& w) {
  if (Send(w, "Stop cdaudio") == 0) {
    Send(w, "Close cdaudio");
    return;
  }
  if (Send(w, "Stop cdaudio1") == 0) Send(w, "Close cdaudio1");
}

void RestartMusicIfDue(FrmMain& w) {
  if (w.MusicEndTime < Timer()) {
    StopCDAudio(w);
    PlayCDAudio(w, static_cast<Integer>(w.Season.Weather + 2));
  }
}

}  // namespace rw
