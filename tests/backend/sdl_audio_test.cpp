// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL backend's sound on the dummy audio driver: a cue's fate is the
// headless backend's, junk never reaches the mixer, and music streams from
// its file with bounded memory and stops at once, whatever it is reading.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "platform/headless/headless_backend.h"
#include "platform/media_info.h"
#include "platform/temp_dir.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}
void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 255);
  s += static_cast<char>(v >> 8);
}

// A mono wave whose data chunk claims `claimed` bytes and holds `bytes`;
// `extra` chunks go between the format and the data.
std::string Wave(uint32_t bytes, uint32_t claimed, uint32_t rate = 22050, uint16_t bits = 16,
                 uint16_t encoding = 1, const std::string& extra = "") {
  std::string s = "RIFF";
  Put32(s, static_cast<uint32_t>(36 + extra.size() + bytes));
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, encoding);
  Put16(s, 1);
  Put32(s, rate);
  Put32(s, rate * bits / 8);
  Put16(s, bits / 8);
  Put16(s, bits);
  s += extra;
  s += "data";
  Put32(s, claimed);
  for (uint32_t i = 0; i < bytes; ++i) s += static_cast<char>(i * 7);
  return s;
}

std::string Chunks(const char* id, int count, uint32_t size = 0) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += id;
    Put32(s, size);
    s.append(size + (size & 1), 'x');
  }
  return s;
}

