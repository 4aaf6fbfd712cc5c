// SPDX-License-Identifier: GPL-3.0-or-later
// Every wave cue of the game: its file name, how it is made, how loud it
// sits against the others and its caption (audio/captions.txt, shown when
// the player turns captions on).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace sg {

struct CueSpec {
  std::string name;              // file name without ".wav"
  std::function<Buffer()> make;  // mono at kRate
  float rmsDb;                   // loudness of the active part
  std::string caption;           // what a player who cannot hear it reads
};

std::vector<CueSpec> AllCues();

// The makers, by family.
Buffer Shot(int gun);
Buffer EmptyClick(int gun);
Buffer Reload(int gun);
Buffer DuckCall(int call);
Buffer AmbientDucks(int n);
Buffer AmbientBird(int n);
Buffer DogSplash();
Buffer DogStubble();
Buffer DogReturn(int n);
Buffer SpokenCue(const std::string& text, uint64_t seed);
Buffer UiClick();
Buffer TruckSound(int n);  // if2..if7
Buffer Sizzle();
Buffer DefaultChime();

}  // namespace sg
