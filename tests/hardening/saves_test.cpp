// SPDX-License-Identifier: GPL-3.0-or-later
// A season save that is cut short: killed between writing the new season
// and putting it in place, on a full disk, into a read-only folder. The
// season on disk is always the old one or the new one, whole.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include "hardening/tour.h"

namespace rw::hardening {
namespace {

using soak::GameRun;

// Home screen, then "Exit Reedwing": the season is saved and the program ends.
const char* kExitScript = "wait 6\nclick L 27 282\nwait 2\n";

const soak::SeasonValues kOld{"Old Season", 2, 1, 0, 1, 7, 0, 1, 2};

// The season a start from kOld saves on exit: the same, one day on.
bool IsOldOrNew(const std::string& bytes, const std::string& old) {
  if (bytes == old) return true;
  return bytes.size() == 52 && bytes.compare(0, 18, old, 0, 18) == 0 &&
         bytes[18 + 2 * 5] == old[18 + 2 * 5] + 1;  // SeasonDay moved on by one
}

std::vector<fs::path> Leftovers(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".season", 0) == 0) out.push_back(e.path());
  return out;
}

TEST(InterruptedSave, KilledBeforeTheRenameKeepsTheOldSeason) {
  GameRun run;
  const std::string old = soak::SeasonBytes(kOld);
  soak::WriteBytes(run.game() / "season.dat", old);
  const auto r = soak::RunGame(run, kExitScript, 1, {{"REEDWING_TEST_PAUSE_SAVE", "kill"}});
  ASSERT_EQ(r.signal, SIGKILL) << soak::Describe(r);
  EXPECT_EQ(ReadFile(run.game() / "season.dat"), old);

  // The next start reads the old season and saves over it, whole.
  const auto again = soak::RunGame(run, kExitScript, 1);
  ASSERT_EQ(again.exitCode, 0) << soak::Describe(again);
  const std::string now = ReadFile(run.game() / "season.dat");
  EXPECT_NE(now, old);
  EXPECT_TRUE(IsOldOrNew(now, old));
}

TEST(InterruptedSave, StoppedBeforeTheRenameHasTheNewSeasonWholeBesideTheOld) {
  GameRun run;
  const std::string old = soak::SeasonBytes(kOld);
  soak::WriteBytes(run.game() / "season.dat", old);
  std::string seen, temp;
  const auto r =
      soak::RunGame(run, kExitScript, 1, {{"REEDWING_TEST_PAUSE_SAVE", "stop"}}, {}, 120, [&] {
        seen = ReadFile(run.game() / "season.dat");
        auto left = Leftovers(run.game());
        if (left.size() == 1) temp = ReadFile(left[0]);
      });
  ASSERT_TRUE(r.stopped) << soak::Describe(r);
  EXPECT_EQ(seen, old);
  EXPECT_EQ(temp.size(), 52u);
  EXPECT_TRUE(IsOldOrNew(temp, old) && temp != old);
  EXPECT_EQ(ReadFile(run.game() / "season.dat"), old);
}

