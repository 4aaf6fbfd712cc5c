// SPDX-License-Identifier: GPL-3.0-or-later
// The generated sound set: every cue the game plays is there as a 16-bit
// PCM wave, is heard, does not clip and sits at a sensible level; every
// disc track is an Ogg Vorbis stream of at least two minutes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/media_info.h"
#include "support/temp_dir.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, so callers find out through
// their own size or header checks.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// Bytes are combined lowest first: 44 AC 00 00 in hex gives 0xAC44, or 44100. The top byte is
// widened to unsigned before its shift, since a value of 128 or more moved up 24 bits would not
// fit a signed int.
uint32_t Le32(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// Samples are interleaved, so two channels hold two entries per moment: 88200 samples in stereo at
// 44100 last 1 second. Without a channel count the length is 0.
struct Wave {
  bool ok = false;
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;
  double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
};

// Walks the RIFF chunks and stops at the first data chunk. Only a complete 16-bit data chunk sets
// ok; on every other way out the fields may be partly filled, so check ok before trusting them.
Wave ReadWave(const std::string& path) {
  Wave w;
  std::vector<uint8_t> b = ReadAll(path);
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
    return w;
  // The RIFF size counts everything after its own first 8 bytes, so a file cut short or with bytes
  // added at the end is refused.
  if (Le32(b.data() + 4) != b.size() - 8) return w;
  for (size_t p = 12; p + 8 <= b.size();) {
    uint32_t size = Le32(&b[p + 4]);
    if (p + 8 + size > b.size()) return w;
    // The bit depth is the last field read, in bytes 14 and 15 of the chunk body, hence the
    // minimum of 16.
    if (!std::memcmp(&b[p], "fmt ", 4) && size >= 16) {
      w.format = Le16(&b[p + 8]);
      w.channels = Le16(&b[p + 10]);
      w.rate = int(Le32(&b[p + 12]));
      w.bits = Le16(&b[p + 22]);
    } else if (!std::memcmp(&b[p], "data", 4)) {
      // A data chunk that comes before the format chunk is refused here too, because bits is still
      // 0.
      if (w.bits != 16 || size % 2) return w;
      for (uint32_t i = 0; i < size; i += 2) w.samples.push_back(int16_t(Le16(&b[p + 8 + i])));
      w.ok = true;
      return w;
    }
    // Chunks start on even offsets, and the padding byte is not part of the stated size: a 5-byte
    // body moves p on by 8 + 5 + 1 = 14.
    p += 8 + size + (size & 1);
  }
  return w;
}

const char* const kCues[] = {
    "ambduck1", "ambduck2", "ambduck3", "ambduck4", "ambbird1", "ambbird2", "ambbird3", "zodud1",
    "zodud2",   "herecome", "takem",    "left",     "right",    "s1",       "s2",       "s3",
    "k1",       "k2",       "k3",       "r1",       "r2",       "r3",       "sp1",      "sp2",
    "c1",       "c2",       "c3",       "c4",       "if",       "if2",      "if3",      "if4",
    "if5",      "if6",      "if7",      "b2",       "default"};

std::string CuePath(const std::string& name) {
  return std::string(REEDWING_GAME_DIR) + "/audio/" + name + ".wav";
}

class CueFile : public ::testing::TestWithParam<const char*> {};

TEST_P(CueFile, IsAPlayableHeardUnclippedWave) {
  const std::string path = CuePath(GetParam());
  Wave w = ReadWave(path);
  ASSERT_TRUE(w.ok) << path;
  EXPECT_EQ(w.format, 1);
  EXPECT_TRUE(w.channels == 1 || w.channels == 2);
  EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
  // This has to stop the test on failure: the level below divides by the number of samples.
  ASSERT_GT(w.Seconds(), 0.03);
  EXPECT_LT(w.Seconds(), 6.0);
  // The length the game's own code reports must agree with the one worked out here from the
  // samples.
  EXPECT_NEAR(rw::WaveFileLength(path), w.Seconds(), 1e-6);

  int peak = 0;
  double energy = 0;
  for (int16_t s : w.samples) {
    peak = std::max(peak, std::abs(int(s)));
    energy += double(s) * s;
  }
  // Mean square against full scale squared, so 0 dB is the top: a steady amplitude of a tenth of
  // full scale gives -20 dB.
  const double rmsDb = 10 * std::log10(energy / w.samples.size() / (32768.0 * 32768.0));
  // Heard: the loudest moment well above the noise floor ...
  EXPECT_GT(peak, 32768 / 10) << "peak " << peak;
  EXPECT_GT(rmsDb, -50.0);
  // ... and never at full scale.
  EXPECT_LT(peak, 32767 * 0.97) << "peak " << peak;
}

INSTANTIATE_TEST_SUITE_P(EveryCue, CueFile, ::testing::ValuesIn(kCues),
                         [](const auto& info) { return std::string(info.param); });

double LoudestRmsDb(const std::string& name) {
  // The loudest 100 ms: how loud the cue comes across.
  Wave w = ReadWave(CuePath(name));
  // Counted in samples over all channels: 2205 for mono at 22050, 8820 for stereo at 44100. Blocks
  // overlap by half, so a short burst split by one block's edge falls more fully inside the next.
  const size_t block = size_t(w.rate / 10) * w.channels;
  double best = 0;
  for (size_t i = 0; i + block <= w.samples.size(); i += block / 2) {
    double e = 0;
    for (size_t j = i; j < i + block; ++j) e += double(w.samples[j]) * w.samples[j];
    best = std::max(best, e / block);
  }
  // The small term keeps the logarithm finite: silence, or a cue shorter than one block, comes out
  // at -120 dB.
  return 10 * std::log10(best / (32768.0 * 32768.0) + 1e-12);
}

TEST(SoundSet, CuesShareOneLoudnessAndTheFarBirdsSitLower) {
  for (const char* cue : {"s1", "s2", "s3", "c1", "c2", "c3", "c4", "herecome", "takem", "left",
                          "right", "sp1", "zodud1", "if2", "if6"}) {
    double db = LoudestRmsDb(cue);
    EXPECT_GT(db, -22.0) << cue;
    EXPECT_LT(db, -3.0) << cue;
  }
  for (const char* far : {"ambbird1", "ambbird2", "ambbird3"})
    EXPECT_LT(LoudestRmsDb(far), LoudestRmsDb("c1") - 6.0) << far;
}

TEST(SoundSet, TheSizzleLastsAboutASecond) {
  // It plays synchronously once per bird on the barbecue screen.
  EXPECT_NEAR(ReadWave(CuePath("b2")).Seconds(), 1.0, 0.3);
}

// Whole files are compared byte for byte. Identical ones collapse in the set, so if s2 were a copy
// of s1 the first group would count 2 instead of 3.
TEST(SoundSet, EachGunAndEachCallSoundsItsOwn) {
  for (const auto& group : {std::vector<std::string>{"s1", "s2", "s3"},
                            {"k1", "k2", "k3"},
                            {"r1", "r2", "r3"},
                            {"c1", "c2", "c3", "c4"},
                            {"ambduck1", "ambduck2", "ambduck3", "ambduck4"}}) {
    std::set<std::vector<uint8_t>> distinct;
    for (const std::string& name : group) distinct.insert(ReadAll(CuePath(name)));
    EXPECT_EQ(distinct.size(), group.size()) << group[0];
  }
}

TEST(SoundSet, SpokenCuesAreWords) {
  // Speech lasts a good part of a second; a failed voice would be a blip.
  for (const char* cue : {"herecome", "takem", "left", "right"})
    EXPECT_GT(ReadWave(CuePath(cue)).Seconds(), 0.4) << cue;
}

class MusicTrack : public ::testing::TestWithParam<int> {};

TEST_P(MusicTrack, IsAnOggVorbisStreamOfTwoMinutesOrMore) {
  char name[32];
  std::snprintf(name, sizeof name, "/music/track%02d.ogg", GetParam());
  const std::string path = std::string(REEDWING_MEDIA_DIR) + name;
  std::vector<uint8_t> b = ReadAll(path);
  ASSERT_GT(b.size(), 58u) << path;
  ASSERT_EQ(std::memcmp(b.data(), "OggS", 4), 0);
  // The first packet follows the 27-byte page header and its segment table, whose length is in
  // byte 26; with one segment it starts at offset 28.
  const uint8_t* id = b.data() + 27 + b[26];
  ASSERT_EQ(id[0], 1);
  ASSERT_EQ(std::memcmp(id + 1, "vorbis", 6), 0);
  EXPECT_TRUE(id[11] == 1 || id[11] == 2);  // channels
  EXPECT_EQ(Le32(id + 12), 44100u);
  EXPECT_GE(rw::OggFileLength(path), 120.0);
  EXPECT_LT(rw::OggFileLength(path), 600.0);
  // The stream is complete: its last page ends it.
  size_t last = b.size();
  // Searches backwards for the last page header, starting 27 bytes from the end so that a whole
  // header fits and the flag byte read below is inside the file. If none is found, last keeps the
  // file size and the assertion after the loop fails.
  for (size_t i = b.size() - 27; i > 0; --i)
    if (!std::memcmp(&b[i], "OggS", 4)) {
      last = i;
      break;
    }
  ASSERT_LT(last, b.size());
  EXPECT_TRUE(b[last + 5] & 4) << "no end-of-stream page";
}

// The upper end of the range is left out, so this runs tracks 2 to 6.
INSTANTIATE_TEST_SUITE_P(DiscTracks, MusicTrack, ::testing::Range(2, 7),
                         [](const auto& info) { return "Track" + std::to_string(info.param); });

TEST(MediaInfo, DamagedFilesHaveNoLength) {
  const rw::test::TempDir scratch("rw-damaged-sounds");
  const std::string dir = scratch.Path();
  // The two cases with zero bytes inside give their length explicitly; built from the bare
  // literal, the string would end at the first zero. One is a header with no chunks, the other a
  // data chunk promising 16 bytes that are not there.
  const std::string cases[] = {"",
                               "RIFF",
                               std::string("RIFF\x04\0\0\0WAVE", 12),
                               std::string("RIFF\x24\0\0\0WAVEdata\x10\0\0\0", 20),
                               "OggS",
                               "not a sound at all"};
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string p = dir + "/damaged" + std::to_string(i);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // lengths are read. Each case goes through both readers, and a negative length means failure.
    std::ofstream(p, std::ios::binary) << cases[i];
    EXPECT_LT(rw::WaveFileLength(p), 0) << i;
    EXPECT_LT(rw::OggFileLength(p), 0) << i;
  }
  EXPECT_LT(rw::WaveFileLength(dir + "/no-such-file.wav"), 0);
  EXPECT_LT(rw::OggFileLength(dir + "/no-such-file.ogg"), 0);
  // A track cut short still knows its start: the length comes from the
  // last whole page left.
  std::vector<uint8_t> track = ReadAll(std::string(REEDWING_MEDIA_DIR) + "/music/track02.ogg");
  track.resize(track.size() / 2);
  std::string cut = dir + "/cut.ogg";
  std::ofstream(cut, std::ios::binary)
      .write(reinterpret_cast<const char*>(track.data()), std::streamsize(track.size()));
  double half = rw::OggFileLength(cut);
  double full = rw::OggFileLength(std::string(REEDWING_MEDIA_DIR) + "/music/track02.ogg");
  // Half the bytes need not be half the playing time, so the margin is wide: for a 120-second
  // track, between 36 and 84 seconds.
  EXPECT_GT(half, full * 0.3);
  EXPECT_LT(half, full * 0.7);
}

}  // namespace
