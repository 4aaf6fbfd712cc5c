// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real game headless from a script in a game folder of its own,
// and gives the test its log, dumps and screenshots.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_game.h"

namespace rw::e2e {

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A scratch game folder whose settings are the run's own: no defaults file
// beside the media; rwg.ini names the built media.
class GameRun : public test::ScratchGame {
 public:
  GameRun() : ScratchGame({"rwg-defaults.ini"}, "reedwing-e2e") { Settings(test::MediaSettings()); }

  // Runs a script; extra flags such as "--dpi 120". Returns the exit code.
  // With relativePaths the program starts in the run's folder and is given
  // every path relative to it.
  int Run(const std::string& script, const std::string& flags = "", bool relativePaths = false) {
    const int status = std::system(Command(script, flags, relativePaths).c_str());
    log_ = ReadFile(file("log.jsonl"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The same run started in the background; Finish waits for it and
  // returns its exit code (-1 when a signal ended it).
  pid_t Start(const std::string& script, const std::string& flags = "") {
    const std::string cmd = "exec env " + Command(script, flags, false);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    return pid;
  }
  int Finish(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    log_ = ReadFile(file("log.jsonl"));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& log() const { return log_; }
  // The log as written so far, while the run goes on.
  std::string LogSoFar() const { return ReadFile(file("log.jsonl")); }
  std::vector<std::string> LogLines(const std::string& event) const {
    std::vector<std::string> lines;
    std::istringstream in(log_);
    std::string line;
    const std::string tag = "\"event\":\"" + event + "\"";
    while (std::getline(in, line))
      if (line.find(tag) != std::string::npos) lines.push_back(line);
    return lines;
  }
  std::string Dump(const std::string& name) const { return ReadFile(file(name)); }

 private:
  std::string Command(const std::string& script, const std::string& flags,
                      bool relativePaths) const {
    std::ofstream(file("script.txt")) << script;
    const auto path = [&](const fs::path& p) {
      return "'" + (relativePaths ? p.lexically_relative(root()) : p).string() + "'";
    };
    // Nor the machine's defaults.
    const std::string cd = relativePaths ? "cd '" + root().string() + "' && " : "";
    return cd + "XDG_CONFIG_DIRS='" + file("xdg").string() + "' " + std::string(REEDWING_PROGRAM) +
           " --headless --script " + path(file("script.txt")) + " --game-dir " + path(game()) +
           " --config-dir " + path(config()) + " --log " + path(file("log.jsonl")) + " --seed 1 " +
           flags + " > '" + file("stdout.txt").string() + "' 2>&1";
  }

  std::string log_;
};

// The number after "key": in a JSON text (the first occurrence after from).
inline double JsonNumber(const std::string& json, const std::string& key, size_t from = 0) {
  const std::string tag = "\"" + key + "\":";
  size_t at = json.find(tag, from);
  if (at == std::string::npos) return -99999;
  return std::strtod(json.c_str() + at + tag.size(), nullptr);
}

// The text value of "key" in a JSON text.
inline std::string JsonText(const std::string& json, const std::string& key, size_t from = 0) {
  const std::string tag = "\"" + key + "\":\"";
  size_t at = json.find(tag, from);
  if (at == std::string::npos) return "<absent>";
  size_t start = at + tag.size(), end = start;
  while (end < json.size() && json[end] != '"') end += json[end] == '\\' ? 2 : 1;
  return json.substr(start, end - start);
}

// Where a control's own object starts in a dump.
inline size_t ControlAt(const std::string& dump, const std::string& name) {
  return dump.find("\"" + name + "\":{", dump.find("\"controls\""));
}

}  // namespace rw::e2e
