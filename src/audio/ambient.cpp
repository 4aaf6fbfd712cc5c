// SPDX-License-Identifier: GPL-3.0-or-later
// The ambient timer of the menu screens: now and then a songbird, never
// over another sound.
#include <string>

#include "audio/audio.h"
#include "platform/runtime.h"
#include "platform/sound.h"

namespace rw {

void tmrAmbient_Timer(FrmMain& w) {
  // Three ticks in ten stay quiet.
  if (Floor(Rnd() * 10) >= 7) return;
  SndPlaySound("\\audio\\ambbird" + std::to_string(Floor(Rnd() * 3) + 1) + ".wav",
               SoundMode::Ambient);
}

}  // namespace rw
