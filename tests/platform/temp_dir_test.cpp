// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' temporary folders: each its own, gone afterwards unless asked
// to stay.
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// Checks that temporary folders differ from one another, hold files and vanish with their scope,
// that an environment variable can keep them, and that unfolding a folder link leaves links to its
// entries. The first two tests build their folders in an inner scope and copy the path out,
// because the destructor's effect can only be seen once that scope has closed. The second test
// changes the environment of the whole process, so it unsets the variable again at the end.
TEST(TempDir, EachIsANewFolderAndGoesWithItsFiles) {
  std::string kept;
  {
    const TempDir a("rw-temp"), b("rw-temp");
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_TRUE(fs::is_directory(a.Path()));
    EXPECT_EQ(fs::path(a.Path()).parent_path(), fs::temp_directory_path());
    a.Write("deep/folder/file.txt", "bytes");
    EXPECT_EQ(a.Read("deep/folder/file.txt"), "bytes");
    kept = a.Path();
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, StaysWhenAskedForEveryFolderOrForAFailedTest) {
  const struct {
    const char* keep;  // REEDWING_KEEP; nullptr: unset
    bool stays;        // in a test that passes
  } cases[] = {{nullptr, false}, {"", false}, {"1", false}, {"all", true}};
  for (const auto& c : cases) {
    if (c.keep)
      setenv("REEDWING_KEEP", c.keep, 1);
    else
      unsetenv("REEDWING_KEEP");
    std::string path;
    {
      const TempDir dir("rw-keep");
      path = dir.Path();
    }
    EXPECT_EQ(fs::exists(path), c.stays) << (c.keep ? c.keep : "unset");
    // Clears away the folder that the "all" case left; in the other cases there is nothing to
    // remove.
    fs::remove_all(path);
  }
  unsetenv("REEDWING_KEEP");
}

TEST(TempDir, UnfoldedLinkHoldsLinksToAllButTheNamed) {
  const TempDir dir("rw-links");
  dir.Write("built/a.wav", "a");
  dir.Write("built/b.wav", "b");
  dir.Write("built/c.wav", "c");
  fs::create_symlink(dir / "built", dir / "game");
  // Only b.wav gets no link, while the file itself stays in the built folder.
  UnfoldLink(dir / "game", {"b.wav"});
  EXPECT_FALSE(fs::is_symlink(dir / "game"));
  EXPECT_TRUE(fs::is_symlink(dir / "game/a.wav"));
  EXPECT_EQ(dir.Read("game/c.wav"), "c");
  EXPECT_FALSE(fs::exists(dir / "game/b.wav"));
  EXPECT_TRUE(fs::exists(dir / "built/b.wav"));
}

}  // namespace
}  // namespace rw::test
