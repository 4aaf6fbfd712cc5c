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
#include "support/temp_dir.h"
#include "support/wave_bytes.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
using test::Put16;
using test::Put32;
using test::Wave;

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
    OpenLog((dir_ / "log.jsonl").string());
    ForgetCueWaves();
  }
  void TearDown() override { CloseLog(); }
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
    return (dir_ / name).string();
  }
  std::string Log() { return ReadAll(dir_ / "log.jsonl"); }
  test::TempDir scratch_{"reedwing-sdl-audio"};
  const fs::path dir_ = scratch_.Path();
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

}  // namespace
}  // namespace rw
