// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not what their names promise: every file the game reads
// replaced by a FIFO, a folder, a link to a device, a link to itself, or a
// sparse file of 3 GB. The game must not hang, must not write through the
// name into what it stands for, must name the file in its log, and must go
// on as for a missing file, in bounded memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "frontend/screens.h"
#include "hardening/tour.h"
#include "platform/image/image_io.h"
#include "platform/profile.h"
#include "season/season_file.h"
#include "support/temp_dir.h"

namespace rw::hardening {
namespace {

enum class Odd { Fifo, Folder, DeviceLink, SelfLink, SparseHuge };
constexpr Odd kOdds[] = {Odd::Fifo, Odd::Folder, Odd::DeviceLink, Odd::SelfLink, Odd::SparseHuge};
constexpr off_t kHuge = 3ll << 30;

const char* OddName(Odd o) {
  switch (o) {
    case Odd::Fifo:
      return "fifo";
    case Odd::Folder:
      return "folder";
    case Odd::DeviceLink:
      return "device_link";
    case Odd::SelfLink:
      return "self_link";
    default:
      return "sparse_huge";
  }
}

// Puts the odd thing where path is; a sparse file keeps the old bytes at its
// start, so only its size is strange.
void MakeOdd(const fs::path& path, Odd how) {
  const std::string bytes = fs::exists(path) ? ReadFile(path) : std::string();
  std::error_code ec;
  fs::remove(path, ec);
  fs::create_directories(path.parent_path());
  switch (how) {
    case Odd::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Odd::Folder:
      fs::create_directory(path);
      break;
    case Odd::DeviceLink:
      fs::create_symlink("/dev/zero", path);
      break;
    case Odd::SelfLink:
      fs::create_symlink(path.filename(), path);
      break;
    case Odd::SparseHuge: {
      soak::WriteBytes(path, bytes);
      ASSERT_EQ(::truncate(path.c_str(), kHuge), 0);
      break;
    }
  }
}

// Whether the odd thing is still what it was made as.
bool StillOdd(const fs::path& path, Odd how) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return false;
  std::error_code ec;
  switch (how) {
    case Odd::Fifo:
      return S_ISFIFO(st.st_mode);
    case Odd::Folder:
      return S_ISDIR(st.st_mode) && fs::is_empty(path, ec);
    case Odd::DeviceLink:
      return S_ISLNK(st.st_mode) && fs::read_symlink(path, ec) == "/dev/zero" &&
             fs::is_character_file("/dev/zero");
    case Odd::SelfLink:
      return S_ISLNK(st.st_mode) && fs::read_symlink(path, ec) == path.filename();
    default:
      return S_ISREG(st.st_mode);
  }
}

// A file the game opens, by where it lies in a run.
struct GameFile {
  const char* name;
  const char* where;  // under the run's root
};
const GameFile kFiles[] = {
    {"season", "game/season.dat"},
    {"settings", "config/rwg.ini"},
    {"game_defaults", "game/rwg-defaults.ini"},
    {"system_defaults", "xdg/reedwing/rwg.ini"},
    {"location", "game/l2.txt"},
    {"help", "game/h0.txt"},
    {"picture", "game/art/chk0.bmp"},
};

struct Case {
  const GameFile* file;
  Odd odd;
};

std::vector<Case> AllCases() {
  std::vector<Case> out;
  for (const GameFile& f : kFiles)
    for (Odd o : kOdds) out.push_back({&f, o});
  return out;
}

class OddFiles : public ::testing::TestWithParam<Case> {};

TEST_P(OddFiles, TheGameGoesOnAndLeavesTheThingAlone) {
  const Case& c = GetParam();
  DamageableRun run;
  soak::WriteBytes(run.game() / "season.dat", soak::SeasonBytes({"Hardy", 2, 1, 1, 1, 5, 1, 0, 2}));
  const fs::path path = run.root() / c.file->where;
  MakeOdd(path, c.odd);

  const soak::ProcessResult r =
      soak::RunGame(run, TourScript(2, soak::Blinds(REEDWING_GAME_DIR, 2)[0]), 7, {}, {}, 120);
  ASSERT_FALSE(r.timedOut) << soak::Describe(r);
  ASSERT_EQ(r.exitCode, 0) << soak::Describe(r);
  EXPECT_TRUE(fs::exists(run.file("end.json")));
  EXPECT_TRUE(StillOdd(path, c.odd));

  // The log names the file that is not a regular file as refused. (A sparse
  // file is one: what its start holds is read, or it is refused for its size.)
  const std::string log = ReadFile(run.file("log.jsonl"));
  bool named = false, refused = false;
  for (const std::string& line : soak::LogEvents(log, "file")) {
    if (line.find(path.filename().string()) == std::string::npos) continue;
    named = true;
    refused = refused || line.find("\"op\":\"refused\"") != std::string::npos;
  }
  if (c.odd != Odd::SparseHuge) {
    EXPECT_TRUE(named && refused) << log.substr(0, 3000);
  }

  // Reading any of these whole would take gigabytes; the game stays near
  // its usual size (the sanitizer build included).
  struct rusage usage {};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  EXPECT_LT(usage.ru_maxrss, 1024l * 1024) << "peak KB";
  std::printf("| %s | %s | peak %ld KB |\n", c.file->name, OddName(c.odd), usage.ru_maxrss);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, OddFiles, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                           return std::string(info.param.file->name) + "_" +
                                  OddName(info.param.odd);
                         });

