// SPDX-License-Identifier: GPL-3.0-or-later
// The season file: its exact bytes, where it lives and how it survives
// damaged files and read-only folders.
#include "season/season_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "season/season.h"
#include "state/frm_main.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A season record written by hand: the name, then 17 little-endian
// integers, every one different (negative ones and the reserved ones
// included) so a swapped or dropped member shows.
std::vector<uint8_t> Fixture() {
  std::vector<uint8_t> b = {'D', 'u', 'c', 'k', ' ', 'H', 'u', 'n', 't',
                            'e', 'r', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const int16_t ints[17] = {3,  2,  1, -2,  1,    14,    0x1234, 1,     2,
                            77, -1, 2, 500, -300, 32767, 123,    -32768};
  for (int16_t v : ints) {
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) & 0xFF));
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
  }
  return b;
}

class SeasonFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "game");
    fs::create_directories(dir_ / "data");
    SetGameDir((dir_ / "game").string());
    SetDataDir((dir_ / "data").string());
  }
  void TearDown() override {
    SetGameDir("");
    SetDataDir("");
  }
  fs::path GameFile() const { return dir_ / "game" / "season.dat"; }
  test::TempDir scratch_{"rw_season"};
  const fs::path dir_ = scratch_.Path();
};

TEST_F(SeasonFileTest, DecodesEveryMemberFromItsOffset) {
  auto bytes = Fixture();
  SeasonBytes b;
  std::copy(bytes.begin(), bytes.end(), b.begin());
  SeasonRecord s = DecodeSeason(b);
  EXPECT_EQ(std::string(s.PlayerName.data(), 18), "Duck Hunter       ");
  EXPECT_EQ(s.LocationType, 3);
  EXPECT_EQ(s.Blind, 2);
  EXPECT_EQ(s.GroundCover, 1);
  EXPECT_EQ(s.Reserved1, -2);
  EXPECT_EQ(s.SeasonMonth, 1);
  EXPECT_EQ(s.SeasonDay, 14);
  EXPECT_EQ(s.Reserved2, 0x1234);
  EXPECT_EQ(s.Weather, 1);
  EXPECT_EQ(s.Citations, 2);
  EXPECT_EQ(s.GunSensitivity, 77);
  EXPECT_EQ(s.InvertY, -1);
  EXPECT_EQ(s.GunType, 2);
  EXPECT_EQ(s.Reserved3, 500);
  EXPECT_EQ(s.Reserved4, -300);
  EXPECT_EQ(s.Reserved5, 32767);
  EXPECT_EQ(s.WindDirection, 123);
  EXPECT_EQ(s.Reserved6, -32768);
}

TEST_F(SeasonFileTest, LoadAndSaveReproduceTheFileByteForByteWithItsTail) {
  auto bytes = Fixture();
  // A longer file keeps what lies after the record.
  for (uint8_t extra : {0xDE, 0xAD, 0x00, 0xBE, 0xEF}) bytes.push_back(extra);
  WriteBytes(GameFile(), bytes);
  FrmMain w;
  ASSERT_TRUE(SeasonFileExists(w));
  DataLoad(w);
  EXPECT_EQ(w.Season.Reserved4, -300);
  DataSave(w);
  EXPECT_EQ(ReadBytes(GameFile()), bytes);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "game"), fs::directory_iterator()), 1);
}

TEST_F(SeasonFileTest, NewSeasonForAlStoresTheNamePaddedAndOctoberThird) {
  FrmMain w;
  w.Season.GunType = 3;
  w.Season.Citations = 2;
  w.Season.GunSensitivity = 40;
  w.txtPlayerName.text = "Al";
  CreateNewSeason(w);
  auto b = ReadBytes(GameFile());
  ASSERT_EQ(b.size(), 52u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 18), "Al" + std::string(16, ' '));
  EXPECT_EQ(b[28], 3);
  EXPECT_EQ(b[29], 0);
  EXPECT_EQ(b[26], 0);   // October
  EXPECT_EQ(b[34], 0);   // citations reset
  EXPECT_EQ(b[40], 3);   // the gun carries over
  EXPECT_EQ(b[36], 40);  // a set sensitivity stays
  EXPECT_EQ(b[38], 1);   // an unset invert becomes normal
  EXPECT_EQ(w.Season.GunType, 3);
  EXPECT_EQ(w.CalendarMarkerX, 221);
  EXPECT_EQ(w.CalendarMarkerY, 209);
  EXPECT_EQ(w.lblCal.left, 221);
  EXPECT_EQ(w.lblCal.top, 209);
}

