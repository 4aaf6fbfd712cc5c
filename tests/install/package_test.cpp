// The Debian package: built from this build's files, unpacked into a fresh
// root, and started from there by a player who cannot write the game's
// folder, with nothing set up beforehand.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "install/install_run.h"
#include "platform/temp_dir.h"

namespace rw::install {
namespace {

// Where the issue's layout puts each file, under the package's /usr.
const char* const kInstalledFiles[] = {
    "bin/reedwing",
    "share/reedwing/rwg-defaults.ini",
    "share/reedwing/art/logo1.bmp",
    "share/reedwing/audio/ambduck1.wav",
    "share/reedwing/h1.txt",
    "share/reedwing/l2.txt",
    "share/reedwing/media/terrain/l211.bmp",
    "share/reedwing/media/music/track02.ogg",
    "share/applications/reedwing.desktop",
    "share/icons/hicolor/32x32/apps/reedwing.png",
    "share/icons/hicolor/64x64/apps/reedwing.png",
    "share/icons/hicolor/128x128/apps/reedwing.png",
    "share/icons/hicolor/256x256/apps/reedwing.png",
    "share/metainfo/reedwing.metainfo.xml",
    "share/man/man6/reedwing.6",
};

// What only a build or a player's game leaves in the game folder.
const char* const kNeverInstalled[] = {
    "share/reedwing/reedwing",
    "share/reedwing/season.dat",
    "share/reedwing/icons",
};

TEST(Package, InstallsIntoAFreshRootAndStartsWithItsMedia) {
  test::TempDir dir;
  const fs::path top = dir.Path();

  // Packing reuses the build's game folder; nothing is generated again.
  ASSERT_EQ(Shell(std::string(REEDWING_CPACK) + " -G DEB --config " +
                  Quote(fs::path(REEDWING_BINARY_DIR) / "CPackConfig.cmake") + " -B " +
                  Quote(top / "pkg") + " > " + Quote(top / "cpack.txt") + " 2>&1"),
            0)
      << ReadText(top / "cpack.txt");
  std::vector<fs::path> debs;
  for (const auto& e : fs::directory_iterator(top / "pkg"))
    if (e.path().extension() == ".deb") debs.push_back(e.path());
  ASSERT_EQ(debs.size(), 1u);
  EXPECT_EQ(debs[0].filename().string().rfind("reedwing_", 0), 0u) << debs[0];

  // Its dependencies are the Debian libraries the program links, and the
  // font it draws its texts with.
  ASSERT_EQ(Shell("dpkg-deb -f " + Quote(debs[0]) + " Package Section Depends > " +
                  Quote(top / "fields.txt")),
            0);
  const std::string fields = ReadText(top / "fields.txt");
  for (const char* want :
       {"Package: reedwing", "Section: games", "libc6", "libsdl2-2.0-0", "libsdl2-image-2.0-0",
        "libsdl2-mixer-2.0-0", "libfreetype6", "libfontconfig1", "fonts-dejavu-core"})
    EXPECT_NE(fields.find(want), std::string::npos) << want << "\n" << fields;

  const fs::path root = top / "root";
  ASSERT_EQ(Shell("dpkg-deb -x " + Quote(debs[0]) + " " + Quote(root)), 0);
  const fs::path usr = root / "usr";
  for (const char* f : kInstalledFiles) EXPECT_TRUE(fs::is_regular_file(usr / f)) << f;
  for (const char* f : kNeverInstalled) EXPECT_FALSE(fs::exists(usr / f)) << f;
  struct stat st;
  ASSERT_EQ(::stat((usr / "bin/reedwing").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0755, 0755u);
  const std::string desktop = ReadText(usr / "share/applications/reedwing.desktop");
  EXPECT_NE(desktop.find("\nExec=reedwing\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nIcon=reedwing\n"), std::string::npos) << desktop;
  EXPECT_EQ(Shell("desktop-file-validate " + Quote(usr / "share/applications/reedwing.desktop")),
            0);
  // The component is named as its files are, "reedwing", not in reverse
  // domain-name form.
  EXPECT_EQ(Shell("appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info " +
                  Quote(usr / "share/metainfo/reedwing.metainfo.xml") + " > /dev/null"),
            0);

  // A player without a season or settings: the game folder cannot be
  // written, so the new season goes to the player's data folder.
  const fs::path game = usr / "share/reedwing";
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
  ASSERT_EQ(player.Run(usr / "bin/reedwing", "--headless --seed 1 --script " +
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
  ASSERT_EQ(player.Run(usr / "bin/reedwing", "--headless --seed 1 --script " +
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
