// SPDX-License-Identifier: GPL-3.0-or-later
// Gamepads through SDL's game-controller layer, plugged in and out while
// the game runs: their buttons, triggers and left stick as the backend's
// pad events.
#pragma once

#include <SDL.h>

#include <map>

#include "platform/backend.h"

namespace rw {

class SdlPads {
 public:
  SdlPads();
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  // True when e was a pad's and gives ev (false for a pad event that gives
  // nothing, such as a plug or a trigger still on the same side).
  bool Translate(const SDL_Event& e, InputEvent& ev);
  int Open() const { return static_cast<int>(open_.size()); }

 private:
  bool ready_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  bool triggerDown_[2] = {false, false};
  int stickX_ = 0, stickY_ = 0;
};

}  // namespace rw
