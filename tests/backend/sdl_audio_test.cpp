// The mixer only ever sees waves whose header we can read and whose data
// claims no more bytes than the file holds.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}

// A 16-bit mono 22050 Hz wave of `bytes` sample bytes whose data chunk
// claims `claimed` bytes.
std::string Wave(uint32_t bytes, uint32_t claimed) {
  std::string s = "RIFF";
  Put32(s, 36 + bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  s += std::string("\x01\x00\x01\x00", 4);
  Put32(s, 22050);
  Put32(s, 44100);
  s += std::string("\x02\x00\x10\x00", 4);
  s += "data";
  Put32(s, claimed);
  for (uint32_t i = 0; i < bytes; ++i) s += static_cast<char>(i * 7);
  return s;
}

TEST(SdlAudioCues, JunkNeverReachesTheMixerAndOverclaimedDataPlaysWhatIsThere) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("reedwing-cues-" + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* name;
    std::string bytes;
    bool plays;
    double seconds;
  } cases[] = {
      {"junk.wav", "0123456789", false, 0},
      {"empty.wav", "", false, 0},
      {"whole.wav", Wave(4410, 4410), true, 0.1},
      {"streaming.wav", Wave(4410, 0xFFFFFFFFu), true, 0.1},
      {"cut.wav", Wave(4410, 44100), true, 0.1},
  };
  SdlAudio audio;
  ASSERT_TRUE(audio.Open()) << "the dummy audio driver should open";
  for (const Case& c : cases) {
    const fs::path p = dir / c.name;
    std::ofstream(p, std::ios::binary) << c.bytes;
    double length = -1;
    EXPECT_EQ(audio.StartWave(p.string(), length), c.plays) << c.name;
    if (c.plays) {
      EXPECT_NEAR(length, c.seconds, 0.01) << c.name;
    }
  }
  fs::remove_all(dir);
}

// The mixer is a library loaded when the device opens; a player without it
// hears nothing, but every cue still lasts as long as it would, and the log
// says why.
TEST(SdlAudioCues, AMixerThatCannotBeLoadedMeansSilenceAndALogLine) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const fs::path dir = fs::temp_directory_path() / ("reedwing-nomix-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path log = dir / "log.jsonl";
  const fs::path wave = dir / "cue.wav";
  std::ofstream(wave, std::ios::binary) << Wave(22050, 22050);  // half a second
  OpenLog(log.string());
  {
    SdlAudio audio("", "libreedwing-no-such-mixer.so.0");
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.IsOpen());
    double length = -1;
    EXPECT_TRUE(audio.StartWave(wave.string(), length));
    EXPECT_NEAR(length, 0.5, 0.01);
    EXPECT_TRUE(audio.WavePlaying());
    audio.StopWave();
    EXPECT_FALSE(audio.WavePlaying());
    audio.PlayDefaultSound();
    EXPECT_TRUE(audio.StartMusic(wave.string(), 0, 0.5));
    audio.StopMusic();
    EXPECT_NEAR(audio.MusicLength(wave.string()), 0.5, 0.01);
  }
  CloseLog();
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(
      text.find(R"("event":"library","op":"missing","name":"libreedwing-no-such-mixer.so.0")"),
      std::string::npos)
      << text;

  // The real library still opens in the same program.
  SdlAudio audio;
  EXPECT_TRUE(audio.Open());
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rw
