// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_pad.h"

#include <cstdlib>

namespace rw {
namespace {

// Gives -1 for a button with no pad code, such as a stick click, and Translate then drops the
// event.
int ButtonOf(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return kPadA;
    case SDL_CONTROLLER_BUTTON_B:
      return kPadB;
    case SDL_CONTROLLER_BUTTON_X:
      return kPadX;
    case SDL_CONTROLLER_BUTTON_Y:
      return kPadY;
    case SDL_CONTROLLER_BUTTON_BACK:
      return kPadBack;
    case SDL_CONTROLLER_BUTTON_START:
      return kPadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return kPadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return kPadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return kPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return kPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return kPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return kPadRight;
    default:
      return -1;
  }
}

// A trigger counts as pressed past half way and as let go under a third.
constexpr int kTriggerOn = 16384, kTriggerOff = 10923;

}  // namespace

// The result is kept so that the destructor quits the subsystem only if this call started it; SDL
// counts starts and quits.
SdlPads::SdlPads() {
  ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlPads::~SdlPads() {
  // Pads are closed while the subsystem that owns their handles is still up.
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlPads::Translate(const SDL_Event& e, InputEvent& ev) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // On an added event `which` is a device index, good only for opening; on a removed event it
      // is the instance id, so the map is keyed by that id.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // SDL counts opens of one pad, so closing here drops just the extra reference and the
        // handle in open_ stays valid.
        if (open_.count(id))
          SDL_GameControllerClose(pad);
        else
          open_[id] = pad;
      }
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = open_.find(e.cdevice.which); it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int code = ButtonOf(e.cbutton.button);
      if (code < 0) return false;
      ev.kind = InputEvent::Kind::PadButton;
      ev.key = code;
      ev.button = e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int v = e.caxis.value;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
          e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int t = e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        // The threshold depends on the current state, so a trigger resting near one value does not
        // flicker: at 12000 a pressed trigger stays down (above 10923), while a released one stays
        // up (below 16384).
        const bool down = triggerDown_[t] ? v > kTriggerOff : v >= kTriggerOn;
        if (down == triggerDown_[t]) return false;
        triggerDown_[t] = down;
        ev.kind = InputEvent::Kind::PadButton;
        ev.key = t == 0 ? kPadLeftTrigger : kPadRightTrigger;
        ev.button = down ? 1 : 0;
        return true;
      }
      // Of the sticks only the left one passes. Its axis is scaled to thousandths, so 16384 gives
      // 500 and -32768 gives -1000.
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
      (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_) =
          std::max(-1000, v * 1000 / 32767);
      ev.kind = InputEvent::Kind::PadStick;
      // SDL reports one axis at a time, so the other is sent again from its last stored value.
      ev.x = stickX_;
      ev.y = stickY_;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace rw