// File systems of the test's own over the run's folders, taken away again
// before the run's folders are removed (declare it after the run).
class Mounts {
 public:
  ~Mounts() {
    for (auto it = mounts_.rbegin(); it != mounts_.rend(); ++it) ::umount2(it->c_str(), MNT_DETACH);
  }
  bool Tmpfs(const fs::path& at, const std::string& options) {
    fs::create_directories(at);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) != 0) return false;
    mounts_.push_back(at);
    return true;
  }
  bool BindReadOnly(const fs::path& at) {
    if (::mount(at.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    mounts_.push_back(at);
    return ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::vector<fs::path> mounts_;
};

TEST(OnAFileSystemOfItsOwn, AFullDiskKeepsTheOldSeason) {
  GameRun run;
  Mounts mounts;
  // The game folder moves onto a small file system of its own.
  const fs::path game = run.game();
  std::vector<std::pair<fs::path, fs::path>> links;
  for (const auto& e : fs::directory_iterator(game))
    if (fs::is_symlink(e.path()))
      links.emplace_back(e.path().filename(), fs::read_symlink(e.path()));
  fs::remove_all(game);
  if (!mounts.Tmpfs(game, "size=64k")) GTEST_SKIP() << "cannot mount a file system here";
  for (const auto& [name, target] : links) fs::create_symlink(target, game / name);
  const std::string old = soak::SeasonBytes(kOld);
  soak::WriteBytes(game / "season.dat", old);
  // Fill it to the last byte.
  {
    std::ofstream fill(game / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (fill.write(block.data(), block.size())) {
    }
  }
  {
    std::ofstream fill(game / "filler2", std::ios::binary);
    while (fill.put('x')) fill.flush();
  }
  const auto r = soak::RunGame(run, kExitScript, 1);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_EQ(ReadFile(game / "season.dat"), old);
  const std::string log = ReadFile(run.file("log.jsonl"));
  EXPECT_NE(log.find("write-failed"), std::string::npos) << log;
  EXPECT_TRUE(Leftovers(game).empty());
}

TEST(OnAFileSystemOfItsOwn, AReadOnlyGameFolderSavesInTheDataFolder) {
  GameRun run;
  const std::string old = soak::SeasonBytes(kOld);
  soak::WriteBytes(run.game() / "season.dat", old);
  Mounts mounts;
  if (!mounts.BindReadOnly(run.game())) GTEST_SKIP() << "cannot mount a file system here";
  const auto r = soak::RunGame(run, kExitScript, 1);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_EQ(ReadFile(run.game() / "season.dat"), old);
  const std::string mine = ReadFile(soak::DataHome(run) / "reedwing" / "season.dat");
  EXPECT_TRUE(IsOldOrNew(mine, old) && mine != old) << mine.size();
  EXPECT_TRUE(soak::WritesOutside(run, ReadFile(run.file("log.jsonl"))).empty());
}

TEST(OnAFileSystemOfItsOwn, NoFolderToWriteToKeepsTheOldSeasonAndGoesOn) {
  GameRun run;
  const std::string old = soak::SeasonBytes(kOld);
  soak::WriteBytes(run.game() / "season.dat", old);
  fs::create_directories(soak::DataHome(run) / "reedwing");
  Mounts mounts;
  if (!mounts.BindReadOnly(run.game()) || !mounts.BindReadOnly(soak::DataHome(run)))
    GTEST_SKIP() << "cannot mount a file system here";
  const auto r = soak::RunGame(run, kExitScript, 1);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_EQ(ReadFile(run.game() / "season.dat"), old);
  EXPECT_FALSE(fs::exists(soak::DataHome(run) / "reedwing" / "season.dat"));
  const std::string log = ReadFile(run.file("log.jsonl"));
  EXPECT_NE(log.find("the season could not be saved"), std::string::npos) << log;
}

// A read-only data folder for an installed game's season: the player is
// told once, in a box and on standard error, which file and why; the old
// season stays and the game goes on to its end.
TEST(OnAFileSystemOfItsOwn, AReadOnlyDataFolderTellsThePlayerOnceAndKeepsTheOldSeason) {
  GameRun run;
  const std::string old = soak::SeasonBytes(kOld);
  const fs::path mine = soak::DataHome(run) / "reedwing" / "season.dat";
  fs::create_directories(mine.parent_path());
  soak::WriteBytes(mine, old);
  Mounts mounts;
  if (!mounts.BindReadOnly(run.game()) || !mounts.BindReadOnly(soak::DataHome(run)))
    GTEST_SKIP() << "cannot mount a file system here";
  const auto r = soak::RunGame(run, kExitScript, 1);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_EQ(ReadFile(mine), old);
  const std::string log = ReadFile(run.file("log.jsonl"));
  const auto boxes = soak::LogEvents(log, "msgbox");
  std::vector<std::string> told;
  for (const std::string& b : boxes)
    if (b.find("could not be saved") != std::string::npos) told.push_back(b);
  ASSERT_EQ(told.size(), 1u) << log;
  const std::string line =
      "The season could not be saved to " + mine.string() +
      ": Read-only file system. The game goes on; the file on disk is as it was.";
  EXPECT_NE(told[0].find(line), std::string::npos) << told[0];
  EXPECT_NE(r.output.find("reedwing: " + line + "\n"), std::string::npos) << r.output;
  EXPECT_EQ(soak::LogEvents(log, "end").size(), 1u);
}

// Three exits with the game folder read-only put three days into the data
// folder's season; with the folder writable again the newer one is played,
// not the stale one in the game folder, which stays as a backup until the
// next save replaces it.
TEST(OnAFileSystemOfItsOwn, AGameFolderReadOnlyThenWritableAgainPlaysTheNewerSeason) {
  GameRun run;
  const std::string old = soak::SeasonBytes(kOld);
  soak::WriteBytes(run.game() / "season.dat", old);
  const fs::path mine = soak::DataHome(run) / "reedwing" / "season.dat";
  {
    Mounts mounts;
    if (!mounts.BindReadOnly(run.game())) GTEST_SKIP() << "cannot mount a file system here";
    for (int i = 0; i < 3; ++i) {
      const auto r = soak::RunGame(run, kExitScript, 1);
      ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
    }
  }
  const int dayAt = 18 + 2 * 5;
  ASSERT_EQ(ReadFile(mine)[dayAt], old[dayAt] + 3);
  const auto r = soak::RunGame(run, kExitScript, 1);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  const std::string log = ReadFile(run.file("log.jsonl"));
  EXPECT_FALSE(soak::LogEvents(log, "season").empty()) << log;
  EXPECT_NE(log.find("\"backup\":\"" + (run.game() / "season.dat").string()), std::string::npos)
      << log;
  // The fourth day went to the writable game folder; the data folder's
  // copy is now the older one.
  EXPECT_EQ(ReadFile(run.game() / "season.dat")[dayAt], old[dayAt] + 4);
  EXPECT_EQ(ReadFile(mine)[dayAt], old[dayAt] + 3);
}

}  // namespace
}  // namespace rw::hardening
