// SPDX-License-Identifier: GPL-3.0-or-later
// A window in the test process on a headless backend that holds still (no
// input, no end), over a scratch game folder that links the built media, so
// the menu procedures can be called directly and their results read from
// GameState, the controls and the event log.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "frontend/frontend.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "shell/shell.h"
#include "state/frm_main.h"
#include "support/scratch_game.h"
#include "tables/species.h"

namespace rw::testing {

namespace fs = std::filesystem;

// The headless backend with answers the test queues for the next boxes.
class AnsweringBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  void QueueAnswer(MsgAnswer a) { answers.push_back(a); }
  MsgAnswer MessageBoxWithDefault(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const Surface& frame, MsgAnswer defaultAnswer) override {
    if (answers.empty() || buttons == MsgButtons::Ok)
      return HeadlessBackend::MessageBoxWithDefault(text, buttons, icon, frame, defaultAnswer);
    MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<MsgAnswer> answers;
};

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "data");
    SetGameDir(game().string());
    SetConfigDir(scratch_.config().string());
    SetDataDir((root() / "data").string());

    ScriptLine hold;
    hold.op = ScriptLine::Op::Wait;
    hold.seconds = 1e7;
    backend_ = std::make_unique<AnsweringBackend>(std::vector<ScriptLine>{hold}, root().string(),
                                                  HeadlessOptions{});
    SetBackend(backend_.get());
    SetLogClock([] { return Clock(); });
    OpenLog(logPath().string());
    SetFixedSeed(1);

    w_ = std::make_unique<FrmMain>();
    for (const species::Species& s : species::kTable) w_->SpeciesNames[s.index] = s.name;
    PrepareHotspotLabels(*w_);  // as start-up leaves the labels
    w_->picMain.visible = true;
  }

  void TearDown() override {
    w_.reset();
    CloseLog();
    SetBackend(nullptr);
    SetGameDir("");
    SetConfigDir("");
    SetDataDir("");
  }

  FrmMain& w() { return *w_; }
  fs::path root() const { return scratch_.root(); }
  fs::path game() const { return scratch_.game(); }
  fs::path logPath() const { return root() / "log.jsonl"; }

  // A game file of the test's own in place of the built one.
  void PutFile(const std::string& name, const std::string& bytes) {
    fs::remove(game() / name);
    std::ofstream(game() / name, std::ios::binary) << bytes;
  }
  void RemoveFile(const std::string& name) { fs::remove(game() / name); }

  // A season with a name, on a day, in memory (and on disk when save).
  void Season(const std::string& name, int month, int day, int location, int gun) {
    SetName(w().Season, name);
    w().Season.SeasonMonth = static_cast<Integer>(month);
    w().Season.SeasonDay = static_cast<Integer>(day);
    w().Season.LocationType = static_cast<Integer>(location);
    w().Season.GunType = static_cast<Integer>(gun);
    w().Season.GunSensitivity = 10;
    w().Season.InvertY = 1;
  }
  // Lays out a screen as a command would.
  void Show(int state) {
    w().ScreenState = static_cast<Integer>(state);
    SetupScreenLabels(w());
  }

  // The log lines of one event since the mark, in order.
  std::vector<std::string> Events(const std::string& event) {
    std::ifstream in(logPath());
    std::vector<std::string> lines;
    std::string line;
    const std::string tag = "\"event\":\"" + event + "\"";
    for (size_t n = 0; std::getline(in, line); ++n)
      if (n >= seenLines_ && line.find(tag) != std::string::npos) lines.push_back(line);
    return lines;
  }
  // Forgets what the log holds so far.
  void Mark() {
    std::ifstream in(logPath());
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) ++n;
    seenLines_ = n;
  }
  // The sounds played since the mark, as their game paths.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const std::string& l : Events("sound")) {
      size_t at = l.find("\"path\":\"");
      if (at == std::string::npos) continue;
      at += 8;
      std::string p;
      for (size_t i = at; i < l.size() && l[i] != '"'; ++i) {
        if (l[i] == '\\' && i + 1 < l.size()) ++i;
        p += l[i];
      }
      out.push_back(p);
    }
    return out;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const std::string& l : Events("msgbox")) out.push_back(l);
    return out;
  }

  // A press on a hotspot, as the window delivers it.
  void Press(int index) {
    Control& h = w().lblMainScreen[index];
    ASSERT_TRUE(h.visible) << "hotspot " << index << " is hidden";
    ASSERT_TRUE(h.onMouseDown);
    h.onMouseDown(kButtonLeft, 0, 1, 1);
  }
  bool AllHotspotsVisible() {
    for (const Control& h : w().lblMainScreen)
      if (!h.visible) return false;
    return true;
  }

  std::unique_ptr<AnsweringBackend> backend_;

 private:
  test::ScratchGame scratch_{{}, "rw_menu"};
  std::unique_ptr<FrmMain> w_;
  size_t seenLines_ = 0;
};

}  // namespace rw::testing
