// SPDX-License-Identifier: GPL-3.0-or-later
// The program: reads the command line, chooses the backend (the one place
// that does), opens the log and hands over to the game.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comfort/comfort.h"
#include "engine/log.h"
#include "journal/command.h"
#include "journal/outing.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/sdl/compose_cache.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/stop_signal.h"
#include "shell/game.h"

namespace {

const char kUsage[] =
    "Usage:\n"
    "  reedwing [--game-dir DIR] [--config-dir DIR] [--log FILE]\n"
    "  reedwing --headless --script FILE [--game-dir DIR] [--config-dir DIR]\n"
    "           [--seed N] [--clock HH:MM:SS] [--dpi N] [--log FILE]\n"
    "           [--desktop WxH] [--refuse-display-mode]\n"
    "  reedwing --journal [--season N] [--html FILE] [--game-dir DIR]\n"
    "  reedwing --help | --version\n"
    "\n"
    "  --game-dir DIR       the game's folder (art, audio, texts, season.dat)\n"
    "  --config-dir DIR     where rwg.ini is kept (default ~/.config/reedwing)\n"
    "  --log FILE           write the event log (JSON lines) to FILE\n"
    "  --headless           run without a display or sound device, from a script\n"
    "  --script FILE        the script of a headless run (see docs/headless.md)\n"
    "  --seed N             fix the random numbers\n"
    "  --clock HH:MM:SS     the time of day a headless run starts at (12:00:00)\n"
    "  --dpi N              the headless display's dots per inch (96)\n"
    "  --desktop WxH        the headless desktop's size (1920x1080)\n"
    "  --refuse-display-mode  the headless display refuses to change its mode\n"
    "  --journal            print the season's hunting journal and exit\n"
    "  --season N           with --journal: the Nth season of the journal (1 = first)\n"
    "  --html FILE          with --journal: write it as a page to FILE instead\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n";

struct Args {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool journal = false;
  int season = 0;  // 0: the latest
  std::string html;
  std::string script, gameDir, configDir, log;
  std::optional<uint32_t> seed;
  rw::HeadlessOptions headlessOptions;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "reedwing: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

bool ParseNumber(const std::string& s, long long min, long long max, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

Args Parse(int argc, char** argv) {
  Args a;
  std::vector<std::string> words(argv + 1, argv + argc);
  for (size_t i = 0; i < words.size(); ++i) {
    std::string flag = words[i];
    std::string value;
    bool inlineValue = false;
    if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag.resize(eq);
      inlineValue = true;
    }
    auto take = [&]() -> std::string {
      if (inlineValue) return value;
      if (i + 1 >= words.size()) Fail(flag + " needs a value");
      return words[++i];
    };
    long long n = 0;
    if (flag == "--help" || flag == "-h") {
      a.help = true;
    } else if (flag == "--version") {
      a.version = true;
    } else if (flag == "--journal") {
      a.journal = true;
    } else if (flag == "--season") {
      if (!ParseNumber(take(), 1, 100000, n)) Fail("--season needs a number from 1");
      a.season = static_cast<int>(n);
    } else if (flag == "--html") {
      a.html = take();
    } else if (flag == "--headless") {
      a.headless = true;
    } else if (flag == "--refuse-display-mode") {
      a.headlessOptions.refuseDisplayMode = true;
    } else if (flag == "--script") {
      a.script = take();
    } else if (flag == "--game-dir") {
      a.gameDir = take();
    } else if (flag == "--config-dir") {
      a.configDir = take();
    } else if (flag == "--log") {
      a.log = take();
    } else if (flag == "--seed") {
      if (!ParseNumber(take(), 0, 0xFFFFFFFFll, n))
        Fail("--seed needs a number from 0 to 4294967295");
      a.seed = static_cast<uint32_t>(n);
    } else if (flag == "--dpi") {
      if (!ParseNumber(take(), 1, 10000, n)) Fail("--dpi needs a number from 1 to 10000");
      a.headlessOptions.dpi = static_cast<int>(n);
    } else if (flag == "--clock") {
      std::string v = take();
      auto t = rw::ParseClockTime(v);
      if (!t) Fail("--clock needs a time of day HH:MM:SS, not " + v);
      a.headlessOptions.clockStart = *t;
    } else if (flag == "--desktop") {
      std::string v = take();
      size_t x = v.find('x');
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), 1, 100000, w) ||
          !ParseNumber(v.substr(x + 1), 1, 100000, h))
        Fail("--desktop needs a size WxH, not " + v);
      a.headlessOptions.desktopWidth = static_cast<int>(w);
      a.headlessOptions.desktopHeight = static_cast<int>(h);
    } else {
      Fail("unknown option " + words[i]);
    }
  }
  if (a.help || a.version) return a;  // answered before anything else is checked
  if (!a.journal && (a.season != 0 || !a.html.empty()))
    Fail("--season and --html only go with --journal");
  if (a.journal && a.headless) Fail("--journal does not go with --headless");
  if (a.headless && a.script.empty()) Fail("--headless needs --script FILE");
  if (!a.headless && !a.script.empty()) Fail("--script only goes with --headless");
  return a;
}

