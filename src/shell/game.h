// SPDX-License-Identifier: GPL-3.0-or-later
// Running the game on a backend: what main() hands over to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace rw {

struct GameOptions {
  std::string gameDir;    // the program's folder: art, audio, texts, season.dat
  std::string configDir;  // where rwg.ini lives; empty = the per-user default
  std::optional<uint32_t> seed;
};

// Creates the window, runs start-up and then the main loop until the window
// closes. Returns the program's exit code.
int RunGame(Backend& backend, const GameOptions& options);

}  // namespace rw
