// SPDX-License-Identifier: GPL-3.0-or-later
// Sound and music files that are FIFOs: the game never waits on one. Each
// is refused with a log line naming it, and play goes on as for a file that
// is not there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "e2e/harness.h"

namespace rw::e2e {
namespace {

TEST(FifoMedia, AFifoAsEveryMusicTrackAndAsACueHangsNothing) {
  GameRun run;
  // The media with a music folder of FIFOs.
  const fs::path media = run.file("media");
  fs::create_directories(media / "music");
  for (const auto& entry : fs::directory_iterator(REEDWING_MEDIA_DIR))
    if (entry.path().filename() != "music")
      fs::create_symlink(entry.path(), media / entry.path().filename());
  for (int n = 2; n <= 6; ++n) {
    const std::string track = (media / "music" / ("track0" + std::to_string(n) + ".ogg")).string();
    ASSERT_EQ(::mkfifo(track.c_str(), 0600), 0);
  }
  run.Settings("[Settings]\r\nCDROMPath=R:\\\r\n[Drives]\r\nR=" + media.string() + "\r\n");
  // And the click cue.
  const fs::path audio = run.game() / "audio";
  fs::remove(audio);
  fs::create_directories(audio);
  for (const auto& entry : fs::directory_iterator(fs::path(REEDWING_GAME_DIR) / "audio"))
    if (entry.path().filename() != "if.wav")
      fs::create_symlink(entry.path(), audio / entry.path().filename());
  ASSERT_EQ(::mkfifo((audio / "if.wav").c_str(), 0600), 0);

  // A season, then the arcade from the home screen (its music) and back.
  std::string season = "Al                ";
  const int16_t v[17] = {0, 0, 0, 0, 0, 10, 0, 0, 0, 10, 1, 1};
  for (int16_t x : v) {
    season += static_cast<char>(x & 255);
    season += static_cast<char>((x >> 8) & 255);
  }
  std::ofstream(run.game() / "season.dat", std::ios::binary) << season;
  ASSERT_EQ(run.Run("wait 6\nclick L 430 445\nwait 3\nclick L 64 446\nwait 4\ndump home.json\n"), 0)
      << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("home.json"), "ScreenState"), 0) << run.log();
  const std::string refused =
      R"("op":"refused","path":")" + (media / "music" / "track02.ogg").string() + "\"";
  EXPECT_NE(run.log().find(refused), std::string::npos) << run.log();
  EXPECT_NE(run.log().find(R"("path":"\\audio\\if.wav","mode":"async","result":"default")"),
            std::string::npos)
      << run.log();
  const std::string cue =
      R"("op":"refused","path":")" + (run.game() / "audio" / "if.wav").string() + "\"";
  EXPECT_NE(run.log().find(cue), std::string::npos) << run.log();
}

}  // namespace
}  // namespace rw::e2e
