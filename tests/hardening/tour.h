// SPDX-License-Identifier: GPL-3.0-or-later
// A walk through every screen that reads a file, and one outing of a
// hunting style with its decoy screen and the arcade after it, as one
// headless script; and a game folder whose files can be damaged one group
// at a time without touching the built media.
#pragma once

#include <random>
#include <sstream>
#include <string>

#include "soak/game_process.h"

namespace rw::hardening {

namespace fs = std::filesystem;
using soak::ReadFile;

// location 1..4; blind: the top-left corner of the blind to click.
inline std::string TourScript(int location, std::pair<int, int> blind) {
  static const int kKind[5][2] = {{0, 0}, {230, 120}, {220, 300}, {480, 126}, {476, 320}};
  std::ostringstream s;
  s << "wait 6\n"
    << "click L 500 180\nwait 2\nclick L 300 190\nwait 2\n"  // the tailgate: the pump gun
    << "click L 150 200\nwait 2\n"                           // into the cab
    << "click L 450 300\nwait 2\n"                           // the laptop
    << "click L 160 92\nwait 2\n"                            // game options
    << "click L 167 131\nwait 1\nclick L 167 131\nwait 1\n"  // full screen on and off
    << "click L 167 177\nwait 1\nclick L 167 177\nwait 1\n"  // invert on and off
    << "click L 160 362\nwait 2\n"                           // back
    << "click L 160 122\nwait 2\n"                           // help
    << "click L 470 362\nwait 1\nclick L 470 362\nwait 1\nclick L 508 362\nwait 1\n"
    << "click L 160 362\nwait 2\n"                           // back to the laptop
    << "click L 160 182\nwait 2\nclick L 160 362\nwait 2\n"  // the duck guide and back
    << "click L 160 152\nwait 2\nclick L 150 220\nwait 1\nclick L 160 362\nwait 2\n"  // links
    << "click L 172 444\nwait 2\n"  // close the laptop: the cab
    << "click L 95 139\nwait 1\n"   // the radio
    << "click L 350 370\nwait 2\n"  // the booklet
    << "click L " << kKind[location][0] << " " << kKind[location][1] << "\nwait 2\n"
    << "click L 500 165\nwait 2\n"    // out of the cab
    << "click L 560 440\nwait 2.5\n"  // the blind map
    << "click L " << blind.first + 19 << " " << blind.second + 19 << "\nwait 3\n"
    << "click L 288 420\nwait 5\n"  // reload: the pump takes 4.7 s, the gun stays down
    << "click R 320 180\nwait 0.5\nmove 200 150\nwait 0.3\n"
    << "click L 200 150\nwait 0.3\nclick L 400 120\nwait 0.3\nclick L 320 100\nwait 0.5\n"
    << "click R 320 180\nwait 1\n"
    << "click L 570 398\nwait 2\n"                            // retrieve
    << "click L 568 445\nwait 1\nclick L 568 445\nwait 1\n"   // the game sling on and off
    << "click L 444 392\nwait 1\nclick L 444 449\nwait 1\n";  // two calls
  if (location != 1)
    s << "click L 177 420\nwait 2\n"  // the decoy screen
      << "click L 300 250\nwait 0.5\nclick L 200 200\nwait 0.5\nclick R 300 250\nwait 0.5\n"
      << "click L 120 430\nwait 0.5\nclick L 320 300\nwait 0.5\n"
      << "click L 560 420\nwait 3\n";  // back to the blind
  s << "wait 2\n"
    << "click L 64 446\nwait 4\n"                          // the truck
    << "click L 48 196\nwait 2\nclick L 77 409\nwait 3\n"  // past a citation or the barbecue
    << "click L 430 444\nwait 3\n"                         // the arcade
    << "click L 288 420\nwait 4\nclick R 320 180\nwait 0.5\nclick L 300 150\nwait 2\n"
    << "click R 320 180\nwait 1\nclick L 64 446\nwait 3\n"
    << "dump end.json\n";
  return s.str();
}

// A scratch game whose folders of files (art, audio, media) are folders of
// links to the built files, so one file can be replaced without touching
// the build; the settings point at the run's own media folder.
class DamageableRun : public soak::GameRun {
 public:
  DamageableRun() {
    test::UnfoldLink(game() / "art");
    test::UnfoldLink(game() / "audio");
    fs::create_directories(media());
    for (const auto& e : fs::directory_iterator(REEDWING_MEDIA_DIR)) {
      if (e.is_directory())
        test::LinkEntries(e.path(), media() / e.path().filename());
      else
        fs::create_symlink(e.path(), media() / e.path().filename());
    }
    Settings(test::MediaSettings(media()));
  }
  fs::path media() const { return root() / "media"; }
};

enum class Damage { Missing, Empty, Truncated, Junk };

inline const char* DamageName(Damage d) {
  switch (d) {
    case Damage::Missing:
      return "missing";
    case Damage::Empty:
      return "empty";
    case Damage::Truncated:
      return "truncated";
    default:
      return "junk";
  }
}

// Replaces one file (a link or a real file) by its damaged form: gone, no
// bytes, its first half, or random bytes of its own length.
inline void DamageFile(const fs::path& path, Damage how, uint32_t seed) {
  const std::string bytes = ReadFile(path);
  fs::remove(path);
  std::string out;
  switch (how) {
    case Damage::Missing:
      return;
    case Damage::Empty:
      break;
    case Damage::Truncated:
      out = bytes.substr(0, bytes.size() / 2);
      break;
    case Damage::Junk: {
      std::mt19937 gen(seed);
      out.resize(std::max<size_t>(bytes.size(), 64));
      for (char& c : out) c = static_cast<char>(gen() & 255);
      break;
    }
  }
  std::ofstream(path, std::ios::binary) << out;
}

}  // namespace rw::hardening