// The same readers in this process, where the peak resident memory can be
// read from /proc/self/status after each read.
long StatusKb(const char* key) {
  const std::string status = ReadFile("/proc/self/status");
  const size_t at = status.find(std::string("\n") + key + ":");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + std::strlen(key) + 2);
}

class OddFilesInProcess : public ::testing::TestWithParam<Odd> {};

TEST_P(OddFilesInProcess, EveryReaderRefusesOrBoundsIt) {
  const Odd odd = GetParam();
  test::TempDir dir;
  // A stuck open would hang the test; this ends it instead.
  ::alarm(60);
  struct Reader {
    const char* file;
    std::string contents;
    std::function<bool(const std::string&)> read;  // whether it read something
    bool readsSparse;                              // a sparse file's start is what the reader needs
  };
  Surface picture;
  const fs::path game = REEDWING_GAME_DIR;
  const std::vector<Reader> readers = {
      // A settings file of 3 GB is not the game's.
      {"rwg.ini", "[Settings]\nFullScreen=1\n",
       [](const std::string& p) {
         return GetPrivateProfileString("Settings", "FullScreen", "", 16, p) == "1";
       },
       false},
      {"season.dat", soak::SeasonBytes({"Hardy", 2}),
       [](const std::string& p) { return ReadSeasonFile(p).has_value(); }, true},
      {"l2.txt", "1,2,3,4,5,6,7,8\n",
       [](const std::string& p) { return ReadLocationFile(p).has_value(); }, true},
      // A 640 x 480 screen: 0.9 MB of rows, and no more mapped when padded.
      {"if00.bmp", ReadFile(game / "art/if00.bmp"),
       [&](const std::string& p) { return LoadImageFile(p, picture); }, true},
  };
  for (const Reader& reader : readers) {
    const std::string path = dir / reader.file;
    soak::WriteBytes(path, reader.contents);
    MakeOdd(path, odd);
    // The peak since now.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    const bool read = reader.read(path);
    const long peak = StatusKb("VmHWM");
    std::printf("| %s | %s | +%ld KB | %.1f ms |\n", reader.file, OddName(odd), peak - before,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
    EXPECT_LT(peak - before, 64 * 1024) << reader.file;
    EXPECT_EQ(read, odd == Odd::SparseHuge && reader.readsSparse) << reader.file;
    EXPECT_TRUE(StillOdd(path, odd)) << reader.file;
  }
  ::alarm(0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, OddFilesInProcess, ::testing::ValuesIn(kOdds),
                         [](const auto& info) { return std::string(OddName(info.param)); });

}  // namespace
}  // namespace rw::hardening
