// SPDX-License-Identifier: GPL-3.0-or-later
// The game linked with nothing but a fake backend: no SDL library is on
// this program's link line, so a game or platform-core file that calls SDL
// fails the build here. Run, it starts the game in an empty folder and
// closes the window at once.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "shell/game.h"
#include "support/fake_backend.h"

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("reedwing-seam-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  rw::test::FakeBackend backend;
  backend.quitWhenIdle = true;
  rw::GameOptions options;
  options.gameDir = folder.string();
  options.configDir = folder.string();
  options.seed = 1;
  const int code = rw::RunGame(backend, options);
  std::filesystem::remove_all(folder);
  std::printf("the game ran on the fake backend alone and ended with %d\n", code);
  return code;
}
