// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual disc: its positions, what a play range plays, and the music
// procedures' command sequences on one drive, the other, or none.
#include "platform/mci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "audio/audio.h"
#include "audio_fixture.h"

namespace rw::test {
namespace {

// A disc of three audio tracks whose tunes last 300 s (three times in its
// track: 900 s), 180.5 s (five times: 902.5 s) and 1000 s (once).
class DiscTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    MciReset();
    Write("disc/music/track02.wav", WaveBytes(300.0, kTuneRate));
    Write("disc/music/track03.wav", WaveBytes(180.5, kTuneRate));
    Write("disc/music/track04.wav", WaveBytes(1000.0, kTuneRate));
    disc = dir_ + "/disc/music";
    MciSetDrive(0, disc);
    MciSetDrive(1, std::nullopt);
  }
  void TearDown() override {
    MciReset();
    MciUseSettings();
    AudioTest::TearDown();
  }

  std::string Send(const std::string& command, int expected = 0) {
    std::string text = "stale";
    EXPECT_EQ(MciSendString(command, text), expected) << command;
    return text;
  }

  static constexpr uint32_t kTuneRate = 100;  // only the lengths matter here

  std::vector<std::string> Commands() { return Events("mci", "command"); }
  std::vector<std::string> Results() { return Events("mci", "result"); }

  // The listening backend's record of a play of whole repeats.
  static std::string WholeRepeats(const std::string& file, const std::string& tune, int times) {
    std::string call = "ranges";
    for (int i = 0; i < times; ++i) call += " " + file + " 0.00 " + tune;
    return call;
  }

  std::string disc;
};

TEST_F(DiscTest, TrackPositionsAlongTheDisc) {
  Send("Open cdaudio");
  EXPECT_EQ(Send("status cdaudio number of tracks"), "4");
  // Track 1 (data, 8 s) at 2 s; every audio track after a 2-second gap;
  // 902.5 s rounds up to 902 s 38 frames.
  const std::pair<const char*, const char*> cases[] = {
      {"status cdaudio position track 1", "00:02:00"},
      {"status cdaudio position track 2", "00:12:00"},
      {"status cdaudio position track 3", "15:14:00"},
      {"status cdaudio position track 4", "30:18:38"},
      {"status cdaudio position track 5", "46:58:38"},  // the end of the disc
      {"status cdaudio length track 2", "15:00:00"},
      {"status cdaudio length track 3", "15:02:38"},
      {"status cdaudio length track 4", "16:40:00"},
      {"status cdaudio length", "46:58:38"},
      {"STATUS CDAUDIO POSITION TRACK 2", "00:12:00"},
  };
  for (const auto& [command, answer] : cases) EXPECT_EQ(Send(command), answer) << command;
  EXPECT_EQ(Send("status cdaudio position track 6", kMciErrOutOfRange), "");
  EXPECT_EQ(Send("status cdaudio position track 0", kMciErrOutOfRange), "");
  EXPECT_EQ(Send("status cdaudio position track x", kMciErrOutOfRange), "");
  Send("set cdaudio time format milliseconds");
  EXPECT_EQ(Send("status cdaudio position track 3"), "914000");
  Send("Seek cdaudio to 1818000");
  EXPECT_EQ(Send("status cdaudio position"), "1818000");
  Send("Seek cdaudio to 99999999999999999999999", kMciErrOutOfRange);
  Send("set cdaudio time format tmsf", kMciErrUnrecognizedKeyword);
}

