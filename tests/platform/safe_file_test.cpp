// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing the game's files: the temporary file, the permission bits, links
// and names that are not regular files; reading within a bound; telling the
// player of a failed save once.
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConfigDir(dir_ / "config");
    SetGameDir(dir_ / "game");
    setenv("XDG_CONFIG_DIRS", (dir_ / "xdg").c_str(), 1);
    ResetWriteFailureReports();
    SetWriteFailureNotice([this](const std::string& text) { told_.push_back(text); });
  }
  void TearDown() override {
    SetWriteFailureNotice(nullptr);
    ResetWriteFailureReports();
    SetConfigDir("");
    SetGameDir("");
    unsetenv("XDG_CONFIG_DIRS");
  }
  std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_ / folder))
      out.push_back(e.path().filename().string());
    return out;
  }

  test::TempDir dir_;
  std::vector<std::string> told_;
};

// The settings once wrote to "rwg.ini.tmp<pid>", opened without O_EXCL: a
// link planted there had its target overwritten.
TEST_F(SafeFileTest, APlantedTemporaryLinkIsNeverWrittenThrough) {
  const std::string victim = dir_.Write("victim", "precious");
  dir_.Write("config/rwg.ini", "[Settings]\nFullScreen=1\n");
  for (const std::string& name :
       {"rwg.ini.tmp" + std::to_string(::getpid()), ".rwg.ini.tmp" + std::to_string(::getpid())})
    fs::create_symlink(victim, dir_ / ("config/" + name));
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  EXPECT_EQ(dir_.Read("victim"), "precious");
  EXPECT_EQ(dir_.Read("config/rwg.ini"), "[Settings]\nFullScreen=0\n");
  EXPECT_EQ(Entries("config").size(), 3u);  // the file and the two links, nothing new
}

struct ModeCase {
  mode_t umask;
  mode_t before;  // 0: no file yet
  mode_t after;
};

// Never wider than a new file under the umask, never setuid, setgid, sticky
// or executable.
const ModeCase kModes[] = {
    {022, 0, 0644},     {077, 0, 0600},    {002, 0, 0664},     {022, 04755, 0644},
    {022, 06777, 0644}, {077, 0644, 0600}, {002, 02775, 0664}, {022, 0600, 0600},
    {022, 01666, 0644}, {0, 0444, 0444},
};

class SafeFileModes : public SafeFileTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SafeFileModes, TheNewFileKeepsWithinTheUmask) {
  const ModeCase& c = GetParam();
  const std::string path = dir_ / "season.dat";
  if (c.before) {
    dir_.Write("season.dat", "old");
    ASSERT_EQ(::chmod(path.c_str(), c.before), 0);
  }
  const mode_t old = ::umask(c.umask);
  EXPECT_EQ(CurrentUmask(), c.umask);
  const WriteOutcome w = ReplaceFileContents(path, "new");
  ::umask(old);
  ASSERT_TRUE(w.ok) << w.reason;
  EXPECT_EQ(dir_.Read("season.dat"), "new");
  EXPECT_EQ(ModeOf(path) & 07777, c.after) << std::oct << c.umask << " " << c.before;
}

INSTANTIATE_TEST_SUITE_P(Umasks, SafeFileModes, ::testing::ValuesIn(kModes), [](const auto& info) {
  char name[64];
  std::snprintf(name, sizeof name, "umask%03o_from%05o", unsigned(info.param.umask),
                unsigned(info.param.before));
  return std::string(name);
});

// A settings file linked from a dotfile folder is written where the link
// points; a link to anything but a regular file, and a name that is not a
// regular file, are refused, reported, and left as they were.
TEST_F(SafeFileTest, LinksToRegularFilesAreFollowedAndOthersRefused) {
  const std::string real = dir_.Write("dotfiles/rwg.ini", "[Settings]\nFullScreen=1\n");
  fs::create_directories(dir_ / "config");
  fs::create_symlink(real, dir_ / "config/rwg.ini");
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "config/rwg.ini"));
  EXPECT_EQ(dir_.Read("dotfiles/rwg.ini"), "[Settings]\nFullScreen=0\n");
  EXPECT_TRUE(told_.empty());

  struct Odd {
    const char* what;
    std::function<void(const std::string&)> make;
    mode_t type;  // what stays at the name
  };
  const std::vector<Odd> odds = {
      {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/null", p); },
       S_IFLNK},
      {"a link to nothing", [&](const std::string& p) { fs::create_symlink(dir_ / "gone", p); },
       S_IFLNK},
      {"a link to itself", [](const std::string& p) { fs::create_symlink("x.ini", p); }, S_IFLNK},
      {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, S_IFIFO},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, S_IFDIR},
  };
  for (const Odd& odd : odds) {
    const std::string path = dir_ / "x.ini";
    fs::remove(path);
    odd.make(path);
    EXPECT_FALSE(WritePrivateProfileString("Settings", "FullScreen", "1", path)) << odd.what;
    EXPECT_EQ(ModeOf(path) & S_IFMT, odd.type) << odd.what;
    EXPECT_EQ(told_.size(), 1u) << odd.what;
    ResetWriteFailureReports();
    told_.clear();
  }
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(Entries("").size(), 3u);  // config, dotfiles, x.ini: no temporary left
}

TEST_F(SafeFileTest, AFailedSaveIsToldOncePerFileNamingItAndWhy) {
  ReportWriteFailure("season", "/a/season.dat", "Read-only file system");
  ReportWriteFailure("season", "/a/season.dat", "Read-only file system");
  ReportWriteFailure("settings", "/b/rwg.ini", "No space left on device");
  ASSERT_EQ(told_.size(), 2u);
  EXPECT_EQ(told_[0],
            "The season could not be saved to /a/season.dat: Read-only file system. The game goes "
            "on; the file on disk is as it was.");
  EXPECT_EQ(told_[1], WriteFailureText("settings", "/b/rwg.ini", "No space left on device"));
}

TEST_F(SafeFileTest, ReadsStopAtTheirBound) {
  std::string out;
  dir_.Write("small", "12345");
  ReadOutcome r = ReadFileBounded(dir_ / "small", 5, out);
  EXPECT_EQ(r.status, ReadStatus::Ok);
  EXPECT_FALSE(r.truncated);
  EXPECT_EQ(out, "12345");
  r = ReadFileBounded(dir_ / "small", 3, out);
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(out, "123");
  EXPECT_EQ(ReadFileBounded(dir_ / "none", 3, out).status, ReadStatus::Missing);
  EXPECT_EQ(ReadFileBounded("/dev/zero", 3, out).status, ReadStatus::Refused);
  EXPECT_EQ(ReadFileBounded(dir_.Path(), 3, out).status, ReadStatus::Refused);
  // A link to a regular file is read; one to itself is refused.
  fs::create_symlink(dir_ / "small", dir_ / "link");
  EXPECT_EQ(ReadFileBounded(dir_ / "link", 9, out).status, ReadStatus::Ok);
  fs::create_symlink("loop", dir_ / "loop");
  EXPECT_EQ(ReadFileBounded(dir_ / "loop", 9, out).status, ReadStatus::Refused);
}

}  // namespace
}  // namespace rw
