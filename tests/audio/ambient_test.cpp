// SPDX-License-Identifier: GPL-3.0-or-later
// The ambient timer of the menu screens: a bird call in about seven ticks
// of ten, each of the three calls about as often, never over another cue.
#include <gtest/gtest.h>

#include <map>

#include "audio/audio.h"
#include "audio_fixture.h"
#include "platform/sound.h"

namespace rw::test {
namespace {

class AmbientTimer : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    for (int n = 1; n <= 3; ++n)
      Write("game/audio/ambbird" + std::to_string(n) + ".wav", WaveBytes(1.0));
    Write("game/audio/if.wav", WaveBytes(8.0));
    SeedRandom(20240117);
  }
};

TEST_F(AmbientTimer, SevenTicksInTenCallABird) {
  FrmMain w;
  const int ticks = 6000;
  for (int i = 0; i < ticks; ++i) {
    tmrAmbient_Timer(w);
    host.now += 5.0;  // the timer's interval: the last call has long ended
  }
  std::map<std::string, int> byFile;
  for (const std::string& c : host.calls) ++byFile[c];
  int played = 0;
  for (const auto& [call, count] : byFile) played += count;
  EXPECT_NEAR(played / static_cast<double>(ticks), 0.7, 0.03);
  ASSERT_EQ(byFile.size(), 3u);
  for (int n = 1; n <= 3; ++n) {
    int count = byFile["wave ambbird" + std::to_string(n) + ".wav"];
    EXPECT_NEAR(count / static_cast<double>(played), 1.0 / 3, 0.04) << n;
  }
  for (const std::string& mode : Events("sound", "mode")) EXPECT_EQ(mode, "ambient");
}

TEST_F(AmbientTimer, NeverCutsOffAPlayingCue) {
  FrmMain w;
  SndPlaySound("\\audio\\if.wav", SoundMode::Async);
  host.calls.clear();
  const double end = host.waveEnd;
  for (int i = 0; i < 30; ++i) {
    tmrAmbient_Timer(w);
    host.now += 0.25;
  }
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(host.waveEnd, end);
  for (const std::string& r : Events("sound", "result")) {
    if (r != "played") {
      EXPECT_EQ(r, "skipped");
    }
  }
}

}  // namespace
}  // namespace rw::test
