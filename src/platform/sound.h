// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one-voice wave call: a cue by its game path and one of the
// three ways the game plays cues.
#pragma once

#include <string>

namespace rw {

enum class SoundMode {
  Async,    // returns at once; cuts off whatever cue is playing
  Sync,     // returns when the cue has finished
  Ambient,  // returns at once; skipped while another cue plays, and a
            // missing file plays nothing
};

// gamePath as the game spells it, under the program's folder
// ("\audio\if.wav"). In the first two modes a missing, empty or damaged
// file plays the default sound instead (what is damaged: CueWave in
// media_info.h). Every call is logged, as "silent" when no sound device
// heard it.
void SndPlaySound(const std::string& gamePath, SoundMode mode);

}  // namespace rw
