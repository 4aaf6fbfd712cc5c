// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own keys around the game: pause (by key and by the window
// losing focus), the volumes and their settings, the full-screen key, the
// bindings of the "Keys" section.
#include "comfort/comfort.h"

#include <gtest/gtest.h>

#include <sstream>

#include "e2e/harness.h"

namespace rw::e2e {
namespace {

const fs::path kRetrieveCase = fs::path(REEDWING_SOURCE_DIR) / "tests/golden/pass-retrieve";

// The retrieval outing of the golden runs, with `during` played two seconds
// after the retriever was sent.
std::string RetrievalScript(const std::string& during) {
  std::string script = ReadFile(kRetrieveCase / "script.txt");
  const std::string sent = "click L 570 398\nwait 11\n";
  const size_t at = script.find(sent);
  if (at == std::string::npos) return "";
  script.replace(at, sent.size(), "click L 570 398\nwait 2\n" + during + "wait 9\n");
  return script;
}

// The log without our own lines and the run's folder: what the game did.
std::string GameLog(const GameRun& run) {
  std::istringstream in(run.log());
  std::string line, out;
  const std::string root = run.root().string();
  while (std::getline(in, line)) {
    if (line.find("\"event\":\"pause\"") != std::string::npos) continue;
    for (size_t at; (at = line.find(root)) != std::string::npos;)
      line.replace(at, root.size(), "ROOT");
    out += line + "\n";
  }
  return out;
}

std::string RunRetrieval(GameRun& run, const std::string& during) {
  fs::copy_file(kRetrieveCase / "season.dat", run.game() / "season.dat",
                fs::copy_options::overwrite_existing);
  const std::string script = RetrievalScript(during);
  EXPECT_FALSE(script.empty());
  EXPECT_EQ(run.Run(script), 0) << run.log();
  return GameLog(run);
}

struct PauseCase {
  const char* name;
  const char*
      during;  // the pause; "focus in" alone is a pass of the pump with nothing for the game
  int pauses;
};

class PauseDuringRetrieval : public ::testing::TestWithParam<PauseCase> {};

// Thirty seconds held in the middle of the retriever's ten: the game's log,
// clock stamps included, is the log of the outing without the pause.
TEST_P(PauseDuringRetrieval, LeavesTheRetrievalsTimeAsItWas) {
  GameRun plain, paused;
  const std::string expected = RunRetrieval(plain, "focus in\n");
  const std::string got = RunRetrieval(paused, GetParam().during);
  ASSERT_NE(expected.find("bird_bagged"), std::string::npos) << expected;
  EXPECT_EQ(got, expected);
  EXPECT_EQ(paused.LogLines("pause").size(), 2u * GetParam().pauses) << paused.log();
  EXPECT_EQ(paused.Dump("bbq.json"), plain.Dump("bbq.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PauseDuringRetrieval,
    ::testing::Values(PauseCase{"PauseKey", "key Pause\nwait 30\nkey Pause\n", 1},
                      PauseCase{"F9", "key F9\nwait 30\nclick L 570 398\n", 1},
                      PauseCase{"FocusLost", "focus out\nwait 30\nfocus in\n", 1},
                      // Presses that only resume, and a pause by key outlasting a focus loss.
                      PauseCase{"KeyThenFocus",
                                "key F9\nwait 10\nfocus out\nwait 10\nfocus in\nkey Escape\n", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Losing focus does not pause when the player said so.
TEST(Pause, FocusLossSettingOffKeepsTheGameRunning) {
  GameRun run;
  run.Settings("[Settings]\r\nCDROMPath=R:\\\r\nPauseOnFocusLoss=0\r\n[Drives]\r\nR=" +
               std::string(REEDWING_MEDIA_DIR) + "\r\n");
  ASSERT_EQ(run.Run("wait 3\nfocus out\nwait 2\nfocus in\nwait 1\n"), 0) << run.log();
  EXPECT_TRUE(run.LogLines("pause").empty()) << run.log();
}

// The paused picture: the game's own dimmed, "Paused" over it; a dump taken
// during the pause is the game as it was when paused.
TEST(Pause, ShowsTheDimmedPictureAndHoldsTheState) {
  GameRun run;
  ASSERT_EQ(run.Run("wait 6\ndump before.json\nshot before.png\nkey Pause\nwait 20\n"
                    "shot paused.png\ndump during.json\nkey Pause\ndump after.json\n"),
            0)
      << run.log();
  EXPECT_EQ(run.Dump("during.json"), run.Dump("before.json"));
  EXPECT_EQ(run.Dump("after.json"), run.Dump("before.json"));
  EXPECT_TRUE(fs::exists(run.file("paused.png")));
}

std::string Ini(const GameRun& run) {
  return ReadFile(run.config() / "rwg.ini");
}

struct VolumeCase {
  const char* name;
  const char* keys;
  const char* lastLine;  // the last volume line's fields
  std::vector<std::string> settings;
};

class VolumeKeys : public ::testing::TestWithParam<VolumeCase> {};

// Steps of ten, held between 0 and 100, each change logged and kept in the
// "Audio" section; the next start takes them up again.
TEST_P(VolumeKeys, StepLogAndKeep) {
  GameRun run;
  ASSERT_EQ(run.Run(std::string("wait 6\n") + GetParam().keys + "wait 1\n"), 0) << run.log();
  const auto lines = run.LogLines("volume");
  ASSERT_FALSE(lines.empty()) << run.log();
  EXPECT_NE(lines.back().find(GetParam().lastLine), std::string::npos) << lines.back();
  const std::string ini = Ini(run);
  EXPECT_NE(ini.find("[Audio]"), std::string::npos) << ini;
  for (const std::string& s : GetParam().settings)
    EXPECT_NE(ini.find(s + "\r\n"), std::string::npos) << s << " in\n" << ini;
  // Taken up again: one more step down starts from the kept value.
  ASSERT_EQ(run.Run("wait 6\nkey F5\nkey F7\nwait 1\n"), 0) << run.log();
  const auto again = run.LogLines("volume");
  ASSERT_EQ(again.size(), 2u) << run.log();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeKeys,
    ::testing::Values(VolumeCase{"EffectsDown",
                                 "key F5\nkey F5\nkey F5\n",
                                 "\"effects\":70,\"music\":100,\"mute\":false",
                                 {"EffectsVolume=70"}},
                      VolumeCase{"UpStopsAtHundred",
                                 "key F6\nkey F8\n",
                                 "\"effects\":100,\"music\":100,\"mute\":false",
                                 {"EffectsVolume=100", "MusicVolume=100"}},
                      VolumeCase{
                          "MusicDownStopsAtZero",
                          "key F7\nkey F7\nkey F7\nkey F7\nkey F7\nkey F7\nkey F7\nkey F7\nkey F7\n"
                          "key F7\nkey F7\nkey F7\n",
                          "\"effects\":100,\"music\":0,\"mute\":false",
                          {"MusicVolume=0"}},
                      VolumeCase{"MuteAndBack",
                                 "key F4\nkey F5\nkey F4\nkey F4\n",
                                 "\"effects\":90,\"music\":100,\"mute\":true",
                                 {"Mute=1", "EffectsVolume=90"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing of ours is written or logged unless the player uses our keys.
TEST(VolumeKeys, UntouchedLeaveTheSettingsAlone) {
  GameRun run;
  const std::string before = Ini(run);
  ASSERT_EQ(run.Run("wait 6\nkey F2\nkey F10\nwait 1\n"), 0) << run.log();
  EXPECT_EQ(Ini(run), before);
  EXPECT_TRUE(run.LogLines("volume").empty());
}

// From the home screen to the laptop's options page.
const char kToOptions[] =
    "wait 6\nclick L 150 200\nwait 2\nclick L 497 305\nwait 2\n"
    "click L 168 92\nwait 2\n";

struct FullScreenRun {
  std::string display, ini, box, field;
};

FullScreenRun PlayFullScreen(const std::string& press) {
  GameRun run;
  fs::copy_file(fs::path(REEDWING_SOURCE_DIR) / "tests/golden/menus/season.dat",
                run.game() / "season.dat");
  EXPECT_EQ(run.Run(std::string(kToOptions) + press + "wait 1\ndump d.json\n"), 0) << run.log();
  const std::string dump = run.Dump("d.json");
  std::string display;
  for (const std::string& l : run.LogLines("display")) display += l.substr(l.find(',')) + "\n";
  return {display, Ini(run),
          std::to_string(JsonNumber(dump, "value", ControlAt(dump, "chkFullScreen"))),
          std::to_string(JsonNumber(dump, "FullScreen"))};
}

// The full-screen key does what the options screen's check box does: the
// display changes, the setting is written, the box shows it.
TEST(FullScreenKey, DoesWhatTheCheckBoxDoes) {
  const FullScreenRun box = PlayFullScreen("click L 167 131\n");
  ASSERT_NE(box.display.find("\"width\":640"), std::string::npos) << box.display;
  for (const char* press : {"key F11\n", "key Alt+Enter\n"}) {
    const FullScreenRun key = PlayFullScreen(press);
    EXPECT_EQ(key.display, box.display) << press;
    EXPECT_EQ(key.ini, box.ini) << press;
    EXPECT_EQ(key.box, box.box) << press;
    EXPECT_EQ(key.field, box.field) << press;
  }
  // Twice: back to the desktop, as two clicks.
  EXPECT_EQ(PlayFullScreen("key F11\nwait 1\nkey F11\n").ini,
            PlayFullScreen("click L 167 131\nwait 1\nclick L 167 131\n").ini);
}

// A "Keys" name that is no key: one line on standard error and the default.
TEST(KeyBindings, ABadNameFallsBackToTheDefault) {
  GameRun run;
  run.Settings(Ini(run) + "[Keys]\r\nPause=Nope\r\nEffectsDown=F2\r\n");
  ASSERT_EQ(run.Run("wait 6\nkey F9\nwait 5\nkey F9\nkey F2\nkey F5\nwait 1\n"), 0) << run.log();
  const std::string err = ReadFile(run.file("stdout.txt"));
  EXPECT_NE(err.find("Pause=Nope"), std::string::npos) << err;
  EXPECT_EQ(err.find("EffectsDown"), std::string::npos) << err;
  EXPECT_EQ(run.LogLines("pause").size(), 2u) << run.log();
  const auto volume = run.LogLines("volume");
  ASSERT_EQ(volume.size(), 1u) << run.log();  // F2 now, F5 no more
  EXPECT_NE(volume[0].find("\"effects\":90"), std::string::npos);
}

// F12 keeps the picture as the player sees it, without our notice over it,
// in the desktop's pictures folder, and names the file at the foot.
TEST(ScreenshotKey, SavesThePictureInThePicturesFolder) {
  GameRun run;
  fs::copy_file(fs::path(REEDWING_SOURCE_DIR) / "tests/golden/menus/season.dat",
                run.game() / "season.dat");
  const fs::path home = run.file("home");
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs")
      << "# written by the desktop\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const char* oldHome = std::getenv("HOME");
  const std::string saved = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CONFIG_HOME");
  const int code = run.Run("wait 6\nshot game.png\nkey F12\nkey F12\nwait 1\n");
  if (oldHome) setenv("HOME", saved.c_str(), 1);
  ASSERT_EQ(code, 0) << run.log();
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(home / "Bilder/Reedwing")) files.push_back(e.path());
  ASSERT_EQ(files.size(), 2u);
  for (const fs::path& f : files) {
    EXPECT_EQ(f.filename().string().rfind("reedwing-", 0), 0u) << f;
    EXPECT_EQ(ReadFile(f), ReadFile(run.file("game.png"))) << f;
  }
  const auto lines = run.LogLines("screenshot");
  ASSERT_EQ(lines.size(), 2u) << run.log();
  EXPECT_NE(lines[0].find("\"saved\":true"), std::string::npos) << lines[0];
}

// Every wave the game has carries a caption in the file beside them.
TEST(Captions, EveryCueHasOne) {
  const fs::path audio = fs::path(REEDWING_GAME_DIR) / "audio";
  const auto captions = ReadCaptions((audio / "captions.txt").string());
  int waves = 0;
  for (const auto& e : fs::directory_iterator(audio)) {
    if (e.path().extension() != ".wav") continue;
    ++waves;
    const auto it = captions.find(e.path().stem().string());
    ASSERT_NE(it, captions.end()) << e.path();
    EXPECT_FALSE(it->second.empty()) << e.path();
  }
  EXPECT_GT(waves, 30);
  EXPECT_EQ(captions.at("c3"), "Greeting call");
  EXPECT_EQ(captions.at("takem"), "Take 'em!");
}

// With captions on, every cue played is captioned in the log, in its words;
// F3 turns them on and keeps the choice.
TEST(Captions, NameEverySoundOfAnOutingOnceTurnedOn) {
  GameRun run;
  fs::copy_file(kRetrieveCase / "season.dat", run.game() / "season.dat");
  std::string script = ReadFile(kRetrieveCase / "script.txt");
  script.insert(script.find("wait 6\n") + 7, "key F3\n");
  ASSERT_EQ(run.Run(script), 0) << run.log();
  std::istringstream in(run.log());
  std::string line, last;
  int played = 0;
  bool afterF3 = false;
  while (std::getline(in, line)) {
    if (line.find("\"event\":\"file\",\"op\":\"write\"") != std::string::npos) afterF3 = true;
    if (afterF3 && line.find("\"event\":\"sound\"") != std::string::npos &&
        line.find("\"played\"") != std::string::npos) {
      // The caption comes as the cue starts, just before the game's line.
      ++played;
      const std::string path = JsonText(line, "path");
      const std::string cue = path.substr(path.find_last_of('\\') + 1);
      EXPECT_NE(last.find("\"cue\":\"" + cue.substr(0, cue.size() - 4) + "\""), std::string::npos)
          << line << "\n"
          << last;
      EXPECT_EQ(last.find("\"text\":\"\""), std::string::npos) << last;
    }
    last = line;
  }
  EXPECT_GT(played, 5) << run.log();
  EXPECT_NE(run.log().find("\"text\":\"The retriever splashes out\""), std::string::npos);
  EXPECT_NE(Ini(run).find("Captions=1"), std::string::npos) << Ini(run);
}

struct PadCase {
  const char* name;
  const char* pad;    // the pad's lines
  const char* mouse;  // what a mouse and keyboard would do
};

class PadPresses : public ::testing::TestWithParam<PadCase> {};

// The game receives from the pad what it would from the mouse and keys:
// the same log, the same state.
TEST_P(PadPresses, AreTheMouseAndKeysTheyStandFor) {
  auto play = [](const std::string& lines) {
    GameRun run;
    fs::copy_file(fs::path(REEDWING_SOURCE_DIR) / "tests/golden/menus/season.dat",
                  run.game() / "season.dat");
    EXPECT_EQ(run.Run("wait 6\nmove 531 187\n" + lines + "wait 2\ndump d.json\n"), 0) << run.log();
    return std::make_pair(GameLog(run), run.Dump("d.json"));
  };
  const auto pad = play(GetParam().pad);
  const auto mouse = play(GetParam().mouse);
  EXPECT_EQ(pad.first, mouse.first);
  EXPECT_EQ(pad.second, mouse.second);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, PadPresses,
    ::testing::Values(
        // The tailgate's hotspot pressed.
        PadCase{"RightTrigger", "pad righttrigger down\npad righttrigger up\n",
                "click L 531 187\n"},
        PadCase{"A", "pad a down\npad a up\n", "click L 531 187\n"},
        PadCase{"LeftTrigger", "pad lefttrigger down\npad lefttrigger up\n", "click R 531 187\n"},
        PadCase{"BIsEscape",
                "pad righttrigger down\npad righttrigger up\nwait 2\npad b down\npad b up\n",
                "click L 531 187\nwait 2\nkey Escape\n"},
        PadCase{"ShoulderIsShift",
                "pad leftshoulder down\npad righttrigger down\npad righttrigger up\npad "
                "leftshoulder up\n",
                "key Shift+down\nclick L 531 187\nkey Shift+up\n"},
        PadCase{"Dpad", "pad dpleft down\npad dpleft up\npad a down\npad a up\n",
                "move 151 202\nclick L 151 202\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The left stick carries the pointer from the tailgate's hotspot to the
// cab's, where the trigger opens it.
TEST(PadStick, MovesThePointerOntoAHotspotThatTheTriggerPresses) {
  GameRun run;
  fs::copy_file(fs::path(REEDWING_SOURCE_DIR) / "tests/golden/menus/season.dat",
                run.game() / "season.dat");
  ASSERT_EQ(run.Run("wait 6\nmove 531 187\npad stick -1 0\nwait 0.6\npad stick 0 0\n"
                    "pad righttrigger down\npad righttrigger up\nwait 2\ndump d.json\n"),
            0)
      << run.log();
  EXPECT_EQ(JsonNumber(run.Dump("d.json"), "ScreenState"), 1) << run.log();
  EXPECT_NE(run.log().find("if2.wav"), std::string::npos) << run.log();
}

// F1 (and the pad's Back) shows the card of the controls over the held
// game; the key that ends it is not the game's.
TEST(ControlsCard, HoldsTheGameUntilAKeyAndTheKeyIsOurs) {
  for (const char* show : {"key F1\n", "pad back down\npad back up\n"}) {
    GameRun run;
    fs::copy_file(fs::path(REEDWING_SOURCE_DIR) / "tests/golden/menus/season.dat",
                  run.game() / "season.dat");
    ASSERT_EQ(run.Run(std::string("wait 6\ndump a.json\n") + show +
                      "wait 5\nshot card.png\nkey Escape\ndump b.json\n"),
              0)
        << run.log();
    EXPECT_EQ(run.Dump("b.json"), run.Dump("a.json")) << show;
    const auto lines = run.LogLines("pause");
    ASSERT_EQ(lines.size(), 2u) << run.log();
    EXPECT_NE(lines[0].find("\"by\":\"controls\""), std::string::npos) << lines[0];
    EXPECT_TRUE(fs::exists(run.file("card.png")));
    if (const char* keep = std::getenv("REEDWING_KEEP_CARD"))
      fs::copy_file(run.file("card.png"), keep, fs::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace rw::e2e
