// SPDX-License-Identifier: GPL-3.0-or-later
// Sound and music files that are FIFOs: the game never waits on one. Each
// is refused with a log line naming it, and play goes on as for a file that
// is not there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/harness.h"
#include "support/season_writer.h"

namespace rw::e2e {
namespace {

TEST(FifoMedia, AFifoAsEveryMusicTrackAndAsACueHangsNothing) {
  GameRun run;
  // The media with a music folder of FIFOs.
  const fs::path media = run.file("media");
  test::LinkEntries(REEDWING_MEDIA_DIR, media, {"music"});
  fs::create_directories(media / "music");
  for (int n = 2; n <= 6; ++n) {
    const std::string track = (media / "music" / ("track0" + std::to_string(n) + ".ogg")).string();
    ASSERT_EQ(::mkfifo(track.c_str(), 0600), 0);
  }
  run.Settings(test::MediaSettings(media));
  // And the click cue.
  const fs::path audio = run.game() / "audio";
  test::UnfoldLink(audio, {"if.wav"});
  ASSERT_EQ(::mkfifo((audio / "if.wav").c_str(), 0600), 0);

  // A season, then the arcade from the home screen (its music) and back.
  support::WriteSeason(run.game() / "season.dat", {.day = 10, .gun = 1});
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