TEST_F(DiscTest, PlayPlaysExactlyTheRangeAsked) {
  Send("Open cdaudio");
  struct {
    const char* command;
    const char* call;
  } cases[] = {
      // Inside one repeat of the tune.
      {"play cdaudio from 00:14:30 to 00:16:00", "music track02.wav 2.40 4.00"},
      {"Play cdaudio from 10:12:00 to 10:20:00", "music track02.wav 0.00 8.00"},
      // Across repeats: the rest of the first, the whole ones, the start of
      // the last.
      {"Play cdaudio from 00:14:30 to 11:00:00",
       "ranges track02.wav 2.40 300.00 track02.wav 0.00 300.00 track02.wav 0.00 48.00"},
      {"Play cdaudio from 16:54:00 to 28:34:00",
       "ranges track03.wav 100.00 180.50 track03.wav 0.00 180.50 track03.wav 0.00 180.50 "
       "track03.wav 0.00 180.50 track03.wav 0.00 78.00"},
      // Starting and ending on the joins of repeats: no empty pieces.
      {"Play cdaudio from 05:12:00 to 15:12:00",
       "ranges track02.wav 0.00 300.00 track02.wav 0.00 300.00"},
      // Across a track boundary, from the right offsets, with the gap.
      {"Play cdaudio from 14:30:00 to 15:20:00",
       "ranges track02.wav 258.00 300.00 gap 0.00 2.00 track03.wav 0.00 6.00"},
      // The end of track 3 is a frame past its last repeat: silence, counted
      // into the gap before track 4.
      {"Play cdaudio from 30:14:00 to 30:20:00",
       "ranges track03.wav 178.00 180.50 gap 0.00 2.01 track04.wav 0.00 1.49"},
      // From the data track: silence until the first audio track.
      {"Play cdaudio from 00:02:00 to 00:13:00", "ranges gap 0.00 10.00 track02.wav 0.00 1.00"},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    Send(c.command);
    ASSERT_FALSE(host.calls.empty()) << c.command;
    EXPECT_EQ(host.calls.back(), c.call) << c.command;
  }
}

TEST(TuneRepeats, TheFewestWholeRepeatsThatLastFifteenMinutes) {
  const std::pair<double, int> cases[] = {
      {300.0, 3},
      {180.5, 5},
      {150.0, 6},
      {135.3, 7},
      {157.0, 6},
      {10.0, 90},
      {5.5, 164},
      {900.0 / 7, 7},
      {899.99, 2},
      {900.0, 1},
      {1000.0, 1},
      {1.0, 900},
      {0.5, kMciMaxRepeats},
      {0.0, 0},
      {-1.0, 0},
  };
  for (const auto& [tune, repeats] : cases) EXPECT_EQ(MciTuneRepeats(tune), repeats) << tune;
  // Every length our tunes could have: enough repeats, and not one too many.
  for (double tune = 120.0; tune < 200.0; tune += 0.0137) {
    const int n = MciTuneRepeats(tune);
    EXPECT_GE(n * tune, kMciTrackMinSeconds) << tune;
    EXPECT_LT((n - 1) * tune, kMciTrackMinSeconds) << tune;
  }
}

TEST_F(DiscTest, ATracksLengthIsWholeRepeatsOfItsTune) {
  // Tune lengths that are no whole number of frames: the track is the
  // repeats' length rounded up to the next frame, once, not per repeat.
  Write("disc/music/track05.wav", WaveBytes(135.2345, 10000));
  Write("disc/music/track06.wav", WaveBytes(157.0113, 10000));
  Send("Open cdaudio");
  Send("set cdaudio time format ms");
  const std::pair<int, double> tracks[] = {
      {2, 300.0}, {3, 180.5}, {4, 1000.0}, {5, 135.2345}, {6, 157.0113}};
  for (const auto& [track, tune] : tracks) {
    const double length =
        std::stod(Send("status cdaudio length track " + std::to_string(track))) / 1000;
    const int n = MciTuneRepeats(tune);
    EXPECT_GE(length, kMciTrackMinSeconds) << track;
    EXPECT_GE(length, n * tune - 0.001) << track;
    EXPECT_LT(length, n * tune + 1.0 / 75 + 0.001) << track;
  }
}

