// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace rw {
namespace {

// Builds a small game folder and a drive folder on disk, then checks that paths written the
// Windows way, with backslashes, drive letters and any letter case, resolve to the real files. The
// game folder and the drive table are shared by the whole process, so the fixture sets them before
// each test and clears them after. The later tests need no such files: they check the user folders
// through environment variables, and the installed layout through path text.
class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = root_ / "game";
    media_ = root_ / "media";
    root_.Write("game/art/da3.bmp", "x");
    root_.Write("game/art/ifd.bmp", "x");
    // The capital here, like those in Terrain and L320, shows whether a result carries the
    // spelling on disk or the one asked for.
    root_.Write("game/audio/Zodud1.wav", "x");
    root_.Write("game/season.dat", "x");
    root_.Write("media/Terrain/L320.bmp", "x");
    SetGameDir(game_);
    ClearDrives();
    SetDrive('E', media_);
  }
  void TearDown() override {
    SetGameDir("");
    ClearDrives();
  }

  test::TempDir root_;
  std::string game_, media_;
};

struct ResolveCase {
  const char* gamePath;
  const char* want;  // under the temporary folder; "" = not found
};

// Names are matched one folder at a time: for E:\terrain\l999.bmp the folder takes its disk
// spelling, Terrain, and the missing file keeps its own. A .. at the top is dropped, so
// \art\..\..\..\season.dat leaves art, ignores the other two and ends at game/season.dat.
const ResolveCase kResolveCases[] = {
    {"\\art\\da3.bmp", "game/art/da3.bmp"},
    {"\\Art\\ifd.bmp", "game/art/ifd.bmp"},
    {"art\\da3.bmp", "game/art/da3.bmp"},
    {"/art/da3.bmp", "game/art/da3.bmp"},
    {"\\ART\\DA3.BMP", "game/art/da3.bmp"},
    {"art\\\\.\\da3.bmp", "game/art/da3.bmp"},
    {"\\audio\\zodud1.wav", "game/audio/Zodud1.wav"},
    {"\\season.dat", "game/season.dat"},
    // Missing files keep the names as given, so they can be created.
    {"\\Art\\missing.bmp", "game/art/missing.bmp"},
    {"\\New\\Folder\\File.txt", "game/New/Folder/File.txt"},
    // Nothing climbs out of the game folder or the drive.
    {"\\art\\..\\..\\..\\season.dat", "game/season.dat"},
    {"..\\..\\etc\\passwd", "game/etc/passwd"},
    {"E:\\..\\game\\season.dat", "media/game/season.dat"},
    // Drives.
    {"E:\\terrain\\l320.bmp", "media/Terrain/L320.bmp"},
    {"e:terrain\\L320.BMP", "media/Terrain/L320.bmp"},
    {"E:\\terrain\\l999.bmp", "media/Terrain/l999.bmp"},
    {"E:", "media"},
    {"F:\\terrain\\l320.bmp", ""},
    {"0:\\terrain\\l320.bmp", ""},
};

TEST_F(PathsTest, ResolvesGamePaths) {
  for (const ResolveCase& c : kResolveCases) {
    // An unknown drive gives an empty path, so an empty want is compared as it stands and not
    // joined to the root.
    const std::string want = *c.want ? root_ / c.want : std::string();
    EXPECT_EQ(ResolvePath(c.gamePath), want) << c.gamePath;
  }
}

TEST_F(PathsTest, TheGameFolderJoinedWithANameIsInTheGameFolder) {
  // A path that already begins with the game folder must not have that folder put in front again.
  EXPECT_EQ(ResolvePath(game_ + "\\Art\\ifd.bmp"), root_ / "game/art/ifd.bmp");
  EXPECT_EQ(ResolvePath(game_ + "/art/da3.bmp"), root_ / "game/art/da3.bmp");
  EXPECT_EQ(GamePath("\\Art\\ifd.bmp"), root_ / "game/art/ifd.bmp");
  EXPECT_EQ(GamePath("season.dat"), root_ / "game/season.dat");
}

TEST_F(PathsTest, AnExactMatchWinsOverOtherSpellings) {
  // This makes a second folder beside art, which needs a file system that tells case apart.
  // Capitals sort before small letters, so Art is the smallest name when neither spelling is
  // exact.
  root_.Write("game/Art/ifd.bmp", "upper");
  EXPECT_EQ(ResolvePath("\\Art\\ifd.bmp"), root_ / "game/Art/ifd.bmp");
  EXPECT_EQ(ResolvePath("\\art\\ifd.bmp"), root_ / "game/art/ifd.bmp");
  // Neither spelling given: the smallest name, the same on every run.
  EXPECT_EQ(ResolvePath("\\ART\\ifd.bmp"), root_ / "game/Art/ifd.bmp");
}

