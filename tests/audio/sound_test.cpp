// SPDX-License-Identifier: GPL-3.0-or-later
// The one-voice wave call: what each mode does with a cue already playing
// and with a missing or broken file.
#include "platform/sound.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"

namespace rw::test {
namespace {

enum class File { Good, Missing, Empty, Damaged, Overclaimed };

struct Case {
  const char* name;
  SoundMode mode;
  bool busy;  // another cue is playing when the call comes
  File file;
  const char* result;
  std::vector<std::string> calls;
  double waited;  // seconds the call held the game
  bool audible = true;
};

class SoundModes : public AudioTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SoundModes, PlaysSkipsOrFallsBack) {
  const Case& c = GetParam();
  Write("game/audio/busy.wav", WaveBytes(3.0));
  Write("game/audio/cue.wav", WaveBytes(1.5));
  Write("game/audio/empty.wav", "");
  Write("game/audio/damaged.wav", std::string("RIFF\x24\0\0\0WAVEfmt \x02\0\0\0\x01\0data", 26));
  // 44 bytes whose header promises 0.6 s of samples.
  std::string overclaimed = WaveBytes(0.6);
  overclaimed.resize(44);
  Write("game/audio/overclaimed.wav", overclaimed);
  const char* names[] = {"\\audio\\cue.wav", "\\audio\\nothere.wav", "\\audio\\empty.wav",
                         "\\audio\\damaged.wav", "\\audio\\overclaimed.wav"};
  if (c.busy) {
    SndPlaySound("\\audio\\busy.wav", SoundMode::Async);
    host.now += 0.5;
    host.calls.clear();
  }
  host.audible = c.audible;
  const double busyEnd = host.waveEnd;
  const double before = host.now;

  SndPlaySound(names[static_cast<int>(c.file)], c.mode);

  EXPECT_EQ(host.calls, c.calls);
  EXPECT_NEAR(host.now - before, c.waited, kTick + 1e-9);
  std::vector<std::string> results = Events("sound", "result");
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(results.back(), c.result);
  if (std::string(c.result) == "skipped") {
    // The cue that was playing goes on undisturbed.
    EXPECT_EQ(host.waveEnd, busyEnd);
  }
  if (c.mode == SoundMode::Async && c.file == File::Good) {
    // The new cue replaced the old one: it ends after its own length.
    EXPECT_DOUBLE_EQ(host.waveEnd, before + 1.5);
  }
}

const std::vector<std::string> kCue = {"wave cue.wav"};
const std::vector<std::string> kDefault = {"default"};
const std::vector<std::string> kNothing = {};

INSTANTIATE_TEST_SUITE_P(
    AllModes, SoundModes,
    ::testing::Values(
        Case{"AsyncIdle", SoundMode::Async, false, File::Good, "played", kCue, 0},
        Case{"AsyncCutsOff", SoundMode::Async, true, File::Good, "played", kCue, 0},
        Case{"AsyncMissing", SoundMode::Async, true, File::Missing, "default", kDefault, 0},
        Case{"AsyncEmpty", SoundMode::Async, false, File::Empty, "default", kDefault, 0},
        Case{"AsyncDamaged", SoundMode::Async, false, File::Damaged, "default", kDefault, 0},
        Case{"AsyncOverclaimed", SoundMode::Async, false, File::Overclaimed, "default", kDefault,
             0},
        Case{"SyncOverclaimedWaitsForDefault", SoundMode::Sync, false, File::Overclaimed, "default",
             kDefault, 0.25},
        Case{"SyncWaitsItsLength", SoundMode::Sync, false, File::Good, "played", kCue, 1.5},
        Case{"SyncCutsOffAndWaits", SoundMode::Sync, true, File::Good, "played", kCue, 1.5},
        Case{"SyncMissingWaitsForDefault", SoundMode::Sync, false, File::Missing, "default",
             kDefault, 0.25},
        Case{"AmbientIdle", SoundMode::Ambient, false, File::Good, "played", kCue, 0},
        Case{"AmbientSkippedWhileBusy", SoundMode::Ambient, true, File::Good, "skipped", kNothing,
             0},
        Case{"AmbientBusyMissing", SoundMode::Ambient, true, File::Missing, "skipped", kNothing, 0},
        Case{"AmbientMissingIsSilent", SoundMode::Ambient, false, File::Missing, "silent", kNothing,
             0},
        Case{"AmbientDamagedIsSilent", SoundMode::Ambient, false, File::Damaged, "silent", kNothing,
             0},
        Case{"AmbientOverclaimedIsSilent", SoundMode::Ambient, false, File::Overclaimed, "silent",
             kNothing, 0},
        // Without a sound device a cue lasts as long, and the log says it
        // was not heard.
        Case{"AsyncUnheard", SoundMode::Async, false, File::Good, "silent", kCue, 0, false},
        Case{"SyncUnheardWaitsItsLength", SoundMode::Sync, false, File::Good, "silent", kCue, 1.5,
             false},
        Case{"DefaultUnheard", SoundMode::Async, false, File::Missing, "silent", kDefault, 0,
             false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AmbientPlaysOnceTheOtherCueHasEnded) {
  Write("game/audio/busy.wav", WaveBytes(1.0));
  Write("game/audio/cue.wav", WaveBytes(1.0));
  SndPlaySound("\\audio\\busy.wav", SoundMode::Async);
  host.now += 0.999;
  SndPlaySound("\\audio\\cue.wav", SoundMode::Ambient);
  host.now += 0.002;
  SndPlaySound("\\audio\\cue.wav", SoundMode::Ambient);
  EXPECT_EQ(Events("sound", "result"), (std::vector<std::string>{"played", "skipped", "played"}));
}

TEST_F(AudioTest, LogsThePathAsTheGameAskedAndTheMode) {
  Write("game/audio/if.wav", WaveBytes(0.1));
  // The game spells the folder either way; the file is found all the same.
  SndPlaySound("\\Audio\\IF.wav", SoundMode::Sync);
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Field(lines[0], "path"), "\\\\Audio\\\\IF.wav");
  EXPECT_EQ(Field(lines[0], "mode"), "sync");
  EXPECT_EQ(Field(lines[0], "result"), "played");
}

}  // namespace
}  // namespace rw::test
