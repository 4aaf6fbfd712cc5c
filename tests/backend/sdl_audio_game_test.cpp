// SPDX-License-Identifier: GPL-3.0-or-later
// SDL sound with the built game: the music stream over the disc's own
// music, and the real program on a machine without a sound device.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "support/scratch_game.h"
#include "support/temp_dir.h"
#include "support/wave_bytes.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// A play's pieces come out at their exact lengths, converted or not: parts,
// whole repeats and silences, joined without a gap.
TEST(SdlAudioMusic, APlaysPiecesStreamAtTheirLengths) {
  const std::string ogg = std::string(REEDWING_MEDIA_DIR) + "/music/track02.ogg";
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const test::TempDir dir("reedwing-sdl-music");
  const std::string wave = dir.Write("tune.wav", test::Wave(22050, 22050));  // 0.5 s at 22050 Hz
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

// The windowed game on a machine without a sound card: one line on the
// terminal says the game plays silently, ALSA's own lines go to the log,
// and every cue is logged as not heard.
TEST(SdlAudioGame, WithoutASoundDeviceTheGameSaysSoOnceAndLogsSilent) {
  test::TempDir dir;
  const fs::path game = fs::path(dir.Path()) / "game";
  test::LinkBuiltGame(game);
  fs::create_directories(dir / "config");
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
