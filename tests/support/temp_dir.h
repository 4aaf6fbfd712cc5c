// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder for one test, removed with everything in it afterwards,
// and folders of links that stand in for a folder of built files.
//
// The name comes from mkdtemp: test programs of several builds run side by
// side and share /tmp. REEDWING_KEEP=1 keeps the folders of a test that
// failed, REEDWING_KEEP=all every folder; each kept folder is named on
// standard error.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rw::test {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "rwtest") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + ".XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    path_ = pattern;
  }
  ~TempDir() {
    if (Keep()) {
      std::fprintf(stderr, "kept %s\n", path_.c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& rest) const { return path_ + "/" + rest; }

  // Writes a file (and its folders) under the temporary folder.
  std::string Write(const std::string& rest, const std::string& contents) const {
    std::filesystem::path p = std::filesystem::path(path_) / rest;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contents;
    return p.string();
  }
  std::string Read(const std::string& rest) const {
    std::ifstream in(std::filesystem::path(path_) / rest, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  static bool Keep() {
    const char* keep = std::getenv("REEDWING_KEEP");
    if (keep == nullptr || *keep == '\0') return false;
    if (std::string_view(keep) == "all") return true;
    return ::testing::UnitTest::GetInstance()->current_test_info() != nullptr &&
           ::testing::Test::HasFailure();
  }

  std::string path_;
};

// Links every entry of the folder from into the folder to (made if need
// be), but those named in leaveOut.
inline void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::vector<std::string>& leaveOut = {}) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    if (std::find(leaveOut.begin(), leaveOut.end(), name) == leaveOut.end())
      std::filesystem::create_symlink(entry.path(), to / name);
  }
}

// Turns a link to a folder into a folder of links to its entries (but those
// in leaveOut), so that one of them can be replaced without touching the
// folder linked to.
inline void UnfoldLink(const std::filesystem::path& link,
                       const std::vector<std::string>& leaveOut = {}) {
  const std::filesystem::path target = std::filesystem::read_symlink(link);
  std::filesystem::remove(link);
  LinkEntries(target, link, leaveOut);
}

}  // namespace rw::test
