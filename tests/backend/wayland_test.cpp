// SPDX-License-Identifier: GPL-3.0-or-later
// The game on a Wayland desktop: weston on a virtual X screen (its headless
// backend offers no seat, and SDL's Wayland driver needs one for the mouse),
// the game through SDL's Wayland driver. It starts, shows its splash as the
// headless run draws it, and a click on "Exit" on the home screen ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/image_io.h"
#include "support/scratch_game.h"
#include "support/season_writer.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool Installed(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

// Starts a program with exactly this environment; output to log.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log, const std::string& dir, int keepFd = -1) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool WaitFor(const std::function<bool()>& done, int seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The exit code once the program has ended (-1 if a signal ended it, -2 if
// it is still running after the time given).
int Finish(pid_t pid, int seconds) {
  int status = 0;
  if (!WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds)) return -2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (Finish(pid, 5) == -2) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

class WaylandDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"weston", "Xvfb", "xdotool", "weston-screenshooter"})
      if (!Installed(p)) GTEST_SKIP() << p << " is not installed";
    runtime_ = dir_ / "runtime";
    fs::create_directories(runtime_);
    fs::permissions(runtime_, fs::perms::owner_all);
    // The X screen tells its number once it is up.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    xvfb_ = Spawn({"Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"},
                  {"PATH=/usr/bin:/bin"}, dir_ / "xvfb.txt", dir_.Path(), fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    ASSERT_GT(xvfb_, 0);
    ASSERT_FALSE(number.empty()) << dir_.Read("xvfb.txt");
    display_ = ":" + number;
    weston_ = Spawn(
        {"weston", "--backend=x11-backend.so", "--use-pixman", "--shell=kiosk-shell.so", "--debug",
         "--no-config", "--socket=reedwing-test", "--idle-time=0", "--width=1920", "--height=1080"},
        {"PATH=/usr/bin:/bin", "DISPLAY=" + display_, "XDG_RUNTIME_DIR=" + runtime_},
        dir_ / "weston.txt", dir_.Path());
    ASSERT_GT(weston_, 0);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(fs::path(runtime_) / "reedwing-test"); }, 30))
        << dir_.Read("weston.txt");
  }
  void TearDown() override {
    Stop(game_);
    Stop(weston_);
    Stop(xvfb_);
  }

  // A game folder of its own, the built media linked in.
  std::string MakeGameDir() {
    const fs::path game = fs::path(dir_.Path()) / "game";
    test::LinkBuiltGame(game);
    return game.string();
  }

  // The season on 10 October (each start moves it on a day).
  void WriteSeason(const std::string& game) {
    support::WriteSeason(fs::path(game) / "season.dat", {.day = 10, .gun = 2});
  }

  int Xdotool(const std::string& args) {
    return std::system(("DISPLAY=" + display_ + " xdotool " + args).c_str());
  }

  test::TempDir dir_;
  std::string runtime_, display_;
  pid_t xvfb_ = -1, weston_ = -1, game_ = -1;
};