// The game's folder. A build or a portable copy keeps the art beside the
// program; an installed game keeps it in share/games/reedwing (or, from
// older installs, share/reedwing) beside the program's games/ or bin/.
// Whether the folder counts as installed is decided from the same layout
// where the season is placed (IsInstalledLayout).
std::string DefaultGameDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  const fs::path dir = exe.parent_path();
  if (fs::is_directory(dir / "art", ec)) return dir.string();
  const fs::path installed[] = {dir / ".." / "share" / "games" / "reedwing",
                                dir / ".." / "share" / "reedwing"};
  for (const fs::path& data : installed)
    if (fs::is_directory(data / "art", ec)) return data.lexically_normal().string();
  return installed[0].lexically_normal().string();
}

// Start-up makes the game folder the current directory: every path of the
// command line means the folder the program was started from, so each is
// made absolute before anything can change directory. (The script is read
// whole before start-up, and its errors name it as the player wrote it.)
void ResolveFromStartFolder(Args& a) {
  for (std::string* path : {&a.gameDir, &a.configDir, &a.log}) {
    std::error_code ec;
    if (path->empty()) continue;
    std::filesystem::path absolute = std::filesystem::absolute(*path, ec);
    if (!ec) *path = absolute.string();
  }
}

}  // namespace

int main(int argc, char** argv) {
  Args args = Parse(argc, argv);
  if (args.help || args.version) {
    if (args.help)
      std::printf("Reedwing: duck and goose hunting through a whole season.\n\n%s", kUsage);
    else
      std::printf("reedwing %s\n", REEDWING_VERSION);
    // An answer that could not be written is a failure, as for any tool.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
  }

  ResolveFromStartFolder(args);
  if (args.journal) {
    // The journal lies beside the season, wherever the game keeps it.
    const std::string dir = args.gameDir.empty() ? DefaultGameDir() : args.gameDir;
    rw::SetGameDir(std::filesystem::absolute(dir).lexically_normal().string());
    return rw::journal::RunJournalCommand(rw::JournalPath(), args.season, args.html, stdout,
                                          stderr);
  }

  rw::GameOptions options;
  options.gameDir = args.gameDir.empty() ? DefaultGameDir() : args.gameDir;
  options.configDir = args.configDir;
  options.seed = args.seed;

  // SIGTERM, SIGINT and SIGHUP close the game as its close button does.
  rw::CatchStopSignals();
  std::unique_ptr<rw::Backend> backend;
  if (args.headless) {
    std::vector<std::string> errors;
    backend = rw::HeadlessBackend::FromFile(args.script, args.headlessOptions, errors);
    if (!backend) {
      for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
      return 2;
    }
  } else {
    // The window's input method then reads a compiled copy of the Compose
    // table instead of its text (see compose_cache.h).
    rw::LendComposeCache();
    std::string error;
    bool noDisplay = false;
    backend = rw::SdlBackend::Create(error, &noDisplay);
    if (!backend && noDisplay) {
      std::fprintf(stderr, "no display: set DISPLAY or WAYLAND_DISPLAY, or run with --headless\n");
      return 1;
    }
    if (!backend) {
      std::fprintf(stderr,
                   "reedwing: cannot open a window: %s\n"
                   "reedwing needs a graphical desktop (X11 or Wayland); for a run without one "
                   "see --headless.\n",
                   error.c_str());
      return 1;
    }
  }

  // The player's own keys (pause, volumes, full screen) sit around either.
  backend = std::make_unique<rw::ComfortBackend>(std::move(backend));
  rw::SetBackend(backend.get());
  if (!args.log.empty()) {
    rw::OpenLog(args.log);
    if (!rw::LogEnabled())
      std::fprintf(stderr, "reedwing: cannot write the log %s\n", args.log.c_str());
  }
  rw::SetLogClock(rw::Clock);
  return rw::RunGame(*backend, options);
}