TEST_F(DiscTest, WholeRepeatsAreTheSameRangeToTheLastBit) {
  // A tune of no round length, as the generated ones: the backend can tell
  // the whole repeats by comparing them (the log writes them once, "xN").
  Write("disc/music/track05.wav", WaveBytes(142.8049, 10000));
  FrmMain w;
  PlayCDAudio(w, 5);
  const std::vector<MusicRange>& r = host.lastRanges;
  ASSERT_EQ(r.size(), 7u);
  for (const MusicRange& piece : r) {
    EXPECT_EQ(piece.from, 0.0);
    EXPECT_EQ(piece.to, r[0].to);
  }
  EXPECT_NEAR(r[0].to, 142.8049, 1e-4);
  // Started five minutes into the track, on to its end (the end of the
  // disc, "track 6").
  host.lastRanges.clear();
  const std::string start = Send("status cdaudio position track 5");
  const int minutes = std::stoi(start.substr(0, 2)) + 5;
  Send("Play cdaudio from " + std::to_string(minutes) + start.substr(2) + " to " +
       Send("status cdaudio position track 6"));
  // The third repeat from 14.39 s, then the four after it.
  ASSERT_EQ(r.size(), 5u);
  EXPECT_NEAR(r[0].from, 300 - 2 * 142.8049, 1e-9);
  for (size_t i = 1; i < r.size(); ++i) EXPECT_EQ(r[i].to, r[0].to) << i;
}

TEST_F(DiscTest, BadRangesAndUnknownDevicesFail) {
  Send("Play cdaudio from 00:12:00 to 00:13:00", kMciErrInvalidDeviceName);  // not open
  Send("Open cdaudio");
  Send("Play cdaudio from 00:12:00 to 46:58:39", kMciErrOutOfRange);  // past the end
  Send("Play cdaudio from 00:13:00 to 00:12:00", kMciErrOutOfRange);
  Send("Play cdaudio from 00:12:00 to ", kMciErrMissingParameter);
  Send("Play cdaudio from 0a:12:00 to 00:13:00", kMciErrOutOfRange);
  Send("Seek cdaudio to ", kMciErrMissingParameter);
  Send("Open cdaudio2", kMciErrInvalidDeviceName);
  Send("Eject cdaudio", kMciErrUnrecognizedCommand);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(DiscTest, ModeAndPositionFollowTheClock) {
  Send("Open cdaudio");
  EXPECT_EQ(Send("status cdaudio mode"), "stopped");
  Send("Play cdaudio from 00:12:00 to 00:22:00");
  host.now += 4.0;
  EXPECT_EQ(Send("status cdaudio mode"), "playing");
  EXPECT_EQ(Send("status cdaudio position"), "00:16:00");
  host.now += 7.0;
  EXPECT_EQ(Send("status cdaudio mode"), "stopped");
  EXPECT_EQ(Send("status cdaudio position"), "00:22:00");
}

TEST_F(DiscTest, PlayCDAudioOnTheFirstDrive) {
  FrmMain w;
  PlayCDAudio(w, 3);
  EXPECT_EQ(Commands(), (std::vector<std::string>{
                            "Open cdaudio", "status cdaudio number of tracks",
                            "status cdaudio position track 3", "status cdaudio position track 4",
                            "Seek cdaudio to 30:18:38", "Play cdaudio from 15:14:00 to 30:18:38"}));
  for (const std::string& r : Results()) EXPECT_EQ(r, "0");
  EXPECT_EQ(w.CdPlayFrom, "15:14:00");
  EXPECT_EQ(w.CdPlayTo, "30:18:38");
  EXPECT_EQ(w.MciReturnBuffer.size(), 256u);
  EXPECT_FLOAT_EQ(w.MusicEndTime, static_cast<float>(host.now + 900));
  // The whole track: its tune five times over, and not the sliver of its
  // last frame.
  EXPECT_EQ(host.calls, (std::vector<std::string>{WholeRepeats("track03.wav", "180.50", 5)}));
}

TEST_F(DiscTest, TheLastTrackPlaysToTheEndOfTheDisc) {
  FrmMain w;
  PlayCDAudio(w, 4);
  EXPECT_EQ(w.CdPlayTo, "46:58:38");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"music track04.wav 0.00 1000.00"}));
}

