// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files a player or a packager may leave behind: very large, all
// junk, without sections, with keys given twice, in a folder that cannot
// be written.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "profile_fixture.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

class ProfileHardening : public test::ProfileFixture {};

TEST_F(ProfileHardening, TenMegabytesReadAndWriteInFull) {
  // Ten megabytes of other keys, then the game's section at the very end.
  std::string text = "[Padding]\r\n";
  for (int i = 0; text.size() < 10u << 20; ++i) text += "Key" + std::to_string(i) + "=value\r\n";
  text += "[Settings]\r\nFullScreen=1\r\nCDROMPath=R:\\\r\n";
  Ini(text);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 0, "rwg.ini"), 1);
  EXPECT_EQ(GetPrivateProfileString("Settings", "CDROMPath", "0", 128, "rwg.ini"), "R:\\");
  EXPECT_EQ(GetPrivateProfileString("Padding", "Key99999", "", 128, "rwg.ini"), "value");
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "0", "rwg.ini"));
  std::string want = text;
  want.replace(want.rfind("FullScreen=1"), 12, "FullScreen=0");
  EXPECT_EQ(File(), want);
}

TEST_F(ProfileHardening, BinaryJunkReadsAsNoKeysAndAWriteKeepsItByteForByte) {
  std::string junk;
  uint32_t x = 12345;
  for (int i = 0; i < 65536; ++i) {
    x = x * 1103515245u + 12345u;
    char c = static_cast<char>(x >> 24);
    if (c == '[' || c == '=') c = '.';  // no section or key by chance
    junk += c;
  }
  Ini(junk);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 7, "rwg.ini"), 7);
  EXPECT_EQ(GetPrivateProfileString("Settings", "CDROMPath", "0", 128, "rwg.ini"), "0");
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  const std::string after = File();
  ASSERT_GT(after.size(), junk.size());
  EXPECT_EQ(after.compare(0, junk.size(), junk), 0);
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 0, "rwg.ini"), 1);
}

TEST_F(ProfileHardening, KeysWithoutASectionBelongToNone) {
  Ini("FullScreen=1\nCDROMPath=E:\\\n");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 0, "rwg.ini"), 0);
  EXPECT_EQ(GetPrivateProfileString("Settings", "CDROMPath", "0", 128, "rwg.ini"), "0");
  ASSERT_TRUE(WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini"));
  EXPECT_EQ(File(), "FullScreen=1\nCDROMPath=E:\\\n\n[Settings]\nFullScreen=1\n");
}

TEST_F(ProfileHardening, TheFirstOfTwoEqualKeysWinsAndIsTheOneWritten) {
  Ini("[Settings]\nFullScreen=1\nfullscreen=0\n[Player]\nGun=40\nGun=90\n");
  EXPECT_EQ(GetPrivateProfileInt("Settings", "FullScreen", 5, "rwg.ini"), 1);
  EXPECT_EQ(GetPrivateProfileInt("Player", "Gun", 5, "rwg.ini"), 40);
  ASSERT_TRUE(WritePrivateProfileString("Player", "Gun", "12", "rwg.ini"));
  EXPECT_EQ(File(), "[Settings]\nFullScreen=1\nfullscreen=0\n[Player]\nGun=12\nGun=90\n");
  EXPECT_EQ(GetPrivateProfileInt("Player", "Gun", 5, "rwg.ini"), 12);
}

// A read-only mount stops even a privileged user; where the test may not
// mount, it is skipped.
TEST_F(ProfileHardening, AReadOnlyFolderFailsTheWriteAndKeepsTheFile) {
  const std::string before = "[Settings]\nFullScreen=0\n";
  Ini(before);
  const std::string folder = dir_ / "config";
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "cannot mount here";
  const bool readOnly =
      ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  const bool wrote =
      readOnly && WritePrivateProfileString("Settings", "FullScreen", "1", "rwg.ini");
  const int readBack = GetPrivateProfileInt("Settings", "FullScreen", 9, "rwg.ini");
  ::umount2(folder.c_str(), MNT_DETACH);
  ASSERT_TRUE(readOnly);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(readBack, 0);
  EXPECT_EQ(File(), before);
  // No temporary file was left behind.
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.exists();
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace rw