TEST_F(WaylandDesktop, StartsShowsItsPicturesAndExitsOnAClick) {
  const std::string game = MakeGameDir();
  WriteSeason(game);
  // The picture as made, centred on the 1920 x 1080 screen.
  dir_.Write("config/rwg.ini", "[Settings]\r\nScale=1\r\n");
  // The splash's two pictures as the headless run draws them (the home
  // screen's weather follows the clock, which differs between the runs).
  dir_.Write("script.txt", "wait 2\nshot logo1.png\nwait 2\nshot logo2.png\n");
  ASSERT_EQ(std::system((std::string(REEDWING_PROGRAM) + " --headless --script '" +
                         (dir_ / "script.txt") + "' --game-dir '" + game + "' --config-dir '" +
                         (dir_ / "config") + "' > /dev/null 2>&1")
                            .c_str()),
            0);
  Surface logos[2];
  ASSERT_TRUE(LoadImageFile(dir_ / "logo1.png", logos[0]));
  ASSERT_TRUE(LoadImageFile(dir_ / "logo2.png", logos[1]));
  WriteSeason(game);
  const std::string log = dir_ / "log.jsonl";
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + dir_.Path(),
                                  "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=reedwing-test",
                                  "SDL_VIDEODRIVER=wayland", "SDL_AUDIODRIVER=dummy",
                                  "XDG_CONFIG_DIRS=" + (dir_ / "xdg"),
                                  // The sanitizer build: the window's decorations (libdecor), the
                                  // Wayland client library and the GL driver the renderer loads
                                  // leave their allocations to the process end; the game's own
                                  // leaks are looked for on the other displays.
                                  "LSAN_OPTIONS=detect_leaks=0"};
  if (const char* asan = std::getenv("ASAN_OPTIONS"))
    env.push_back(std::string("ASAN_OPTIONS=") + asan);
  game_ =
      Spawn({REEDWING_PROGRAM, "--game-dir", game, "--config-dir", dir_ / "config", "--log", log},
            env, dir_ / "game.txt", dir_.Path());
  ASSERT_GT(game_, 0);
  // The pointer out of the picture, then the desktop's own screenshots
  // while the splash stands (four and a half seconds).
  ASSERT_EQ(Xdotool("mousemove 5 5"), 0);
  ASSERT_TRUE(
      WaitFor([&] { return dir_.Read("log.jsonl").find("logo1.bmp") != std::string::npos; }, 60))
      << dir_.Read("game.txt") << dir_.Read("log.jsonl");
  Surface desktop;
  long differ = -1;
  for (int attempt = 0; attempt < 12 && differ != 0; ++attempt) {
    const fs::path shots = fs::path(dir_.Path()) / ("shots" + std::to_string(attempt));
    fs::create_directories(shots);
    pid_t shooter = Spawn(
        {"weston-screenshooter"},
        {"PATH=/usr/bin:/bin", "XDG_RUNTIME_DIR=" + runtime_, "WAYLAND_DISPLAY=reedwing-test"},
        dir_ / "shooter.txt", shots.string());
    ASSERT_EQ(Finish(shooter, 30), 0) << dir_.Read("shooter.txt");
    std::string shotPath;
    for (const auto& e : fs::directory_iterator(shots)) shotPath = e.path().string();
    ASSERT_TRUE(LoadImageFile(shotPath, desktop)) << shotPath;
    ASSERT_EQ(desktop.Width(), 1920);
    ASSERT_EQ(desktop.Height(), 1080);
    // Either picture, pixel for pixel, centred on the desktop.
    for (const Surface& logo : logos) {
      long d = 0;
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) d += desktop.Row(300 + y)[640 + x] != logo.Row(y)[x];
      if (differ < 0 || d < differ) differ = d;
    }
    if (differ != 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  if (differ != 0) {
    // What the desktop showed last, for a look (REEDWING_KEEP=1 keeps it).
    const std::string seen = dir_ / "seen.png";
    SavePngFile(seen, desktop);
    ADD_FAILURE() << differ << " pixels unlike the headless splash; the desktop: " << seen;
  }
  EXPECT_EQ(desktop.Row(100)[100], 0u) << "not black around the picture";

  // "Exit Reedwing" on the home screen, clicked on the desktop once the
  // season is read (the splash is over).
  ASSERT_TRUE(
      WaitFor([&] { return dir_.Read("log.jsonl").find("season.dat") != std::string::npos; }, 60))
      << dir_.Read("game.txt") << dir_.Read("log.jsonl");
  // The home screen is revealed pass by pass and a press during the reveal
  // is dropped, which takes longer on a slow or sanitized build: click until
  // the game ends, a few seconds apart.
  int code = -2;
  for (int attempt = 0; attempt < 15 && code == -2; ++attempt) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    ASSERT_EQ(Xdotool("mousemove " + std::to_string(640 + 27) + " " + std::to_string(300 + 282) +
                      " click 1"),
              0);
    code = Finish(game_, 2);
  }
  if (code != -2) game_ = -1;
  EXPECT_EQ(code, 0) << dir_.Read("game.txt");
  EXPECT_NE(dir_.Read("log.jsonl").find("\"event\":\"end\",\"code\":0}"), std::string::npos)
      << dir_.Read("log.jsonl");
}

}  // namespace
}  // namespace rw
