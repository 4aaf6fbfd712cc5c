// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game, headless: the truck radio, an outing's music and the
// marsh's sounds, and a game that goes on without any of its sound files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "e2e/harness.h"
#include "support/scripts.h"
#include "support/season_writer.h"

namespace rw::e2e {
namespace {

void WriteSeason(const fs::path& path, int gun) {
  support::WriteSeason(path, {.day = 10, .gun = gun});  // the 10th of October
}

std::string Field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  size_t p = line.find(tag);
  if (p == std::string::npos) return "";
  p += tag.size();
  if (line[p] == '"') return line.substr(p + 1, line.find('"', p + 1) - p - 1);
  return line.substr(p, line.find_first_of(",}", p) - p);
}

// "command=result" for each music command, "path:mode:result" for sounds.
std::vector<std::string> Events(const GameRun& run) {
  std::vector<std::string> out;
  std::istringstream in(run.log());
  for (std::string line; std::getline(in, line);) {
    std::string event = Field(line, "event");
    if (event == "mci") out.push_back(Field(line, "command") + "=" + Field(line, "result"));
    if (event == "sound")
      out.push_back(Field(line, "path") + ":" + Field(line, "mode") + ":" + Field(line, "result"));
  }
  return out;
}

size_t IndexOf(const std::vector<std::string>& events, const std::string& prefix, size_t from = 0) {
  for (size_t i = from; i < events.size(); ++i)
    if (events[i].rfind(prefix, 0) == 0) return i;
  return events.size();
}

TEST(GameSound, TheRadioPlaysInTheCabAndStopsWhenLeaving) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 1);
  ASSERT_EQ(run.Run("wait 6\n"
                    "click L 150 200\nwait 2\n"     // into the cab
                    "click L 90 135\nwait 20\n"     // tune the radio
                    "click L 500 165\nwait 30\n"),  // out of the cab
            0)
      << run.log();
  std::vector<std::string> ev = Events(run);
  const size_t inCab = IndexOf(ev, "\\\\audio\\\\if2.wav:async:played");
  const size_t radio = IndexOf(ev, "Stop cdaudio=", inCab);
  ASSERT_LT(radio + 10, ev.size()) << run.log();
  // Nothing was playing: both stops fail, then the first drive plays.
  EXPECT_EQ(ev[radio], "Stop cdaudio=263");
  EXPECT_EQ(ev[radio + 1], "Stop cdaudio1=263");
  EXPECT_EQ(ev[radio + 2], "Open cdaudio=0");
  EXPECT_EQ(ev[radio + 3], "status cdaudio number of tracks=0");
  const std::string track = ev[radio + 4];
  EXPECT_TRUE(track == "status cdaudio position track 5=0" ||
              track == "status cdaudio position track 6=0")
      << track;
  EXPECT_EQ(ev[radio + 7].rfind("Play cdaudio from ", 0), 0u);
  EXPECT_EQ(ev[radio + 7].substr(ev[radio + 7].size() - 2), "=0") << ev[radio + 7];
  const size_t leave = IndexOf(ev, "\\\\audio\\\\if5.wav:async:played", radio);
  ASSERT_LT(leave + 3, ev.size());
  EXPECT_EQ(ev[leave + 1], "Stop cdaudio=0");
  EXPECT_EQ(ev[leave + 2], "Close cdaudio=0");
  // The birds of the menu screens sing outside the cab only.
  for (size_t i = inCab; i < leave; ++i)
    EXPECT_EQ(ev[i].find("ambbird"), std::string::npos) << ev[i];
  EXPECT_LT(IndexOf(ev, "\\\\audio\\\\ambbird", leave), ev.size());
}

std::string ToTheFieldBlind(const GameRun& run, const std::string& then) {
  return test::ToTheFieldBlind(run.game(), then);
}

