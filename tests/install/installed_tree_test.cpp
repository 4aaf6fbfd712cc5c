// SPDX-License-Identifier: GPL-3.0-or-later
// An installed game run by root, who may write anywhere: its game folder
// belongs to the package and stays as installed; the season goes to the
// player's data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "install/install_run.h"
#include "support/scratch_game.h"
#include "support/temp_dir.h"

namespace rw::install {
namespace {

struct Layout {
  const char* name;
  const char* programFolder;  // under the prefix
  const char* gameFolder;
};
const Layout kLayouts[] = {
    {"games", "games", "share/games/reedwing"},
    {"bin", "bin", "share/reedwing"},
};

// Every entry of the folder by name, with its type and modification time.
std::map<std::string, std::pair<mode_t, int64_t>> Listing(const fs::path& folder) {
  std::map<std::string, std::pair<mode_t, int64_t>> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    struct stat st;
    ::lstat(e.path().c_str(), &st);
    out[e.path().filename().string()] = {st.st_mode,
                                         st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec};
  }
  return out;
}

class InstalledTree : public ::testing::TestWithParam<Layout> {};

TEST_P(InstalledTree, RunByRootLeavesItsFolderUnchanged) {
  const Layout& layout = GetParam();
  test::TempDir dir;
  const fs::path prefix = fs::path(dir.Path()) / "usr";
  const fs::path program = prefix / layout.programFolder / "reedwing";
  const fs::path game = prefix / layout.gameFolder;
  fs::create_directories(program.parent_path());
  std::error_code ec;
  fs::create_hard_link(REEDWING_PROGRAM, program, ec);
  if (ec) fs::copy_file(REEDWING_PROGRAM, program);
  test::LinkBuiltGame(game);
  const fs::path home = fs::path(dir.Path()) / "home";
  const fs::path season = home / ".local/share/reedwing/season.dat";
  WriteSeason(season, 2);
  const std::string before = ReadText(season);
  const auto listing = Listing(game);
  struct stat folderBefore;
  ASSERT_EQ(::stat(game.c_str(), &folderBefore), 0);

  // The home screen, then "Exit Reedwing", which saves the season.
  WriteText(fs::path(dir.Path()) / "script.txt", "wait 6\nclick L 27 282\nwait 2\n");
  const int code = Shell("env -i" + SanitizerSettings() + " HOME=" + Quote(home) +
                         " PATH=/usr/bin:/bin XDG_CONFIG_DIRS=" + Quote(home / "none") + " " +
                         Quote(program) + " --headless --seed 1 --game-dir " + Quote(game) +
                         " --script " + Quote(fs::path(dir.Path()) / "script.txt") + " --log " +
                         Quote(fs::path(dir.Path()) / "log.jsonl") + " > " +
                         Quote(fs::path(dir.Path()) / "out.txt") + " 2>&1");
  ASSERT_EQ(code, 0) << ReadText(fs::path(dir.Path()) / "out.txt");

  EXPECT_EQ(Listing(game), listing);
  struct stat folderAfter;
  ASSERT_EQ(::stat(game.c_str(), &folderAfter), 0);
  EXPECT_EQ(folderAfter.st_mtim.tv_nsec, folderBefore.st_mtim.tv_nsec);
  EXPECT_EQ(folderAfter.st_mtim.tv_sec, folderBefore.st_mtim.tv_sec);
  // The season was saved where the player's data lives: a day on.
  const std::string after = ReadText(season);
  ASSERT_EQ(after.size(), 52u);
  EXPECT_EQ(after[18 + 2 * 5], before[18 + 2 * 5] + 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, InstalledTree, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::install
