// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian packages: built from this build's files, checked as a
// distribution would check them, unpacked together into a fresh root, and
// started from there by a player who cannot write the game's folder, with
// nothing set up beforehand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <string>
#include <vector>

#include "install/install_run.h"
#include "support/temp_dir.h"

namespace rw::install {
namespace {

// Where each file goes, under the packages' /usr: the program and the
// desktop's files in "reedwing", the game's folder in "reedwing-data".
const char* const kProgramFiles[] = {
    "games/reedwing",
    "share/applications/org.reedwing.reedwing.desktop",
    "share/icons/hicolor/32x32/apps/org.reedwing.reedwing.png",
    "share/icons/hicolor/48x48/apps/org.reedwing.reedwing.png",
    "share/icons/hicolor/64x64/apps/org.reedwing.reedwing.png",
    "share/icons/hicolor/128x128/apps/org.reedwing.reedwing.png",
    "share/icons/hicolor/256x256/apps/org.reedwing.reedwing.png",
    "share/icons/hicolor/scalable/apps/org.reedwing.reedwing.svg",
    "share/metainfo/org.reedwing.reedwing.metainfo.xml",
    "share/man/man6/reedwing.6.gz",
    "share/doc/reedwing/copyright",
    "share/doc/reedwing/changelog.gz",
};
const char* const kDataFiles[] = {
    "share/games/reedwing/rwg-defaults.ini",
    "share/games/reedwing/art/logo1.bmp",
    "share/games/reedwing/audio/ambduck1.wav",
    "share/games/reedwing/h1.txt",
    "share/games/reedwing/l2.txt",
    "share/games/reedwing/media/terrain/l211.bmp",
    "share/games/reedwing/media/music/track02.ogg",
    "share/doc/reedwing-data/copyright",
    "share/doc/reedwing-data/changelog.gz",
};

// What only a build or a player's game leaves in the game folder.
const char* const kNeverInstalled[] = {
    "share/games/reedwing/reedwing",
    "share/games/reedwing/season.dat",
    "share/games/reedwing/icons",
    "bin",
};

// The paths a package holds, one a line, without the leading "./".
std::string Contents(const fs::path& deb, const fs::path& scratch) {
  EXPECT_EQ(Shell("dpkg-deb --fsys-tarfile " + Quote(deb) + " | tar -t > " + Quote(scratch)), 0);
  return std::regex_replace(ReadText(scratch), std::regex("(^|\n)\\./"), "$1");
}

bool Holds(const std::string& contents, const std::string& path) {
  return ("\n" + contents).find("\n" + path + "\n") != std::string::npos;
}

TEST(Package, BothPackagesPassTheirChecksInstallTogetherAndPlay) {
  test::TempDir dir;
  const fs::path top = dir.Path();

  // Packing reuses the build's game folder; nothing is generated again.
  ASSERT_EQ(Shell(std::string(REEDWING_CPACK) + " -G DEB --config " +
                  Quote(fs::path(REEDWING_BINARY_DIR) / "CPackConfig.cmake") + " -B " +
                  Quote(top / "pkg") + " > " + Quote(top / "cpack.txt") + " 2>&1"),
            0)
      << ReadText(top / "cpack.txt");
  fs::path program, data;
  int debs = 0;
  for (const auto& e : fs::directory_iterator(top / "pkg")) {
    if (e.path().extension() != ".deb") continue;
    ++debs;
    const std::string name = e.path().filename().string();
    if (name.rfind("reedwing_" REEDWING_VERSION "_", 0) == 0) program = e.path();
    if (name == "reedwing-data_" REEDWING_VERSION "_all.deb") data = e.path();
  }
  ASSERT_EQ(debs, 2);
  ASSERT_FALSE(program.empty());
  ASSERT_FALSE(data.empty());

  // The fields: section games, the data for every architecture, the program
  // depending on its data at its own version, on the Debian libraries it
  // links, on the two it loads when first needed and on its font.
  const struct {
    const fs::path& deb;
    std::vector<std::string> want;
  } fields[] = {
      {program,
       {"Package: reedwing\n", "Section: games\n", "Priority: optional\n",
        "Depends: .*reedwing-data \\(= " REEDWING_VERSION "\\)", "Depends: .*libc6 \\(>= ",
        "Depends: .*libsdl2-2\\.0-0 \\(>= ", "Depends: .*libsdl2-image-2\\.0-0 \\(>= ",
        "Depends: .*libsdl2-mixer-2\\.0-0 \\(>= ", "Depends: .*libfreetype6 \\(>= ",
        "Depends: .*libfontconfig1 \\(>= ", "Depends: .*fonts-dejavu-core"}},
      {data,
       {"Package: reedwing-data\n", "Section: games\n", "Architecture: all\n",
        "Version: " REEDWING_VERSION "\n"}},
  };
  for (const auto& f : fields) {
    ASSERT_EQ(Shell("dpkg-deb -f " + Quote(f.deb) + " > " + Quote(top / "fields.txt")), 0);
    const std::string text = ReadText(top / "fields.txt");
    for (const std::string& w : f.want)
      EXPECT_TRUE(std::regex_search(text, std::regex(w))) << w << "\n" << text;
    // xz-compressed, as the archive takes them.
    ASSERT_EQ(Shell("ar t " + Quote(f.deb) + " > " + Quote(top / "members.txt")), 0);
    EXPECT_NE(ReadText(top / "members.txt").find("data.tar.xz"), std::string::npos);
  }

  // Each file in its own package and in no other.
  const std::string programHas = Contents(program, top / "program.txt");
  const std::string dataHas = Contents(data, top / "data.txt");
  for (const char* f : kProgramFiles) {
    EXPECT_TRUE(Holds(programHas, std::string("usr/") + f)) << f;
    EXPECT_FALSE(Holds(dataHas, std::string("usr/") + f)) << f;
  }
  for (const char* f : kDataFiles) {
    EXPECT_TRUE(Holds(dataHas, std::string("usr/") + f)) << f;
    EXPECT_FALSE(Holds(programHas, std::string("usr/") + f)) << f;
  }

#if REEDWING_DISTRO_BUILD
  // What a distribution asks of a package: lintian finds no error and no
  // warning (its information tags aside). Only a build with the packaging
  // flags is held to it; the sanitizer build has its own.
  const int lint = Shell("lintian --pedantic --fail-on error,warning " + Quote(program) + " " +
                         Quote(data) + " > " + Quote(top / "lintian.txt") + " 2>&1");
  const std::string lintian = ReadText(top / "lintian.txt");
  EXPECT_EQ(lint, 0) << lintian;
  EXPECT_FALSE(std::regex_search(lintian, std::regex("(^|\n)[EW]: "))) << lintian;
#endif

  // Both packages into one fresh root.
  const fs::path root = top / "root";
  ASSERT_EQ(Shell("dpkg-deb -x " + Quote(program) + " " + Quote(root)), 0);
  ASSERT_EQ(Shell("dpkg-deb -x " + Quote(data) + " " + Quote(root)), 0);
  const fs::path usr = root / "usr";
  for (const char* f : kNeverInstalled) EXPECT_FALSE(fs::exists(usr / f)) << f;
  struct stat st;
  ASSERT_EQ(::stat((usr / "games/reedwing").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0755, 0755u);

  // The desktop's files: named after the component, and the validators
  // have nothing to say about them.
  const fs::path desktop = usr / "share/applications/org.reedwing.reedwing.desktop";
  const std::string entry = ReadText(desktop);
  EXPECT_NE(entry.find("\nExec=reedwing\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=org.reedwing.reedwing\n"), std::string::npos) << entry;
  EXPECT_EQ(
      Shell("desktop-file-validate " + Quote(desktop) + " > " + Quote(top / "dfv.txt") + " 2>&1"),
      0);
  EXPECT_EQ(ReadText(top / "dfv.txt"), "");
  const fs::path metainfo = usr / "share/metainfo/org.reedwing.reedwing.metainfo.xml";
  EXPECT_EQ(Shell("appstreamcli validate --pedantic --no-net " + Quote(metainfo) + " > " +
                  Quote(top / "asv.txt") + " 2>&1"),
            0);
  const std::string validation = ReadText(top / "asv.txt");
  EXPECT_FALSE(std::regex_search(validation, std::regex("(^|\n)[EWIP]: "))) << validation;
  EXPECT_NE(validation.find("Validation was successful."), std::string::npos) << validation;
  EXPECT_NE(ReadText(metainfo).find("<project_license>GPL-3.0-or-later</project_license>"),
            std::string::npos);
  const std::string svg =
      ReadText(usr / "share/icons/hicolor/scalable/apps/org.reedwing.reedwing.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);

  // A player without a season or settings: the game folder cannot be
  // written, so the new season goes to the player's data folder.
  const fs::path game = usr / "share/games/reedwing";
  if (::geteuid() != 0) {
    ASSERT_EQ(Shell("chmod -R a-w " + Quote(game)), 0);
  }
  struct Writable {
    fs::path game;
    ~Writable() {
      if (::geteuid() != 0) Shell("chmod -R u+w " + Quote(game));
    }
  } restore{game};
  Player player(top);
  player.Write("start.txt", "wait 6\nclick L 320 200\ntype Ann\nkey Enter\nwait 2\nquit\n");
  ASSERT_EQ(player.Run(usr / "games/reedwing", "--headless --seed 1 --script " +
                                                   Quote(player.home() / "start.txt") + " --log " +
                                                   Quote(player.home() / "start.jsonl")),
            0)
      << ReadText(player.home() / "stderr.txt");
  const std::string start = ReadText(player.home() / "start.jsonl");
  EXPECT_FALSE(LinesWith(start, {R"("op":"read","path":"\\art\\logo1.bmp")"}).empty()) << start;
  EXPECT_FALSE(fs::exists(game / "season.dat"));
  ASSERT_TRUE(fs::exists(player.dataDir() / "season.dat")) << start;
  EXPECT_EQ(fs::file_size(player.dataDir() / "season.dat"), 52u);

  // The next start finds the season there, and an outing finds the
  // landscape and the music on the bundled media by the game folder's
  // defaults alone: nothing was written to the player's settings.
  WriteSeason(player.dataDir() / "season.dat", 2);
  player.Own(player.dataDir() / "season.dat");
  player.Write("blind.txt",
               ToTheFieldBlind(
                   game, "wait 10\ndump " + (player.home() / "blind.json").string() + "\nquit\n"));
  ASSERT_EQ(player.Run(usr / "games/reedwing", "--headless --seed 1 --script " +
                                                   Quote(player.home() / "blind.txt") + " --log " +
                                                   Quote(player.home() / "blind.jsonl")),
            0)
      << ReadText(player.home() / "stderr.txt");
  const std::string log = ReadText(player.home() / "blind.jsonl");
  EXPECT_FALSE(LinesWith(log, {R"("op":"read")", "season.dat"}).empty()) << log;
  EXPECT_FALSE(LinesWith(log, {R"("op":"read","path":"R:\\terrain\\)"}).empty()) << log;
  EXPECT_FALSE(LinesWith(log, {R"("command":"Play cdaudio from)", R"("result":0)"}).empty()) << log;
  EXPECT_FALSE(LinesWith(log, {R"("event":"outing_start")"}).empty()) << log;
  EXPECT_TRUE(LinesWith(log, {"missing"}).empty()) << log;
  EXPECT_FALSE(fs::exists(player.configDir() / "rwg.ini"));
  const std::string dump = ReadText(player.home() / "blind.json");
  EXPECT_NE(dump.find(R"("MediaRoot":"R:")"), std::string::npos);
}

}  // namespace
}  // namespace rw::install
