// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file through the whole game: a folder that cannot be
// written, and a file of ten megabytes with the game's keys at its end.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include "hardening/tour.h"

namespace rw::hardening {
namespace {

TEST(Settings, AReadOnlySettingsFolderCostsOnlyTheSavedOptions) {
  DamageableRun run;
  soak::WriteBytes(run.game() / "season.dat", soak::SeasonBytes({"Hardy", 2, 1, 0, 1, 5, 0, 0, 2}));
  const std::string before = ReadFile(run.config() / "rwg.ini");
  const std::string folder = run.config().string();
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "cannot mount here";
  const bool readOnly =
      ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  const auto r = readOnly ? soak::RunGame(run, TourScript(2, soak::Blinds(run.game(), 2)[0]), 5,
                                          {{"REEDWING_CHECK_INVARIANTS", "1"}})
                          : soak::ProcessResult{};
  ::umount2(folder.c_str(), MNT_DETACH);
  ASSERT_TRUE(readOnly);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  const std::string log = ReadFile(run.file("log.jsonl"));
  // The options screen tried to keep its settings and could not.
  EXPECT_NE(log.find("\"path\":\"rwg.ini\",\"result\":\"failed\""), std::string::npos);
  EXPECT_EQ(ReadFile(run.config() / "rwg.ini"), before);
  // Two option clicks failed to save; the player was told once, naming the
  // file and why, in a box and on standard error.
  EXPECT_GE(soak::LogEvents(log, "file", "write-failed").size(), 2u);
  const std::string told =
      "The settings could not be saved to " + folder + "/rwg.ini: Read-only file system.";
  size_t boxes = 0;
  for (const std::string& box : soak::LogEvents(log, "msgbox"))
    boxes += box.find(told) != std::string::npos;
  EXPECT_EQ(boxes, 1u) << log;
  EXPECT_NE(r.output.find("reedwing: " + told), std::string::npos) << r.output;
  // The outing still found its landscape on the media drive.
  EXPECT_NE(log.find("\"op\":\"read\",\"path\":\"R:\\\\terrain\\\\l2"), std::string::npos);
  EXPECT_TRUE(fs::exists(run.file("end.json")));
}

TEST(Settings, TenMegabytesOfOtherKeysBeforeTheGamesOwn) {
  DamageableRun run;
  soak::WriteBytes(run.game() / "season.dat", soak::SeasonBytes({"Hardy", 3, 1, 0, 1, 5, 0, 0, 2}));
  std::string text = "[Padding]\r\n";
  for (int i = 0; text.size() < 10u << 20; ++i) text += "Key" + std::to_string(i) + "=value\r\n";
  text += ReadFile(run.config() / "rwg.ini");
  run.Settings(text);
  const auto r = soak::RunGame(run, TourScript(3, soak::Blinds(run.game(), 3)[0]), 5);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  const std::string log = ReadFile(run.file("log.jsonl"));
  EXPECT_NE(log.find("\"op\":\"read\",\"path\":\"R:\\\\terrain\\\\l3"), std::string::npos);
  // The options written on the way kept every other byte.
  const std::string after = ReadFile(run.config() / "rwg.ini");
  EXPECT_EQ(after.compare(0, 10u << 20, text, 0, 10u << 20), 0);
}

}  // namespace
}  // namespace rw::hardening
