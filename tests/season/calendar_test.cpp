// SPDX-License-Identifier: GPL-3.0-or-later
// The day advance: month ends, the calendar marker, the last days of the
// season and the weather of each day.
#include "season/calendar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "season/season.h"
#include "state/frm_main.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// A window on a headless backend, with the log going to a file so the
// message boxes can be counted.
class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptLine>{}, scratch_.Path(),
                                                 HeadlessOptions{});
    SetBackend(backend_.get());
    OpenLog(log_.string());
  }
  void TearDown() override {
    CloseLog();
    SetBackend(nullptr);
  }
  int MessageCount(const std::string& text) {
    CloseLog();
    std::ifstream in(log_);
    std::string line;
    int n = 0;
    while (std::getline(in, line))
      if (line.find("\"msgbox\"") != std::string::npos && line.find(text) != std::string::npos) ++n;
    OpenLog(log_.string());  // starts the file afresh
    return n;
  }
  void Day(FrmMain& w, int month, int day) {
    w.Season.SeasonMonth = static_cast<Integer>(month);
    w.Season.SeasonDay = static_cast<Integer>(day);
  }
  std::unique_ptr<HeadlessBackend> backend_;
  test::TempDir scratch_{"rw_calendar"};
  const fs::path log_ = scratch_ / "log.jsonl";
};

TEST_F(CalendarTest, MonthEndsMoveTheMarkerToTheFirstCell) {
  struct Case {
    int month, day, wantMonth, wantDay, x, y;
  };
  const Case cases[] = {
      {0, 31, 1, 1, 101, 209},  {1, 30, 2, 1, 141, 209},  {2, 31, 3, 1, 201, 209},
      {0, 3, 0, 4, 101, 229},   {0, 10, 0, 11, 101, 249}, {1, 28, 1, 29, 101, 289},
      {2, 26, 2, 27, 101, 289}, {3, 2, 3, 3, 101, 229},   {3, 9, 3, 10, 101, 249},
  };
  for (const Case& c : cases) {
    FrmMain w;
    Day(w, c.month, c.day);
    AdvanceDay(w);
    EXPECT_EQ(w.Season.SeasonMonth, c.wantMonth) << c.month << "/" << c.day;
    EXPECT_EQ(w.Season.SeasonDay, c.wantDay) << c.month << "/" << c.day;
    EXPECT_EQ(w.CalendarMarkerX, c.x) << c.month << "/" << c.day;
    EXPECT_EQ(w.CalendarMarkerY, c.y) << c.month << "/" << c.day;
    EXPECT_EQ(w.lblCal.left, c.x);
    EXPECT_EQ(w.lblCal.top, c.y);
    EXPECT_EQ(w.ScreenState, 0);
  }
}

TEST_F(CalendarTest, EveryDayOfTheSeasonSitsInTheNextCell) {
  // Walking the whole season: each day is one column right of the day
  // before, or the first column of the next row, or the month's first cell.
  FrmMain w;
  Day(w, 0, 3);
  w.CalendarMarkerX = 221;
  w.CalendarMarkerY = 209;
  int days = 0;
  while (!(w.Season.SeasonMonth == 3 && w.Season.SeasonDay == 17)) {
    int month = w.Season.SeasonMonth;
    int x = w.CalendarMarkerX, y = w.CalendarMarkerY;
    AdvanceDay(w);
    ++days;
    ASSERT_LT(days, 200);
    int nx = w.CalendarMarkerX, ny = w.CalendarMarkerY;
    EXPECT_TRUE(nx >= 101 && nx <= 221 && (nx - 101) % 20 == 0) << nx;
    EXPECT_TRUE(ny >= 209 && ny <= 289 && (ny - 209) % 20 == 0) << ny;
    if (w.Season.SeasonMonth != month) {
      EXPECT_EQ(ny, 209);
    } else if (x == 221) {
      EXPECT_EQ(nx, 101);
      EXPECT_EQ(ny, y + 20);
    } else {
      EXPECT_EQ(nx, x + 20);
      EXPECT_EQ(ny, y);
    }
  }
  // October 3 to January 17.
  EXPECT_EQ(days, 28 + 30 + 31 + 17);
  EXPECT_EQ(w.ScreenState, 0);
}

TEST_F(CalendarTest, TheLastDaysOfTheSeason) {
  FrmMain w;
  Day(w, 3, 15);
  MessageCount("");
  AdvanceDay(w);  // January 16
  EXPECT_EQ(MessageCount("Today is the last day of Hunting Season."), 1);
  EXPECT_EQ(w.ScreenState, 0);
  AdvanceDay(w);  // January 17
  EXPECT_EQ(MessageCount("msgbox"), 0);
  EXPECT_EQ(MessageCount(""), 0);
  EXPECT_EQ(w.ScreenState, 0);
  EXPECT_EQ(w.CalendarMarkerX, 101);
  EXPECT_EQ(w.CalendarMarkerY, 269);
  AdvanceDay(w);  // January 18: the season is over
  EXPECT_EQ(w.Season.SeasonDay, 18);
  EXPECT_EQ(w.ScreenState, kScreenSeasonOver);
  EXPECT_EQ(w.CalendarMarkerX, 101);
  EXPECT_EQ(w.CalendarMarkerY, 269);
  w.ScreenState = 0;
  AdvanceDay(w);  // and every day after it
  EXPECT_EQ(w.Season.SeasonDay, 19);
  EXPECT_EQ(w.ScreenState, kScreenSeasonOver);
  EXPECT_EQ(MessageCount(""), 0);
}

