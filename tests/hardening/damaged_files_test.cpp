// SPDX-License-Identifier: GPL-3.0-or-later
// Every file the game reads, a group at a time, missing, empty, cut in half
// or filled with junk: the screens and the outing that read them still
// run, the program ends normally at the script's end, the log names the
// damaged file, and the season on disk is the one that was there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>

#include "engine/log.h"
#include "hardening/tour.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "rules/rules.h"
#include "state/frm_main.h"

namespace rw::hardening {
namespace {

using soak::GameRun;
using soak::LogEvents;
using soak::ProcessResult;

struct FileGroup {
  const char* name;
  const char* folder;        // under the run's root
  const char* files;         // a regular expression of the file names
  bool decoyScreen = false;  // read on the decoy screen, which pass shooting lacks
};

const FileGroup kGroups[] = {
    {"season", "game", "season\\.dat"},
    {"settings", "config", "rwg\\.ini"},
    {"menu_screens", "game/art", "if[0-9].*\\.bmp|ifbbq.*|ifno\\.bmp|ifdg\\.bmp"},
    {"hunting_panels", "game/art", "ifs\\.bmp|ifs2\\.bmp|ifp\\.bmp|ifd\\.bmp"},
    {"bird_sprites", "game/art", "da[0-9]+\\.bmp"},
    {"gun_sprites", "game/art", "g[0-9]\\.bmp"},
    {"decoy_pictures", "game/art", "d[0-9][0-9]\\.bmp", true},
    {"controls_cursors_logos", "game/art", "chk.*|cur_.*|logo.*"},
    {"landscapes", "media/terrain", ".*"},
    {"waves", "game/audio", ".*\\.wav"},
    {"music", "media/music", ".*"},
    {"location_data", "game", "l[0-9]\\.txt"},
    {"help_pages", "game", "h[0-9]\\.txt"},
};

struct Case {
  const FileGroup* group;
  Damage damage;
};

std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (const FileGroup& g : kGroups)
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Junk})
      out.push_back({&g, d});
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class DamagedFiles : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFiles, TheGameGoesOnAndNamesTheFile) {
  const Case& c = GetParam();
  DamageableRun run;
  // Each damage walks another hunting style, so the four of a group see
  // every location's files between them.
  int location = 1 + (static_cast<int>(c.damage) + 1) % 4;
  if (location == 1 && c.group->decoyScreen) location = 3;
  const std::string season = soak::SeasonBytes({"Hardy", location, 1, 1, 1, 5, 1, 0, 2});
  soak::WriteBytes(run.game() / "season.dat", season);

  // Damage every file of the group.
  std::vector<std::string> damaged;
  const std::regex pattern(c.group->files, std::regex::icase);
  const fs::path folder = run.root() / c.group->folder;
  std::vector<fs::path> targets;
  for (const auto& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), pattern)) targets.push_back(e.path());
  ASSERT_FALSE(targets.empty()) << c.group->name;
  uint32_t seed = 1;
  for (const fs::path& p : targets) {
    DamageFile(p, c.damage, seed++);
    damaged.push_back(p.filename().string());
  }
  const std::string seasonBefore = ReadFile(run.game() / "season.dat");

  const ProcessResult r =
      soak::RunGame(run, TourScript(location, soak::Blinds(REEDWING_GAME_DIR, location)[0]), 7,
                    {{"REEDWING_CHECK_INVARIANTS", "1"}});
  const std::string log = ReadFile(run.file("log.jsonl"));
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_EQ(LogEvents(log, "end").size(), 1u);
  // The walk got through to its end.
  EXPECT_TRUE(fs::exists(run.file("end.json")))
      << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);

  // The log names a damaged file wherever it was read.
  const std::string lowerLog = Lower(log);
  size_t named = 0;
  for (const std::string& f : damaged)
    if (lowerLog.find(Lower(f)) != std::string::npos) ++named;
  EXPECT_GT(named, 0u) << "no damaged file of " << c.group->name << " is named in the log";

  EXPECT_EQ(ReadFile(run.game() / "season.dat"), seasonBefore);
  std::printf("| %s | %s | %zu files, %zu named in the log |\n", c.group->name,
              DamageName(c.damage), damaged.size(), named);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedFiles, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                           return std::string(info.param.group->name) + "_" +
                                  DamageName(info.param.damage);
                         });

// The barbecue screen shows only a bag with birds in it, which no fixed
// walk can promise; its sheet is damaged under a window of its own.
class DamagedBarbecueSheet : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBarbecueSheet, TheBagIsStillShownAndTheLogNamesTheSheet) {
  DamageableRun run;
  DamageFile(run.game() / "art" / "dm.bmp", GetParam(), 3);
  ScriptLine hold;
  hold.op = ScriptLine::Op::Wait;
  hold.seconds = 1e6;
  HeadlessBackend backend(std::vector<ScriptLine>{hold}, run.root().string(), HeadlessOptions{});
  SetBackend(&backend);
  SetGameDir(run.game().string());
  OpenLog(run.file("bbq.jsonl").string());
  {
    auto w = std::make_unique<FrmMain>();
    w->picMain.pic.Resize(640, 480);
    w->picWork.pic.Resize(640, 480);
    w->picWork.height = 480;
    w->SpeciesNames[1] = "Mallard";
    w->GameBag[0] = BagEntry{1, 0, -1};
    w->GameBag[3] = BagEntry{1, 40, -1};
    DrawBBQ(*w);
    EXPECT_EQ(CheckBBQ(*w), 2);
  }
  CloseLog();
  SetGameDir("");
  SetBackend(nullptr);
  const std::string log = ReadFile(run.file("bbq.jsonl"));
  EXPECT_NE(log.find("dm.bmp"), std::string::npos) << log;
  std::printf("| barbecue_sheet | %s | 1 file, named in the log |\n", DamageName(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedBarbecueSheet,
                         ::testing::Values(Damage::Missing, Damage::Empty, Damage::Truncated,
                                           Damage::Junk),
                         [](const auto& info) { return std::string(DamageName(info.param)); });
}  // namespace
}  // namespace rw::hardening
