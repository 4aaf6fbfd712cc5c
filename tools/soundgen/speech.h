// SPDX-License-Identifier: GPL-3.0-or-later
// Spoken cues: the hunter's voice, made with the espeak-ng program at build
// time and then placed in a little room.
#pragma once

#include <string>

#include "dsp.h"

namespace sg {

struct Voice {
  std::string name = "en-us+m3";
  int speed = 165;  // words per minute
  int pitch = 38;   // 0..99
  int amplitude = 120;
};

// Speaks text at kRate, dry. Empty when espeak-ng is not there or fails.
Buffer Speak(const std::string& text, const Voice& voice);

// The voice as heard in the blind: a little warmth, a touch of room.
Buffer VoiceInBlind(const Buffer& dry, uint64_t seed);

}  // namespace sg
