// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch game folder over the built media: its own temporary folder
// with game/ (links to the built game folder's files, with nothing a run
// writes there) and config/ (where rwg.ini goes).
#pragma once

#ifndef REEDWING_GAME_DIR
#error "a test of the built game: name it among the whole-game tests in tests/CMakeLists.txt"
#endif

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace rw::test {

// Links the built game folder's files into folder: all but the season and
// the journal a run writes, the program, and the names in leaveOut.
inline void LinkBuiltGame(const std::filesystem::path& folder,
                          std::vector<std::string> leaveOut = {}) {
  leaveOut.insert(leaveOut.end(), {"season.dat", "journal.jsonl", "reedwing"});
  LinkEntries(REEDWING_GAME_DIR, folder, leaveOut);
}

// rwg.ini's lines that make the drive R: the media root and put it on
// media (the built media unless told).
inline std::string MediaSettings(const std::filesystem::path& media = REEDWING_MEDIA_DIR) {
  return "[Settings]\r\nCDROMPath=R:\\\r\n[Drives]\r\nR=" + media.string() + "\r\n";
}

class ScratchGame {
 public:
  explicit ScratchGame(std::vector<std::string> leaveOut = {},
                       const std::string& prefix = "reedwing-game")
      : dir_(prefix) {
    LinkBuiltGame(game(), std::move(leaveOut));
    std::filesystem::create_directories(config());
  }

  std::filesystem::path root() const { return dir_.Path(); }
  std::filesystem::path game() const { return root() / "game"; }
  std::filesystem::path config() const { return root() / "config"; }
  std::filesystem::path file(const std::string& name) const { return root() / name; }

  // Writes rwg.ini for the run.
  void Settings(const std::string& text) const {
    std::ofstream(config() / "rwg.ini", std::ios::binary) << text;
  }

 private:
  TempDir dir_;
};

}  // namespace rw::test
