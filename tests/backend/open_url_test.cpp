// SPDX-License-Identifier: GPL-3.0-or-later
// A web address goes to the desktop's opener as one argument of its own:
// no shell ever reads it, whatever characters it holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/sdl/sdl_backend.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

TEST(OpenUrl, TheAddressIsOneArgumentAndNoShellRunsIt) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlBackend::Create(error);
  if (!backend) GTEST_SKIP() << "no offscreen display: " << error;

  const test::TempDir scratch("rw-open-url");
  const fs::path dir = scratch.Path();
  // A stand-in opener that writes down the arguments it was given.
  const fs::path opener = dir / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/args\"\n"
                           "printf '%s\\n' \"$#\" > \"$out.tmp\"\n"
                           "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
                           "mv \"$out.tmp\" \"$out\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  const std::string marker = (dir / "ran").string();
  const std::string address = "https://example.invalid/a b;touch " + marker + " && touch " +
                              marker + " `touch " + marker + "` $(touch " + marker +
                              ") | x > y 'q' \"r\" \\ *";
  backend->OpenUrl(address);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(dir / "args") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  setenv("PATH", oldPath.c_str(), 1);

  std::ifstream in(dir / "args");
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1\n[" + address + "]\n");
  EXPECT_FALSE(fs::exists(marker));
  backend.reset();
}

// The opener gets the standard three descriptors and nothing else of the
// game's, and once it has ended it is reaped while the game waits for input.
TEST(OpenUrl, TheOpenerGetsNoDescriptorOfOursAndIsReaped) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlBackend::Create(error);
  if (!backend) GTEST_SKIP() << "no offscreen display: " << error;

  const test::TempDir scratch("rw-open-fds");
  const fs::path dir = scratch.Path();
  // A file the game holds open without close-on-exec, as a log could be.
  const fs::path held = dir / "held-by-the-game";
  const int fd = ::open(held.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 3);
  // A stand-in opener that writes down what each of its descriptors is.
  const fs::path opener = dir / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\n"
                           "out=\"$(dirname \"$0\")/fds\"\n"
                           "{ echo $$; for f in /proc/$$/fd/*; do readlink \"$f\"; done; } "
                           "> \"$out.tmp\"\n"
                           "mv \"$out.tmp\" \"$out\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
  backend->OpenUrl("https://example.invalid/");
  setenv("PATH", oldPath.c_str(), 1);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  InputEvent ev;
  while (!fs::exists(dir / "fds") && std::chrono::steady_clock::now() < deadline) {
    while (backend->PollEvent(ev)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(dir / "fds");
  pid_t pid = 0;
  in >> pid;
  ASSERT_GT(pid, 0) << "the opener did not run";
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_NE(got.str().find("/"), std::string::npos) << "no descriptor listed";
  EXPECT_EQ(got.str().find(held.filename().string()), std::string::npos) << got.str();

  // Until the child is gone, ended or not (looked at, never reaped here).
  bool reaped = false;
  while (!reaped && std::chrono::steady_clock::now() < deadline) {
    while (backend->PollEvent(ev)) {
    }
    siginfo_t info{};
    reaped = waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
    if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(reaped) << "the opener was left unreaped";
  ::close(fd);
  backend.reset();
}

}  // namespace
}  // namespace rw
