// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real program headless as a child process of its own (no shell
// between), with a chosen environment and seed, a time limit, and the
// helpers the soak and the hardening tests share: season files, the log's
// file events and the folders the game may write to.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness.h"
#include "support/season_writer.h"

namespace rw::soak {

namespace fs = std::filesystem;
using e2e::GameRun;
using e2e::JsonNumber;
using e2e::JsonText;
using e2e::ReadFile;

struct ProcessResult {
  int exitCode = -1;  // the program's exit code, -1 when it did not exit
  int signal = 0;     // the signal that ended it, 0 when it exited
  bool timedOut = false;
  bool stopped = false;  // it stopped itself and was killed
  std::string output;    // standard output and error
};

// The per-run folders beside the game and settings folders.
inline fs::path DataHome(const GameRun& run) {
  return run.root() / "data";
}
inline fs::path Home(const GameRun& run) {
  return run.root() / "home";
}

// Runs the script in the run's folders. env: extra variables for the
// child; flags: more arguments. Killed after limit seconds of wall time.
// onStopped: when the program stops itself (SIGSTOP), called, and then the
// program is killed.
inline ProcessResult RunGame(GameRun& run, const std::string& script, uint64_t seed,
                             const std::map<std::string, std::string>& env = {},
                             const std::vector<std::string>& flags = {}, double limit = 900,
                             const std::function<void()>& onStopped = nullptr) {
  { std::ofstream(run.file("script.txt"), std::ios::binary) << script; }
  fs::create_directories(DataHome(run));
  fs::create_directories(Home(run));
  std::vector<std::string> args = {REEDWING_PROGRAM, "--headless",
                                   "--script",       run.file("script.txt").string(),
                                   "--game-dir",     run.game().string(),
                                   "--config-dir",   run.config().string(),
                                   "--log",          run.file("log.jsonl").string(),
                                   "--seed",         std::to_string(seed)};
  args.insert(args.end(), flags.begin(), flags.end());
  std::map<std::string, std::string> vars = {
      {"XDG_CONFIG_DIRS", run.file("xdg").string()},
      {"XDG_DATA_HOME", DataHome(run).string()},
      {"HOME", Home(run).string()},
  };
  for (const auto& [k, v] : env) vars[k] = v;
  const fs::path outPath = run.file("output.txt");

  const pid_t pid = ::fork();
  if (pid == 0) {
    for (const auto& [k, v] : vars) ::setenv(k.c_str(), v.c_str(), 1);
    int fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProcessResult result;
  if (pid < 0) return result;
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(limit * 1000));
  int status = 0;
  for (;;) {
    const pid_t r = ::waitpid(pid, &status, WNOHANG | (onStopped ? WUNTRACED : 0));
    if (r == pid && WIFSTOPPED(status)) {
      result.stopped = true;
      onStopped();
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    if (r == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.output = ReadFile(outPath);
  return result;
}

inline std::string Describe(const ProcessResult& r) {
  std::string s = "exit " + std::to_string(r.exitCode);
  if (r.signal) s += ", signal " + std::to_string(r.signal);
  if (r.timedOut) s += ", timed out";
  return s + "\n" + r.output.substr(0, 4000);
}

// A soak run's season (support/season_writer.h writes it).
struct SeasonValues {
  std::string name = "Soak";
  int location = 0, blind = 0, ground = 0, month = 0, day = 10, weather = 0, citations = 0, gun = 1;
};
inline std::string SeasonBytes(const SeasonValues& s) {
  return support::SeasonBytes({.name = s.name,
                               .location = s.location,
                               .blind = s.blind,
                               .ground = s.ground,
                               .month = s.month,
                               .day = s.day,
                               .weather = s.weather,
                               .citations = s.citations,
                               .gun = s.gun});
}
inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every line of the log with the event and, when op is given, that op.
inline std::vector<std::string> LogEvents(const std::string& log, const std::string& event,
                                          const std::string& op = "") {
  std::vector<std::string> out;
  std::istringstream in(log);
  std::string line;
  const std::string tag = "\"event\":\"" + event + "\"";
  while (std::getline(in, line)) {
    if (line.find(tag) == std::string::npos) continue;
    if (!op.empty() && line.find("\"op\":\"" + op + "\"") == std::string::npos) continue;
    out.push_back(line);
  }
  return out;
}

// A log path as the file system sees it ("\\" in JSON is one backslash).
inline std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

inline bool Inside(const fs::path& path, const fs::path& folder) {
  const std::string p = path.lexically_normal().string();
  std::string f = folder.lexically_normal().string();
  if (!f.empty() && f.back() != '/') f += '/';
  return p.rfind(f, 0) == 0;
}

// The paths of the log's writes and deletions that lie outside the game,
// settings and data folders of the run. A write logged without its host
// path counts as outside.
inline std::vector<std::string> WritesOutside(const GameRun& run, const std::string& log) {
  std::vector<std::string> bad;
  for (const std::string op : {"write", "delete"}) {
    for (const std::string& line : LogEvents(log, "file", op)) {
      if (line.find("\"result\":\"failed\"") != std::string::npos) continue;
      std::string host = JsonText(line, "host");
      if (host == "<absent>") host = JsonText(line, "path");
      const fs::path p = Unescape(host);
      if (!p.is_absolute() ||
          !(Inside(p, run.game()) || Inside(p, run.config()) || Inside(p, DataHome(run))))
        bad.push_back(line);
    }
  }
  return bad;
}

// The top-left corners of the four blinds of a location, from its data
// file in the game folder.
inline std::vector<std::pair<int, int>> Blinds(const fs::path& gameDir, int location) {
  std::vector<std::pair<int, int>> out;
  if (location < 1) return out;
  std::string text = ReadFile(gameDir / ("l" + std::to_string(location) + ".txt"));
  for (char& c : text)
    if (c == ',' || c == '\r' || c == '\n') c = ' ';
  std::istringstream in(text);
  int x, y;
  while (out.size() < 4 && in >> x >> y) out.emplace_back(x, y);
  return out;
}

}  // namespace rw::soak
