// SPDX-License-Identifier: GPL-3.0-or-later
// The game linked with nothing but a fake backend: no SDL library is on
// this program's link line, so a game or platform-core file that calls SDL
// fails the build here. Run, it starts the game in an empty folder and
// closes the window at once.
#include <cstdio>

#include "shell/game.h"
#include "support/fake_backend.h"
#include "support/temp_dir.h"

int main() {
  const rw::test::TempDir folder("reedwing-seam");
  rw::test::FakeBackend backend;
  backend.quitWhenIdle = true;
  rw::GameOptions options;
  options.gameDir = folder.Path();
  options.configDir = folder.Path();
  options.seed = 1;
  const int code = rw::RunGame(backend, options);
  std::printf("the game ran on the fake backend alone and ended with %d\n", code);
  return code;
}