TEST_F(PathsTest, DrivesAreCaseInsensitiveAndCanBeForgotten) {
  EXPECT_EQ(DriveFolder('e'), media_);
  SetDrive('d', root_ / "game");
  EXPECT_EQ(ResolvePath("D:\\ART\\IFD.BMP"), root_ / "game/art/ifd.bmp");
  // An empty folder removes the drive, and the capital D reaches the entry set as d.
  SetDrive('D', "");
  EXPECT_EQ(ResolvePath("D:\\art\\ifd.bmp"), "");
  ClearDrives();
  EXPECT_EQ(ResolvePath("E:\\terrain\\l320.bmp"), "");
}

TEST_F(PathsTest, FileExistsOnlyForFiles) {
  EXPECT_TRUE(FileExists(root_ / "game/art/da3.bmp"));
  EXPECT_FALSE(FileExists(root_ / "game/art"));
  EXPECT_FALSE(FileExists(root_ / "game/art/nothing.bmp"));
  EXPECT_FALSE(FileExists(""));
}

TEST_F(PathsTest, FindFileNoCase) {
  EXPECT_EQ(FindFileNoCase(game_ + "/audio", "ZODUD1.WAV"), game_ + "/audio/Zodud1.wav");
  // Folders are found as well as files, unlike with FileExists.
  EXPECT_EQ(FindFileNoCase(game_, "ART"), game_ + "/art");
  EXPECT_EQ(FindFileNoCase(game_ + "/audio", "zodud2.wav"), std::nullopt);
  EXPECT_EQ(FindFileNoCase(game_ + "/nowhere", "x"), std::nullopt);
  EXPECT_EQ(FindFileNoCase(game_, ""), std::nullopt);
}

// Sets or unsets an environment variable for one test and puts it back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may not outlive the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // A variable that was not set before is removed again, not left empty.
  ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(UserFolders, FollowXdgWithHomeAsFallback) {
  // Folders set by hand win over the environment, so they are cleared before the variables can
  // show their effect.
  SetConfigDir("");
  SetDataDir("");
  EnvVar home("HOME", "/home/hunter");
  {
    EnvVar config("XDG_CONFIG_HOME", "/xdg/config"), data("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(ConfigDir(), "/xdg/config/reedwing");
    EXPECT_EQ(DataDir(), "/xdg/data/reedwing");
  }
  {
    // An unset variable and an empty one both fall back to HOME.
    EnvVar config("XDG_CONFIG_HOME", nullptr), data("XDG_DATA_HOME", "");
    EXPECT_EQ(ConfigDir(), "/home/hunter/.config/reedwing");
    EXPECT_EQ(DataDir(), "/home/hunter/.local/share/reedwing");
  }
  {
    // A relative XDG folder is ignored.
    EnvVar config("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(ConfigDir(), "/home/hunter/.config/reedwing");
  }
  SetConfigDir("/tmp/cfg");
  SetDataDir("/tmp/data");
  EXPECT_EQ(ConfigDir(), "/tmp/cfg");
  EXPECT_EQ(DataDir(), "/tmp/data");
  // These settings outlast the test, so they are cleared for whichever test runs next.
  SetConfigDir("");
  SetDataDir("");
}

// An installed game: the program in a prefix's bin/ or games/, the game
// folder in the same prefix's share/. A build or a portable copy is not.
TEST(InstalledLayout, TheProgramAndTheGameFolderShareAPrefix) {
  struct Case {
    const char* program;
    const char* game;
    bool installed;
  };
  // The paths are compared after tidying, so a trailing slash or a share/.. in the middle makes no
  // difference. The last folder must be reedwing exactly: reedwing-data does not count.
  const Case cases[] = {
      {"/usr/games", "/usr/share/games/reedwing", true},
      {"/usr/bin", "/usr/share/reedwing", true},
      {"/usr/local/bin", "/usr/local/share/reedwing", true},
      {"/opt/rw/games", "/opt/rw/share/games/reedwing/", true},
      {"/usr/bin", "/usr/share/../share/reedwing", true},
      {"/usr/games", "/usr/local/share/games/reedwing", false},  // another prefix
      {"/home/al/reedwing", "/home/al/reedwing", false},         // portable
      {"/home/al/build/default/game", "/home/al/build/default/game", false},
      {"/usr/sbin", "/usr/share/reedwing", false},
      {"/usr/bin", "/usr/share/reedwing-data", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsInstalledLayout(c.program, c.game), c.installed) << c.program << " " << c.game;
}

}  // namespace
}  // namespace rw
