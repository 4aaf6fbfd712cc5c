// SPDX-License-Identifier: GPL-3.0-or-later
// The folder lent to libX11 for its compiled Compose table: never over the
// player's own choice or a cache libX11 already has, never for root.
#include "platform/sdl/compose_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace rw {
namespace {

// The cases go straight to the deciding function as plain facts, so neither the environment nor
// the disk affects them.
TEST(ComposeCache, TheFolderIsLentOnlyWhereLibX11HasNone) {
  const struct {
    const char* name;
    // Going by the rows, the values are in order: the player's own setting, root, a system cache,
    // ~/.compose-cache, the home folder and the named cache folder. One true flag is enough to
    // give no folder.
    ComposeCacheFacts facts;
    std::string want;
  } cases[] = {
      {"a player's home",
       {false, false, false, false, "/home/ann", ""},
       "/home/ann/.cache/reedwing/compose"},
      {"the cache folder named",
       {false, false, false, false, "/home/ann", "/var/tmp/c"},
       "/var/tmp/c/reedwing/compose"},
      {"a relative cache folder counts as none",
       {false, false, false, false, "/home/ann", "cache"},
       "/home/ann/.cache/reedwing/compose"},
      {"the player's own setting", {true, false, false, false, "/home/ann", ""}, ""},
      {"root", {false, true, false, false, "/root", ""}, ""},
      {"a system cache", {false, false, true, false, "/home/ann", ""}, ""},
      {"the player's ~/.compose-cache", {false, false, false, true, "/home/ann", ""}, ""},
      {"no home", {false, false, false, false, "", ""}, ""},
      {"a relative home", {false, false, false, false, "ann", ""}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ComposeCacheFolder(c.facts), c.want) << c.name;
}

TEST(ComposeCache, LendingMakesAFolderOnlyTheOwnerMayWrite) {
  test::TempDir dir;
  const char* oldHome = std::getenv("HOME");
  // Copied because the setenv below may invalidate the pointer from getenv; afterwards oldHome
  // only tells whether HOME was set.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", dir.Path().c_str(), 1);
  // A cache folder named here would take the place of the one under the temporary HOME, and the
  // check on the path would fail.
  unsetenv("XDG_CACHE_HOME");
  unsetenv("XCOMPOSECACHE");
  const bool lent = LendComposeCache();
  const char* set = std::getenv("XCOMPOSECACHE");
  const std::string folder = dir / ".cache/reedwing/compose";
  if (geteuid() == 0) {
    // libX11 keeps no copies for root: nothing is made or set.
    EXPECT_FALSE(lent);
    EXPECT_EQ(set, nullptr);
    struct stat st;
    EXPECT_NE(::stat(folder.c_str(), &st), 0);
  } else {
    // These two stop the test on failure, since building a string from a null pointer is
    // undefined.
    ASSERT_TRUE(lent);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(std::string(set), folder);
    struct stat st;
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mask keeps the group and other bits: 0700 gives 0, while 0755 would give 055 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);
  }
  // The player's own setting stays.
  setenv("XCOMPOSECACHE", "/somewhere/else", 1);
  EXPECT_FALSE(LendComposeCache());
  EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/somewhere/else");
  unsetenv("XCOMPOSECACHE");
  if (oldHome)
    setenv("HOME", savedHome.c_str(), 1);
  else
    unsetenv("HOME");
}

}  // namespace
}  // namespace rw