TEST_F(CalendarTest, AnEmptyRecordBecomesOctoberFirstWithoutMovingTheMarker) {
  FrmMain w;
  w.CalendarMarkerX = 7;
  w.CalendarMarkerY = 8;
  w.lblCal.left = 100;
  w.lblCal.top = 228;
  AdvanceDay(w);
  EXPECT_EQ(w.Season.SeasonMonth, 0);
  EXPECT_EQ(w.Season.SeasonDay, 1);
  EXPECT_EQ(w.CalendarMarkerX, 7);
  EXPECT_EQ(w.CalendarMarkerY, 8);
  EXPECT_EQ(w.lblCal.left, 100);
  EXPECT_EQ(w.lblCal.top, 228);
}

TEST_F(CalendarTest, WeatherKeepsToItsMonthOverManySeeds) {
  int snowyGround[4] = {}, rain[4] = {}, snow[4] = {};
  // One window for every roll: making a window is far dearer than a roll.
  auto window = std::make_unique<FrmMain>();
  FrmMain& w = *window;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    SetFixedSeed(seed);
    for (int month = 0; month < 4; ++month) {
      w.Season = SeasonRecord{};
      w.Season.SeasonMonth = static_cast<Integer>(month);
      w.WeatherParticleMax = 17;
      w.FramePace = 0.5f;
      InitWeather(w);
      const SeasonRecord& s = w.Season;
      ASSERT_GE(s.GroundCover, 0);
      ASSERT_LE(s.GroundCover, month == 0 ? 1 : 2);
      ASSERT_GE(s.WindDirection, 0);
      ASSERT_LT(s.WindDirection, 180);
      ASSERT_LE(w.WeatherParticleMax, 399);
      ASSERT_GE(w.WeatherParticleMax, 0);
      if (s.GroundCover == 0) {
        ASSERT_EQ(s.Weather, 0);
        ASSERT_EQ(w.WeatherParticleMax, 17);  // dry ground keeps the count
      }
      if (s.GroundCover == 1) {
        ASSERT_NE(s.Weather, 2);  // no snow on wet ground
      }
      if (month == 0 || month == 3) {
        ASSERT_NE(s.Weather, 2);
      }
      if (month == 2 && s.GroundCover == 2) {
        ASSERT_GE(w.WeatherParticleMax, 100);
        ASSERT_LE(w.WeatherParticleMax, 299);
      }
      if (month == 3 && s.GroundCover == 2) {
        ASSERT_GE(w.WeatherParticleMax, 200);
      }
      for (int i = 0; i <= w.WeatherParticleMax; ++i) {
        const ParticleRecord& p = w.WeatherParticles[i];
        ASSERT_TRUE(p.X >= 0 && p.X < 2000 && p.Y >= 0 && p.Y < 800);
        ASSERT_TRUE(p.Speed == 0.5f || p.Speed == 1.5f || p.Speed == 2.5f) << p.Speed;
      }
      snowyGround[month] += s.GroundCover == 2;
      rain[month] += s.Weather == 1;
      snow[month] += s.Weather == 2;
    }
  }
  // Every possibility of the tables does turn up.
  EXPECT_EQ(snowyGround[0], 0);
  for (int m = 1; m < 4; ++m) EXPECT_GT(snowyGround[m], 0) << m;
  for (int m = 0; m < 4; ++m) EXPECT_GT(rain[m], 0) << m;
  EXPECT_GT(snow[1], 0);
  EXPECT_GT(snow[2], 0);
}

TEST_F(CalendarTest, TheDrawsComeInTheirOrder) {
  // Replays the generator by hand for a snowy January day: ground, weather,
  // particle count, then Y, X and speed of each particle, then the wind.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    SetFixedSeed(seed);
    FrmMain w;
    w.Season.SeasonMonth = 3;
    InitWeather(w);
    if (w.Season.GroundCover != 2) continue;
    SetFixedSeed(seed);
    Randomize();
    ASSERT_EQ(Floor(Rnd() * 3), 2);
    int weather = Floor(Rnd() * 10) > 3 ? 1 : 0;
    int max = Floor(Rnd() * 200) + 200;
    EXPECT_EQ(w.Season.Weather, weather);
    ASSERT_EQ(w.WeatherParticleMax, max);
    for (int i = 0; i <= max; ++i) {
      EXPECT_EQ(w.WeatherParticles[i].Y, Floor(Rnd() * 800));
      EXPECT_EQ(w.WeatherParticles[i].X, Floor(Rnd() * 2000));
      EXPECT_EQ(w.WeatherParticles[i].Speed, static_cast<float>(Floor(Rnd() * 3)));
    }
    EXPECT_EQ(w.Season.WindDirection, Floor(Rnd() * 180));
    return;
  }
  FAIL() << "no snowy January day in 200 seeds";
}

TEST(CalendarCells, DaysWithoutACell) {
  Integer x = 0, y = 0;
  EXPECT_FALSE(CalendarCell(0, 3, x, y));
  EXPECT_FALSE(CalendarCell(1, 31, x, y));
  EXPECT_FALSE(CalendarCell(3, 18, x, y));
  EXPECT_FALSE(CalendarCell(4, 1, x, y));
  EXPECT_TRUE(CalendarCell(3, 17, x, y));
  EXPECT_EQ(x, 101);
  EXPECT_EQ(y, 269);
}

}  // namespace
}  // namespace rw
