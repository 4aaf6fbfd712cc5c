// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' defaults without a setup step: a key the player's rwg.ini
// lacks comes from the system's defaults or the game folder's, and writes
// touch only the player's file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

class ProfileDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConfigDir(dir_ / "user");
    SetGameDir(dir_ / "game");
    setenv("XDG_CONFIG_DIRS", (dir_ / "site" + ":" + dir_ / "vendor").c_str(), 1);
  }
  void TearDown() override {
    SetConfigDir("");
    SetGameDir("");
    ClearDrives();
    unsetenv("XDG_CONFIG_DIRS");
  }

  std::string Read(const char* section, const char* key, const char* def = "none") {
    return GetPrivateProfileString(section, key, def, 256, "rwg.ini");
  }

  test::TempDir dir_;
};

TEST_F(ProfileDefaultsTest, EachKeyComesFromTheFirstFileThatHasIt) {
  dir_.Write("user/rwg.ini", "[Settings]\nFullScreen=1\nCDROMPath=\n");
  dir_.Write("site/reedwing/rwg.ini", "[Settings]\nFullScreen=0\nScale=3\n");
  dir_.Write("vendor/reedwing/rwg.ini", "[settings]\nscale=2\nGun=7\n");
  dir_.Write(
      "game/rwg-defaults.ini",
      "[Settings]\nCDROMPath=R:\\\nScale=1\nGun=9\nOnlyHere=\"quoted\"\n[Drives]\nR=media\n");
  const struct {
    const char* section;
    const char* key;
    const char* want;
  } cases[] = {
      {"Settings", "FullScreen", "1"},     // the player's value wins
      {"Settings", "CDROMPath", ""},       // even an empty one: the key is there
      {"Settings", "Scale", "3"},          // the first system folder before the second
      {"Settings", "Gun", "7"},            // the second before the game folder
      {"Settings", "OnlyHere", "quoted"},  // the game folder's defaults last
      {"DRIVES", "r", "media"},
      {"Settings", "Nowhere", "none"},  // no file has it: the caller's default
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.section, c.key), c.want) << c.key;
  EXPECT_EQ(GetPrivateProfileInt("Settings", "Scale", 1, "rwg.ini"), 3);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "CDROMPath", 5, "rwg.ini"), 5);
  // Without a file of the player's own, the defaults answer alone.
  std::filesystem::remove(dir_ / "user/rwg.ini");
  EXPECT_EQ(Read("Settings", "FullScreen"), "0");
  EXPECT_EQ(Read("Settings", "CDROMPath"), "R:\\");
}

TEST_F(ProfileDefaultsTest, WritesGoToThePlayersFileOnly) {
  const std::string site = "[Settings]\nScale=2\n";
  const std::string game = "[Settings]\nCDROMPath=R:\\\nFullScreen=0\n[Drives]\nR=media\n";
  dir_.Write("site/reedwing/rwg.ini", site);
  dir_.Write("game/rwg-defaults.ini", game);
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  // Nothing of the defaults is copied into the player's file.
  EXPECT_EQ(dir_.Read("user/rwg.ini"), "[Settings]\nFullScreen=1\n");
  EXPECT_EQ(dir_.Read("site/reedwing/rwg.ini"), site);
  EXPECT_EQ(dir_.Read("game/rwg-defaults.ini"), game);
  EXPECT_EQ(Read("Settings", "FullScreen"), "1");
  EXPECT_EQ(Read("Settings", "Scale"), "2");
  // Writing the value a default already has still records it as the player's.
  ASSERT_TRUE(WritePrivateProfileString("Settings", "Scale", "2", "rwg.ini"));
  EXPECT_EQ(dir_.Read("user/rwg.ini"), "[Settings]\nFullScreen=1\nScale=2\n");
  dir_.Write("site/reedwing/rwg.ini", "[Settings]\nScale=4\n");
  EXPECT_EQ(Read("Settings", "Scale"), "2");
}

TEST_F(ProfileDefaultsTest, ASectionListsThePlayersKeysThenTheDefaultsOnes) {
  dir_.Write("user/rwg.ini", "[Drives]\nE=/media/cdrom\nR=/mnt/disc\nE=/second\n");
  dir_.Write("vendor/reedwing/rwg.ini", "[Drives]\nF=/media/usb\n");
  dir_.Write("game/rwg-defaults.ini", "[Drives]\nr=media\nf=/elsewhere\nG=/g\n");
  using KV = std::pair<std::string, std::string>;
  const std::vector<KV> want = {{"E", "/media/cdrom"},
                                {"R", "/mnt/disc"},
                                {"E", "/second"},
                                {"F", "/media/usb"},
                                {"G", "/g"}};
  EXPECT_EQ(GetPrivateProfileSection("Drives", "rwg.ini"), want);
}

TEST_F(ProfileDefaultsTest, WhereTheDefaultsAre) {
  const std::string game = dir_ / "game";
  const struct {
    const char* dirs;  // XDG_CONFIG_DIRS; nullptr = unset
    const char* name;
    std::vector<std::string> want;
  } cases[] = {
      {nullptr, "rwg.ini", {"/etc/xdg/reedwing/rwg.ini", game + "/rwg-defaults.ini"}},
      {"", "rwg.ini", {"/etc/xdg/reedwing/rwg.ini", game + "/rwg-defaults.ini"}},
      {"/a/:relative:/b::",
       "rwg.ini",
       {"/a/reedwing/rwg.ini", "/b/reedwing/rwg.ini", game + "/rwg-defaults.ini"}},
      {"relative", "rwg.ini", {game + "/rwg-defaults.ini"}},
      {"/a", "noext", {"/a/reedwing/noext", game + "/noext-defaults"}},
      // A file named with a folder is the caller's own: no defaults.
      {"/a", "C:\\x\\rwg.ini", {}},
      {"/a", "/abs/rwg.ini", {}},
  };
  for (const auto& c : cases) {
    if (c.dirs)
      setenv("XDG_CONFIG_DIRS", c.dirs, 1);
    else
      unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(ProfileDefaultsPaths(c.name), c.want) << (c.dirs ? c.dirs : "(unset)") << c.name;
  }
}

TEST_F(ProfileDefaultsTest, TheGameFoldersDefaultsAreFoundWhateverTheirCase) {
  dir_.Write("game/RWG-Defaults.INI", "[Settings]\nCDROMPath=R:\\\n");
  EXPECT_EQ(Read("Settings", "CDROMPath"), "R:\\");
}

TEST_F(ProfileDefaultsTest, ARelativeDriveFolderLiesInTheGameFolder) {
  dir_.Write("game/media/terrain/l320.bmp", "x");
  SetDrive('R', "media");
  EXPECT_EQ(DriveFolder('r'), dir_ / "game/media");
  EXPECT_EQ(ResolvePath("R:\\Terrain\\L320.BMP"), dir_ / "game/media/terrain/l320.bmp");
  SetDrive('E', dir_ / "game/media");  // an absolute folder stays as it is
  EXPECT_EQ(DriveFolder('E'), dir_ / "game/media");
  // The same entry follows the game folder wherever it is.
  SetGameDir(dir_ / "elsewhere");
  EXPECT_EQ(DriveFolder('R'), dir_ / "elsewhere/media");
}

}  // namespace
}  // namespace rw