TEST_F(DiscTest, TheRadiosLastTrackOfAFullDiscPlaysToTheEnd) {
  // The game's own disc: tracks 2 to 6, tunes of two and a half minutes.
  for (int n = 5; n <= 6; ++n)
    Write("disc/music/track0" + std::to_string(n) + ".wav", WaveBytes(150.0, kTuneRate));
  FrmMain w;
  PlayCDAudio(w, 6);
  for (const std::string& r : Results()) EXPECT_EQ(r, "0");
  EXPECT_EQ(w.CdPlayTo, Send("status cdaudio length"));  // "track 7" is the end
  EXPECT_EQ(Send("status cdaudio length track 6"), "15:00:00");
  EXPECT_EQ(host.calls, (std::vector<std::string>{WholeRepeats("track06.wav", "150.00", 6)}));
}

TEST_F(DiscTest, EveryTrackStillPlaysWhenTheOutingRestartsIt) {
  // Short tunes, as the generated ones are: the music must not fall silent
  // before the restart 900 s later.
  Write("disc/music/track05.wav", WaveBytes(135.3, kTuneRate));
  Write("disc/music/track06.wav", WaveBytes(157.0, kTuneRate));
  for (Integer track = 2; track <= 6; ++track) {
    FrmMain w;
    PlayCDAudio(w, track);
    host.now = w.MusicEndTime - 0.05;
    EXPECT_EQ(Send("status cdaudio mode"), "playing") << "track " << track;
    EXPECT_EQ(Send("status cdaudio current track"), std::to_string(track));
    StopCDAudio(w);
  }
}

TEST_F(DiscTest, ATrackOffTheDiscFailsSilently) {
  FrmMain w;
  PlayCDAudio(w, 5);
  std::vector<std::string> results = Results();
  ASSERT_EQ(results.size(), 6u);
  EXPECT_EQ(results[4], std::to_string(kMciErrMissingParameter));  // Seek to nothing
  EXPECT_NE(results[5], "0");                                      // Play
  EXPECT_TRUE(host.calls.empty());
}

struct FallBack {
  const char* name;
  bool firstDriveExists;  // present but empty, or not there at all
};

class FallBackTest : public DiscTest, public ::testing::WithParamInterface<FallBack> {};

TEST_P(FallBackTest, TheSecondDriveTakesOver) {
  MciSetDrive(
      0, GetParam().firstDriveExists ? std::optional<std::string>(dir_ + "/empty") : std::nullopt);
  MciSetDrive(1, disc);
  FrmMain w;
  PlayCDAudio(w, 2);
  EXPECT_EQ(Commands(),
            (std::vector<std::string>{
                "Open cdaudio", "status cdaudio number of tracks", "Stop cdaudio", "Close cdaudio",
                "Open cdaudio1", "status cdaudio1 number of tracks",
                "status cdaudio1 position track 2", "status cdaudio1 position track 3",
                "Seek cdaudio1 to 15:14:00", "Play cdaudio1 from 00:12:00 to 15:14:00"}));
  EXPECT_NE(Results()[1], "0");
  EXPECT_EQ(Results().back(), "0");
  EXPECT_EQ(host.calls, (std::vector<std::string>{WholeRepeats("track02.wav", "300.00", 3)}));
}