TEST_F(SeasonFileTest, LongNamesKeepTheirFirstEighteenCharacters) {
  FrmMain w;
  w.txtPlayerName.text = "Bartholomew Jenkins III";  // 23
  w.txtPlayerName.text += "XY";                      // 25
  CreateNewSeason(w);
  auto b = ReadBytes(GameFile());
  EXPECT_EQ(std::string(b.begin(), b.begin() + 18), "Bartholomew Jenkin");
  w.txtPlayerName.text = std::string(1000, 'Q');
  CreateNewSeason(w);
  EXPECT_EQ(ReadBytes(GameFile()).size(), 52u);
}

TEST_F(SeasonFileTest, ZeroOptionsLoadAsDefaultsAndSetTheInvertBox) {
  struct Case {
    int16_t sensitivity, invert;
    int16_t wantSensitivity, wantInvert;
    int wantBox;
  };
  const Case cases[] = {{0, 0, 10, 1, 0}, {25, -1, 25, -1, 1}, {120, 1, 120, 1, 0}};
  for (const Case& c : cases) {
    SeasonRecord s;
    s.GunSensitivity = c.sensitivity;
    s.InvertY = c.invert;
    ASSERT_TRUE(WriteSeasonFile((dir_ / "game").string(), s));
    FrmMain w;
    w.chkInvertY.value = 1 - c.wantBox;  // the load must set it either way
    DataLoad(w);
    EXPECT_EQ(w.Season.GunSensitivity, c.wantSensitivity);
    EXPECT_EQ(w.Season.InvertY, c.wantInvert);
    EXPECT_EQ(w.chkInvertY.value, c.wantBox) << c.invert;
  }
}

TEST_F(SeasonFileTest, AShortFileIsNoSeasonAndIsLeftAlone) {
  auto bytes = Fixture();
  bytes.resize(51);
  WriteBytes(GameFile(), bytes);
  FrmMain w;
  EXPECT_FALSE(SeasonFileExists(w));
  EXPECT_EQ(ReadBytes(GameFile()), bytes);
  WriteBytes(GameFile(), {});
  EXPECT_FALSE(SeasonFileExists(w));
}

TEST_F(SeasonFileTest, TheNameIsFoundWhateverItsCaseAndKeptOnSave) {
  auto bytes = Fixture();
  WriteBytes(dir_ / "game" / "SeAsOn.DaT", bytes);
  FrmMain w;
  ASSERT_TRUE(SeasonFileExists(w));
  DataLoad(w);
  EXPECT_EQ(w.Season.SeasonDay, 14);
  w.Season.SeasonDay = 15;
  DataSave(w);
  EXPECT_FALSE(fs::exists(GameFile()));  // no second file beside it
  EXPECT_EQ(ReadBytes(dir_ / "game" / "SeAsOn.DaT")[28], 15);
  DeleteSeasonFile(w);
  EXPECT_FALSE(fs::exists(dir_ / "game" / "SeAsOn.DaT"));
  EXPECT_FALSE(SeasonFileExists(w));
  DeleteSeasonFile(w);  // already gone: nothing happens
}

TEST_F(SeasonFileTest, ALeftOverTemporaryFileDoesNotDisturbTheSeason) {
  // A save cut off before its rename leaves the old season and a stray
  // temporary file; the season still loads, the next save succeeds and
  // clears the stray away. A fresh one (another game saving right now) and
  // files that only look alike stay.
  auto bytes = Fixture();
  WriteBytes(GameFile(), bytes);
  const fs::path game = dir_ / "game";
  for (const char* name : {".season.dat.a1b2c3", ".season.dat.fresh1", ".season.dat.toolong7",
                           "season.dat.a1b2c3", ".season.dat.bak"})
    WriteBytes(game / name, {1, 2, 3});
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  for (const char* name :
       {".season.dat.a1b2c3", ".season.dat.toolong7", "season.dat.a1b2c3", ".season.dat.bak"})
    fs::last_write_time(game / name, old);
  FrmMain w;
  ASSERT_TRUE(SeasonFileExists(w));
  DataLoad(w);
  EXPECT_EQ(w.Season.GunSensitivity, 77);
  DataSave(w);
  EXPECT_EQ(ReadBytes(GameFile()), bytes);
  EXPECT_FALSE(fs::exists(game / ".season.dat.a1b2c3"));
  for (const char* name :
       {".season.dat.fresh1", ".season.dat.toolong7", "season.dat.a1b2c3", ".season.dat.bak"})
    EXPECT_TRUE(fs::exists(game / name)) << name;
}