// The same PCM as extensible, the way multichannel recorders write it.
std::string ExtensibleWave(uint32_t bytes) {
  std::string s = "RIFF";
  Put32(s, 60 + bytes);
  s += "WAVEfmt ";
  Put32(s, 40);
  Put16(s, 0xFFFE);
  Put16(s, 1);
  Put32(s, 22050);
  Put32(s, 44100);
  Put16(s, 2);
  Put16(s, 16);
  Put16(s, 22);
  Put16(s, 16);
  Put32(s, 4);
  s += std::string("\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 16);
  s += "data";
  Put32(s, bytes);
  s.append(bytes, '\0');
  return s;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

long ResidentKb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::temp_directory_path() /
           ("reedwing-sdl-audio-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    OpenLog((dir_ / "log.jsonl").string());
    ForgetCueWaves();
  }
  void TearDown() override {
    CloseLog();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  std::string Log() { return ReadAll(dir_ / "log.jsonl"); }
  fs::path dir_;
};

struct Fate {
  const char* name;
  std::string bytes;  // empty name "fifo": a FIFO
  bool plays;
  double seconds;
};

// What each backend makes of a cue file: played for how long, or damaged.
TEST_F(SdlAudioTest, ACuesFateIsTheSameInBothBackends) {
  const Fate fates[] = {
      {"whole", Wave(4410, 4410), true, 0.1},
      {"odd-data-byte", Wave(4411, 4411), true, 0.1},
      {"chunks-before-data", Wave(4410, 4410, 22050, 16, 1, Chunks("LIST", 3, 9)), true, 0.1},
      {"extensible", ExtensibleWave(4410), true, 0.1},
      {"eight-bit", Wave(2205, 2205, 22050, 8), true, 0.1},
      {"a-law", Wave(2205, 2205, 22050, 8, 6), true, 0.1},
      {"junk", "0123456789", false, 0},
      {"empty", "", false, 0},
      {"no-samples", Wave(0, 0), false, 0},
      // The header promises 0.6 s and the file ends after it.
      {"header-only", Wave(0, 26460), false, 0},
      {"cut-short", Wave(4410, 44100), false, 0},
      {"streaming-size", Wave(4410, 0xFFFFFFFFu), false, 0},
      {"adpcm", Wave(4410, 4410, 22050, 16, 2), false, 0},
      // 100 KB at one sample a second: 28 hours.
      {"one-hertz", Wave(100000, 100000, 1, 8), false, 0},
      {"padded", Wave(4410, 4410, 22050, 16, 1, Chunks("pad ", 1000000)), false, 0},
      {"fifo", "", false, 0},
  };
  SdlAudio sdl;
  ASSERT_TRUE(sdl.Open()) << "the dummy audio driver should open";
  HeadlessBackend headless({}, dir_.string(), HeadlessOptions{});
  for (const Fate& f : fates) {
    std::string path = (dir_ / (std::string(f.name) + ".wav")).string();
    if (std::string(f.name) == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      Write(std::string(f.name) + ".wav", f.bytes);
    }
    // Twice: the second time comes from what the first one read.
    for (int round = 0; round < 2; ++round) {
      double sdlLength = -1, headlessLength = -1;
      EXPECT_EQ(sdl.StartWave(path, sdlLength), f.plays) << f.name;
      EXPECT_EQ(headless.StartWave(path, headlessLength), f.plays) << f.name;
      if (f.plays) {
        EXPECT_NEAR(sdlLength, f.seconds, 0.001) << f.name;
        EXPECT_NEAR(headlessLength, f.seconds, 0.001) << f.name;
      }
    }
  }
  // Each damaged file is named once, however often it is asked for.
  const std::string log = Log();
  for (const Fate& f : fates) {
    const std::string named = std::string("\"path\":\"") + (dir_ / f.name).string() + ".wav\"";
    size_t count = 0;
    for (size_t at = log.find(named); at != std::string::npos; at = log.find(named, at + 1))
      ++count;
    EXPECT_EQ(count, f.plays ? 0u : 1u) << f.name << "\n" << log;
  }
  EXPECT_NE(log.find(R"("op":"refused")"), std::string::npos) << log;
}

// A cue changed on disk is read again.
TEST_F(SdlAudioTest, ACueRewrittenIsReadAgain) {
  SdlAudio sdl;
  ASSERT_TRUE(sdl.Open());
  const std::string path = Write("cue.wav", Wave(4410, 44100));
  double length = 0;
  EXPECT_FALSE(sdl.StartWave(path, length));
  Write("cue.wav", Wave(8820, 8820));
  EXPECT_TRUE(sdl.StartWave(path, length));
  EXPECT_NEAR(length, 0.2, 0.001);
}

// The mixer is a library loaded when the device opens; a player without it
// hears nothing, but every cue still lasts as long as it would, and the log
// says why.
TEST_F(SdlAudioTest, AMixerThatCannotBeLoadedMeansSilenceAndALogLine) {
  const std::string wave = Write("cue.wav", Wave(22050, 22050));  // half a second
  {
    SdlAudio audio("", "libreedwing-no-such-mixer.so.0");
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.IsOpen());
    double length = -1;
    EXPECT_TRUE(audio.StartWave(wave, length));
    EXPECT_NEAR(length, 0.5, 0.01);
    EXPECT_TRUE(audio.WavePlaying());
    audio.StopWave();
    EXPECT_FALSE(audio.WavePlaying());
    audio.PlayDefaultSound();
    EXPECT_TRUE(audio.StartMusic(wave, 0, 0.5));
    audio.StopMusic();
    EXPECT_NEAR(audio.MusicLength(wave), 0.5, 0.01);
  }
  EXPECT_NE(
      Log().find(R"("event":"library","op":"missing","name":"libreedwing-no-such-mixer.so.0")"),
      std::string::npos)
      << Log();

  // The real library still opens in the same program.
  SdlAudio audio;
  EXPECT_TRUE(audio.Open());
}

// An Ogg Vorbis file of `seconds` of mono silence, made in a moment: a few
// seconds are encoded and their steady packet is repeated to the length.
std::string SilentOgg(double seconds, int rate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, 1, rate, 0.0f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 25);
  std::string out;
  auto pages = [&](bool flush) {
    ogg_page og;
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      out.append(reinterpret_cast<char*>(og.header), static_cast<size_t>(og.header_len));
      out.append(reinterpret_cast<char*>(og.body), static_cast<size_t>(og.body_len));
    }
  };
  ogg_packet h[3];
  vorbis_analysis_headerout(&vd, &vc, &h[0], &h[1], &h[2]);
  for (ogg_packet& p : h) ogg_stream_packetin(&os, &p);
  pages(true);

  struct Packet {
    std::string bytes;
    ogg_int64_t granule;
  };
  std::vector<Packet> encoded;
  const int frames = rate * 4;
  float** buf = vorbis_analysis_buffer(&vd, frames);
  std::fill(buf[0], buf[0] + frames, 0.0f);
  vorbis_analysis_wrote(&vd, frames);
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet op;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op))
      encoded.push_back(
          {std::string(reinterpret_cast<char*>(op.packet), static_cast<size_t>(op.bytes)),
           op.granulepos});
  }
  // Halfway through, every packet is the one before.
  const size_t k = encoded.size() / 2;
  const ogg_int64_t step = encoded[k + 1].granule - encoded[k].granule;
  const auto total = static_cast<ogg_int64_t>(seconds * rate);
  ogg_int64_t packetno = 3, granule = 0;
  auto put = [&](const std::string& bytes, ogg_int64_t g, bool last) {
    ogg_packet p{};
    p.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
    p.bytes = static_cast<long>(bytes.size());
    p.granulepos = g;
    p.packetno = packetno++;
    p.e_o_s = last;
    ogg_stream_packetin(&os, &p);
    pages(false);
  };
  for (size_t i = 0; i <= k; ++i) put(encoded[i].bytes, granule = encoded[i].granule, false);
  while (granule + step < total) put(encoded[k + 1].bytes, granule += step, false);
  put(encoded[k + 1].bytes, granule + step, true);
  pages(true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// A play's pieces come out at their exact lengths, converted or not: parts,
// whole repeats and silences, joined without a gap.
TEST_F(SdlAudioTest, APlaysPiecesStreamAtTheirLengths) {
  const std::string ogg = std::string(REEDWING_MEDIA_DIR) + "/music/track02.ogg";
  const std::string wave = Write("tune.wav", Wave(22050, 22050));  // 0.5 s at 22050 Hz
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  for (const std::string& tune : {ogg, wave}) {
    const std::vector<MusicRange> ranges = {
        {tune, 0.2, 0.5}, {tune, 0, 0.5}, {tune, 0, 0.5}, {"", 0, 0.125}, {tune, 0.1, 0.2}};
    ASSERT_TRUE(audio.StartMusicRanges(ranges)) << tune;
    // 0.3 + 2 x 0.5 + 0.125 + 0.1 seconds, in 16-bit stereo at 44100 Hz,
    // and nothing after them.
    const uint64_t bytes = (13230u + 44100 + 5513 + 4410) * 4;
    const auto start = std::chrono::steady_clock::now();
    while (audio.MusicBytesStreamed() < bytes &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(audio.MusicBytesStreamed(), bytes) << tune;
    audio.StopMusic();
  }
}

struct LongTune {
  const char* name;
  double seconds;
};

// Twelve hours of music, from a file of a few megabytes, and a small wave
// at one sample a second: each streams from its file, the program's memory
// stays what it was, and stopping (as at a close or a signal) takes no
// longer than a second.
TEST_F(SdlAudioTest, LongTunesStreamInBoundedMemoryAndStopAtOnce) {
  const std::string ogg = Write("twelve-hours.ogg", SilentOgg(12 * 3600.0, 44100));
  const std::string wave = Write("one-hertz.wav", Wave(100000, 100000, 1, 8));
  const LongTune tunes[] = {{"twelve-hours.ogg", 12 * 3600.0}, {"one-hertz.wav", 100000.0}};
  SdlAudio audio;
  ASSERT_TRUE(audio.Open());
  const long before = ResidentKb();
  for (const LongTune& t : tunes) {
    const std::string path = (dir_ / t.name).string();
    ASSERT_NEAR(audio.MusicLength(path), t.seconds, 1.0) << t.name;
    ASSERT_TRUE(audio.StartMusic(path, 0, t.seconds)) << t.name;
    // Playing: the ring fills and the dummy device keeps taking from it.
    const auto start = std::chrono::steady_clock::now();
    while (audio.MusicBytesStreamed() < 4 * 44100 * 2 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(audio.MusicBytesStreamed(), 4u * 44100 * 2) << t.name << " does not play";
    const long during = ResidentKb();
    EXPECT_LT(during - before, 64 * 1024)
        << t.name << ": resident memory grew by " << (during - before) << " KB";
    const auto stopping = std::chrono::steady_clock::now();
    audio.StopMusic();
    if (&t == &tunes[0]) {
      // A new play waits for the old stream to end.
      ASSERT_TRUE(audio.StartMusic(wave, 0, 100000.0));
      audio.StopMusic();
    } else {
      audio.Close();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(1)) << t.name;
  }
}

// The windowed game on a machine without a sound card: one line on the
// terminal says the game plays silently, ALSA's own lines go to the log,
// and every cue is logged as not heard.
TEST(SdlAudioGame, WithoutASoundDeviceTheGameSaysSoOnceAndLogsSilent) {
  test::TempDir dir;
  const fs::path game = fs::path(dir.Path()) / "game";
  fs::create_directories(game);
  fs::create_directories(dir / "config");
  for (const auto& entry : fs::directory_iterator(REEDWING_GAME_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name != "season.dat" && name != "reedwing") fs::create_symlink(entry.path(), game / name);
  }
  // An ALSA that knows no device at all, whatever this machine has.
  dir.Write("asound.conf", "");
  const std::string cmd = "ALSA_CONFIG_PATH='" + (dir / "asound.conf") +
                          "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa exec " +
                          REEDWING_PROGRAM + " --game-dir '" + game.string() + "' --config-dir '" +
                          (dir / "config") + "' --log '" + (dir / "log.jsonl") + "' > '" +
                          (dir / "out.txt") + "' 2>&1";
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The splash's two cues, then the game is closed from outside.
  const auto start = std::chrono::steady_clock::now();
  auto cues = [&] {
    const std::string log = dir.Read("log.jsonl");
    size_t n = 0;
    for (size_t at = log.find(R"("event":"sound")"); at != std::string::npos;
         at = log.find(R"("event":"sound")", at + 1))
      ++n;
    return n;
  };
  while (cues() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto signalled = std::chrono::steady_clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));

  const std::string out = dir.Read("out.txt");
  const std::string log = dir.Read("log.jsonl");
  EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
  const std::string said = "the game plays silently";
  ASSERT_NE(out.find(said), std::string::npos) << out;
  EXPECT_EQ(out.find(said, out.find(said) + 1), std::string::npos) << out;
  EXPECT_NE(log.find(R"("event":"audio","op":"silent")"), std::string::npos) << log;
  EXPECT_GE(cues(), 2u) << log;
  EXPECT_NE(log.find(R"("path":"\\audio\\ambduck1.wav","mode":"async","result":"silent")"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find(R"("result":"played")"), std::string::npos) << log;
}

}  // namespace
}  // namespace rw