INSTANTIATE_TEST_SUITE_P(FirstDrive, FallBackTest,
                         ::testing::Values(FallBack{"Empty", true}, FallBack{"Missing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, NoDriveAtAllIsSilent) {
  MciSetDrive(0, std::nullopt);
  FrmMain w;
  PlayCDAudio(w, 2);
  EXPECT_EQ(Commands().size(), 10u);
  for (const std::string& r : Results()) EXPECT_NE(r, "0");
  EXPECT_EQ(w.CdPlayFrom, "");
  EXPECT_TRUE(host.calls.empty());
  StopCDAudio(w);
}

struct StopCase {
  const char* name;
  int playingDrive;  // -1 nothing open
  std::vector<std::string> commands;
  bool musicStopped;
};

class StopTest : public DiscTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, StopsWhatPlaysAndClosesIt) {
  const StopCase& c = GetParam();
  FrmMain w;
  if (c.playingDrive >= 0) {
    if (c.playingDrive == 1) {
      MciSetDrive(0, std::nullopt);
      MciSetDrive(1, disc);
    }
    PlayCDAudio(w, 2);
  }
  size_t before = Commands().size();
  host.calls.clear();
  StopCDAudio(w);
  std::vector<std::string> all = Commands();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()),
            c.commands);
  EXPECT_EQ(!host.calls.empty() && host.calls[0] == "stopmusic", c.musicStopped);
  // Closed: a second stop finds nothing open.
  before = Commands().size();
  StopCDAudio(w);
  EXPECT_EQ(Commands().size() - before, 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Drives, StopTest,
    ::testing::Values(
        StopCase{"NothingOpen", -1, {"Stop cdaudio", "Stop cdaudio1"}, false},
        StopCase{"FirstDrive", 0, {"Stop cdaudio", "Close cdaudio"}, true},
        StopCase{"SecondDrive", 1, {"Stop cdaudio", "Stop cdaudio1", "Close cdaudio1"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DiscTest, AnOutingRestartsItsTrackEveryFifteenMinutes) {
  FrmMain w;
  w.Season.Weather = 1;  // rain: track 3
  PlayCDAudio(w, static_cast<Integer>(w.Season.Weather + 2));
  const double start = host.now;
  // 31 minutes of frames, each checking the restart rule.
  while (host.now < start + 31 * 60) {
    RestartMusicIfDue(w);
    host.now += kTick;
  }
  std::vector<double> playTimes;
  std::vector<std::string> plays;
  for (const std::string& l : LogLines())
    if (Field(l, "event") == "mci" && Field(l, "command").rfind("Play ", 0) == 0) {
      plays.push_back(Field(l, "command"));
      playTimes.push_back(std::stod(Field(l, "t")));
    }
  ASSERT_EQ(plays.size(), 3u);
  for (const std::string& p : plays) EXPECT_EQ(p, "Play cdaudio from 15:14:00 to 30:18:38");
  EXPECT_NEAR(playTimes[1] - playTimes[0], 900, 2 * kTick);
  EXPECT_NEAR(playTimes[2] - playTimes[1], 900, 2 * kTick);
}

TEST_F(DiscTest, TheDrivesComeFromTheSettings) {
  MciUseSettings();
  Write("media/Music/track02.wav", WaveBytes(3.0));
  Write("second/music/track02.wav", WaveBytes(3.0));
  Write("second/music/track03.wav", WaveBytes(3.0));
  Write("config/rwg.ini",
        "[Settings]\r\nCDROMPath=E:\\\r\n[Drives]\r\nCDAudio1=" + dir_ + "/second\r\n");
  SetDrive('E', dir_ + "/media");
  Send("Open cdaudio");
  EXPECT_EQ(Send("status cdaudio number of tracks"), "2");
  Send("Open cdaudio1");
  EXPECT_EQ(Send("status cdaudio1 number of tracks"), "3");
  ClearDrives();
}

TEST_F(DiscTest, WithoutSettingsThereIsNoSecondDrive) {
  MciUseSettings();
  Send("Open cdaudio1", kMciErrInvalidDeviceName);
  // CDROMPath's default "0" names no drive either.
  Send("Open cdaudio", kMciErrInvalidDeviceName);
}

}  // namespace
}  // namespace rw::test

namespace rw::test {
namespace {

// As much of an Ogg Vorbis file as its length is read from: the
// identification header and a last page at the given granule.
std::string OggHeaderBytes(uint32_t rate, uint64_t lastGranule) {
  auto le = [](std::string& s, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto page = [&](uint64_t granule, uint8_t flags, const std::string& packet) {
    std::string s = "OggS";
    s += '\0';
    s += static_cast<char>(flags);
    le(s, granule, 8);
    le(s, 0x1234, 4);
    le(s, 0, 4);
    le(s, 0, 4);
    s += '\x01';
    s += static_cast<char>(packet.size());
    return s + packet;
  };
  std::string id = "\x01vorbis";
  le(id, 0, 4);
  id += '\x01';
  le(id, rate, 4);
  le(id, 0, 4);  // bit rates
  le(id, 0, 4);
  le(id, 0, 4);
  id += "\xB8\x01";
  return page(0, 0x02, id) + page(lastGranule, 0x04, std::string(40, 'b'));
}

// Tunes whose headers claim absurd lengths: a day at most counts, the log
// says so, and every position and play is a plain number (the sanitizer
// build finds no overflow).
TEST_F(DiscTest, AbsurdLengthsAreClampedAndLogged) {
  struct Case {
    const char* name;
    std::string file;  // as track02
    const char* ext;
    const char* length;  // of track 2
    bool clamped;
    const char* play;  // what playing the whole track asks of the backend
  } cases[] = {
      {"rate 1, granule 2^62", OggHeaderBytes(1, 1ull << 62), "ogg", "1440:00:00", true,
       "music track02.ogg 0.00 86400.00"},
      {"granule 2^63 - 2", OggHeaderBytes(44100, (1ull << 63) - 2), "ogg", "1440:00:00", true,
       "music track02.ogg 0.00 86400.00"},
      {"a wave at 1 Hz", WaveBytes(100000, 1), "wav", "1440:00:00", true,
       "music track02.wav 0.00 86400.00"},
      {"twelve hours", OggHeaderBytes(44100, 44100ull * 43200), "ogg", "720:00:00", false,
       "music track02.ogg 0.00 43200.00"},
      // A fifth of a nanosecond: the most repeats make a frame of track,
      // too short a sound to ask for.
      {"rate 2^32 - 1, granule 1", OggHeaderBytes(0xFFFFFFFFu, 1), "ogg", "00:00:01", false,
       nullptr},
  };
  long clampedSoFar = 0;
  for (const Case& c : cases) {
    MciReset();
    std::filesystem::remove_all(disc);
    Write(std::string("disc/music/track02.") + c.ext, c.file);
    Send("Open cdaudio");
    EXPECT_EQ(Send("status cdaudio number of tracks"), "2") << c.name;
    EXPECT_EQ(Send("status cdaudio length track 2"), c.length) << c.name;
    const std::vector<std::string> ops = Events("file", "op");
    clampedSoFar += c.clamped ? 1 : 0;
    EXPECT_EQ(std::count(ops.begin(), ops.end(), "clamped"), clampedSoFar) << c.name;
    host.calls.clear();
    const std::string from = Send("status cdaudio position track 2");
    const std::string to = Send("status cdaudio position track 3");
    Send("play cdaudio from " + from + " to " + to);
    if (c.play) {
      ASSERT_FALSE(host.calls.empty()) << c.name;
      EXPECT_EQ(host.calls.back(), c.play) << c.name;
    } else {
      EXPECT_TRUE(host.calls.empty()) << c.name;
    }
    Send("set cdaudio time format ms");
    EXPECT_FALSE(Send("status cdaudio length").empty()) << c.name;
    Send("close cdaudio");
  }
  // A granule past 2^63 is a negative count: no length, no disc.
  MciReset();
  std::filesystem::remove_all(disc);
  Write("disc/music/track02.ogg", OggHeaderBytes(44100, ~0ull - 1));
  Send("Open cdaudio");
  Send("status cdaudio number of tracks", kMciErrDeviceNotReady);
}

}  // namespace
}  // namespace rw::test
