// SPDX-License-Identifier: GPL-3.0-or-later
// One hunting day on: the month ends, the last day, the calendar marker and
// the day's weather.
#include "season/calendar.h"

#include <algorithm>

#include "platform/runtime.h"
#include "season/season.h"

namespace rw {
namespace {

// One row of a month picture: the days it holds, its top and the offset of
// the marker's left (20 pixels a day).
struct CalendarRow {
  // Both first and last belong to the row, and offset is what must be added to 20 * day to give
  // the marker's x.
  Integer month, first, last, y, offset;
};

// Day ranges within a month don't overlap, so at most one row fits a date and the order of rows is
// free. A full week runs from x 101 to 221: October 11 gives 220 - 119 = 101, October 17 gives 340
// - 119 = 221.
constexpr CalendarRow kRows[] = {
    {0, 4, 10, 229, 21},    {0, 11, 17, 249, -119}, {0, 18, 24, 269, -259}, {0, 25, 31, 289, -399},
    {1, 1, 7, 209, 81},     {1, 8, 14, 229, -59},   {1, 15, 21, 249, -199}, {1, 22, 28, 269, -339},
    {1, 29, 30, 289, -479}, {2, 1, 5, 209, 121},    {2, 6, 12, 229, -19},   {2, 13, 19, 249, -159},
    {2, 20, 26, 269, -299}, {2, 27, 31, 289, -439}, {3, 1, 2, 209, 181},    {3, 3, 9, 229, 41},
    {3, 10, 16, 249, -99},  {3, 17, 17, 269, -239},
};

// With Rnd in 0 up to but not including 1, this gives 0 to n - 1, so Roll(10) > 6 holds for 7, 8
// and 9, three times in ten.
int Roll(int n) {
  return Floor(Rnd() * n);
}

}  // namespace

// x and y are written only on a match, so a caller must test the result before reading them.
bool CalendarCell(Integer month, Integer day, Integer& x, Integer& y) {
  for (const CalendarRow& r : kRows) {
    if (r.month == month && day >= r.first && day <= r.last) {
      x = static_cast<Integer>(20 * day + r.offset);
      y = r.y;
      return true;
    }
  }
  return false;
}

const char* MonthName(Integer month) {
  static const char* const kNames[] = {"October", "November", "December", "January"};
  return month >= 0 && month <= 3 ? kNames[month] : "";
}

// The day is raised first and then carried into the next month, because both the marker and the
// weather are chosen from the finished date.
void AdvanceDay(FrmMain& w) {
  SeasonRecord& s = w.Season;
  s.SeasonDay = static_cast<Integer>(s.SeasonDay + 1);
  switch (s.SeasonMonth) {
    case 0:
      if (s.SeasonDay > 31) {
        s.SeasonDay = 1;
        s.SeasonMonth = 1;
      }
      break;
    case 1:
      if (s.SeasonDay > 30) {
        s.SeasonDay = 1;
        s.SeasonMonth = 2;
      }
      break;
    case 2:
      if (s.SeasonDay > 31) {
        s.SeasonDay = 1;
        s.SeasonMonth = 3;
      }
      break;
    case 3:
      if (s.SeasonDay == 16) {
        MsgBox(w, "Today is the last day of Hunting Season.", MsgButtons::Ok, MsgIcon::None);
      } else if (s.SeasonDay > 17) {
        // First reached on day 18, which has no calendar cell: the marker stays put, yet the
        // weather below is still rolled.
        w.ScreenState = kScreenSeasonOver;
      }
      break;
    default:
      break;
  }
  Integer x, y;
  if (CalendarCell(s.SeasonMonth, s.SeasonDay, x, y)) {
    w.CalendarMarkerX = x;
    w.CalendarMarkerY = y;
    w.lblCal.left = x;
    w.lblCal.top = y;
  }
  InitWeather(w);
}

void InitWeather(FrmMain& w) {
  SeasonRecord& s = w.Season;
  Randomize();
  // The weather of wet and snowy ground is rolled before its particle count.
  switch (s.SeasonMonth) {
    case 0:
      s.GroundCover = static_cast<Integer>(Roll(2));
      if (s.GroundCover == 0) {
        // Bare ground leaves WeatherParticleMax as it was, and the loop at the end still places
        // particles by that older value.
        s.Weather = 0;
      } else {
        s.Weather = static_cast<Integer>(Roll(2));
        w.WeatherParticleMax = static_cast<Integer>(Roll(100) + 50);
      }
      break;
    case 1:
      s.GroundCover = static_cast<Integer>(Roll(3));
      if (s.GroundCover == 0) {
        s.Weather = 0;
      } else if (s.GroundCover == 1) {
        s.Weather = Roll(10) > 6 ? 1 : 0;
        // The count is rolled even when the weather came out 0.
        w.WeatherParticleMax = static_cast<Integer>(Roll(200) + 50);
      } else {
        s.Weather = Roll(10) > 6 ? 2 : 0;
        w.WeatherParticleMax = static_cast<Integer>(Roll(200) + 50);
      }
      break;
    case 2:
      s.GroundCover = static_cast<Integer>(Roll(3));
      if (s.GroundCover == 0) {
        s.Weather = 0;
      } else if (s.GroundCover == 1) {
        s.Weather = Roll(10) > 6 ? 1 : 0;
        w.WeatherParticleMax = static_cast<Integer>(Roll(100) + 25);
      } else {
        s.Weather = Roll(10) > 5 ? 2 : 0;
        w.WeatherParticleMax = static_cast<Integer>(Roll(200) + 100);
      }
      break;
    case 3:
      s.GroundCover = static_cast<Integer>(Roll(3));
      if (s.GroundCover == 0) {
        s.Weather = 0;
      } else if (s.GroundCover == 1) {
        s.Weather = Roll(10) > 7 ? 1 : 0;
        w.WeatherParticleMax = static_cast<Integer>(Roll(100));
      } else {
        // A snowy January day brings rain, not snow.
        s.Weather = Roll(10) > 3 ? 1 : 0;
        w.WeatherParticleMax = static_cast<Integer>(Roll(200) + 200);
      }
      break;
    default:
      break;  // no season month: the day keeps its weather
  }
  // WeatherParticleMax serves as the last index, not a count: 50 places 51 particles if the array
  // holds that many. The clamp keeps the index inside the array, and -1, also the result for an
  // empty array, skips the loop.
  int last =
      std::clamp<int>(w.WeatherParticleMax, -1, static_cast<int>(w.WeatherParticles.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    ParticleRecord& p = w.WeatherParticles[i];
    p.Y = static_cast<Integer>(Roll(800));
    p.X = static_cast<Integer>(Roll(2000));
    p.Speed = static_cast<Single>(Roll(3)) + w.FramePace;
  }
  s.WindDirection = static_cast<Integer>(Roll(180));
}

}  // namespace rw