TEST(GameSound, AnOutingPlaysTheWeathersTrackAndTheMarsh) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 2);
  ASSERT_EQ(run.Run(ToTheFieldBlind(run, "wait 20\ndump blind.json\n")), 0) << run.log();
  const std::string blind = run.Dump("blind.json");
  ASSERT_EQ(JsonNumber(blind, "InFrameLoop"), -1);
  const int track = static_cast<int>(JsonNumber(blind, "Weather")) + 2;
  std::vector<std::string> ev = Events(run);
  const size_t start = IndexOf(ev, "status cdaudio position track " + std::to_string(track) + "=0");
  ASSERT_LT(start + 3, ev.size()) << run.log();
  EXPECT_EQ(ev[start + 3].rfind("Play cdaudio from ", 0), 0u);
  EXPECT_EQ(ev[start + 3].substr(ev[start + 3].size() - 2), "=0");
  // Ducks over the marsh, never over another sound, and no songbirds.
  size_t played = 0;
  for (size_t i = start; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].find("ambbird"), std::string::npos) << ev[i];
    if (ev[i].find("ambduck") != std::string::npos) {
      EXPECT_NE(ev[i].find(":ambient:"), std::string::npos) << ev[i];
      if (ev[i].find(":played") != std::string::npos) ++played;
    }
  }
  EXPECT_GT(played, 0u);
}

TEST(GameSound, AnOutingsMusicLastsUntilItIsRestarted) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 2);
  // Sixteen minutes in the blind: one restart of the weather's track.
  ASSERT_EQ(run.Run(ToTheFieldBlind(run, "wait 990\ndump blind.json\n")), 0) << run.log();
  const int track = static_cast<int>(JsonNumber(run.Dump("blind.json"), "Weather")) + 2;
  struct Music {
    double t;
    std::string op, ranges;
  };
  std::vector<Music> music;
  for (const std::string& l : run.LogLines("music"))
    music.push_back({std::stod(Field(l, "t")), Field(l, "op"), Field(l, "ranges")});
  ASSERT_EQ(music.size(), 3u) << run.log();
  EXPECT_EQ(music[0].op, "start");
  EXPECT_EQ(music[1].op, "stop");
  EXPECT_EQ(music[2].op, "start");
  EXPECT_EQ(music[2].ranges, music[0].ranges);
  EXPECT_NEAR(music[1].t - music[0].t, 900, 0.1);
  // The whole track: its tune over and over, enough times to outlast the
  // restart and not one time more.
  char file[32];
  double from = -1, tune = 0;
  int times = 0;
  ASSERT_EQ(std::sscanf(music[0].ranges.c_str(), "%31s %lf %lf x%d", file, &from, &tune, &times), 4)
      << music[0].ranges;
  EXPECT_EQ(file, "track0" + std::to_string(track) + ".ogg");
  EXPECT_EQ(from, 0.0);
  EXPECT_GE(times * tune, 900.0);
  EXPECT_LT((times - 1) * tune, 900.0);
}

TEST(GameSound, WithoutSoundFilesOrMusicTheGameGoesOn) {
  GameRun run;
  WriteSeason(run.game() / "season.dat", 3);
  fs::remove(run.game() / "audio");
  run.Settings("[Settings]\r\n");  // no media drive: no disc
  ASSERT_EQ(run.Run(ToTheFieldBlind(run, "wait 10\ndump blind.json\n")), 0) << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("blind.json"), "InFrameLoop"), -1);
  std::vector<std::string> ev = Events(run);
  ASSERT_FALSE(ev.empty());
  for (const std::string& e : ev) {
    if (e.find(":async:") != std::string::npos) {
      EXPECT_NE(e.find(":default"), std::string::npos) << e;
    }
    if (e.find(":ambient:") != std::string::npos) {
      EXPECT_TRUE(e.find(":silent") != std::string::npos || e.find(":skipped") != std::string::npos)
          << e;
    }
    if (e.find("cdaudio") != std::string::npos) {
      EXPECT_NE(e.substr(e.size() - 2), "=0") << e;
    }
  }
}

}  // namespace
}  // namespace rw::e2e