TEST_F(SeasonFileTest, AReadOnlyGameFolderKeepsTheSeasonInTheDataFolder) {
  // sysfs takes no new files, whoever asks.
  if (::access("/sys/kernel", F_OK) != 0) GTEST_SKIP() << "no /sys";
  SetGameDir("/sys/kernel");
  FrmMain w;
  EXPECT_FALSE(SeasonFileExists(w));
  w.txtPlayerName.text = "Reader";
  CreateNewSeason(w);
  fs::path saved = dir_ / "data" / "season.dat";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_TRUE(SeasonFileExists(w));
  FrmMain again;
  DataLoad(again);
  EXPECT_EQ(std::string(again.Season.PlayerName.data(), 6), "Reader");
  DeleteSeasonFile(again);
  EXPECT_FALSE(fs::exists(saved));
}

// A season in both folders: the one saved last is played, whichever folder
// it is in, and the other is left alone as a backup.
TEST_F(SeasonFileTest, OfTwoSeasonsTheNewerIsPlayedAndTheOlderKept) {
  const fs::path data = dir_ / "data" / "season.dat";
  auto record = Fixture();
  WriteBytes(GameFile(), record);
  record[0] = 'X';
  WriteBytes(data, record);
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* what;
    fs::file_time_type game, data;
    fs::path played;
  };
  const Case cases[] = {
      {"the data folder's is newer", now - std::chrono::hours(1), now, data},
      {"the game folder's is newer", now, now - std::chrono::hours(1), GameFile()},
      // On a tie the folder saves go to wins: the writable game folder.
      {"the same time", now, now, GameFile()},
  };
  for (const Case& c : cases) {
    fs::last_write_time(GameFile(), c.game);
    fs::last_write_time(data, c.data);
    EXPECT_EQ(FindSeasonFile(), c.played.string()) << c.what;
    EXPECT_TRUE(fs::exists(GameFile()) && fs::exists(data)) << c.what;
  }
}

// The old season's setuid bit once came with every save; the new file has
// the old bits within the umask and never an execute or set-id bit.
TEST_F(SeasonFileTest, ASaveKeepsNoSetuidBitAndFollowsTheUmask) {
  WriteBytes(GameFile(), Fixture());
  ASSERT_EQ(::chmod(GameFile().c_str(), 04755), 0);
  const mode_t old = ::umask(022);
  ASSERT_TRUE(WriteSeasonFile((dir_ / "game").string(), SeasonRecord{}));
  struct stat st;
  ASSERT_EQ(::stat(GameFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  fs::remove(GameFile());
  ::umask(077);
  ASSERT_TRUE(WriteSeasonFile((dir_ / "game").string(), SeasonRecord{}));
  ::umask(old);
  ASSERT_EQ(::stat(GameFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Only 64 KB of what follows the record are read or kept: a season file
// padded to gigabytes is read in a moment and saved small.
TEST_F(SeasonFileTest, AHugeTailIsCutToItsBound) {
  auto record = Fixture();
  record.resize(kSeasonRecordSize + 100, 'T');
  WriteBytes(GameFile(), record);
  ASSERT_EQ(::truncate(GameFile().c_str(), 3ll << 30), 0);
  auto read = ReadSeasonFile(GameFile().string());
  ASSERT_TRUE(read.has_value());
  ASSERT_TRUE(WriteSeasonFile((dir_ / "game").string(), *read));
  const auto after = ReadBytes(GameFile());
  ASSERT_EQ(after.size(), kSeasonRecordSize + kMaxSeasonTail);
  EXPECT_TRUE(std::equal(record.begin(), record.end(), after.begin()));
}

}  // namespace
}  // namespace rw
