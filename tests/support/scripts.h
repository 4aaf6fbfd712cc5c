// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of headless scripts that whole-game tests share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace rw::test {

// From the home screen through the truck to the first field blind, whose
// map position the game folder's l2.txt gives.
inline std::string ToTheFieldBlind(const std::filesystem::path& gameDir, const std::string& then) {
  std::ifstream in(gameDir / "l2.txt", std::ios::binary);
  const std::string l2((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const int x = std::atoi(l2.c_str()), y = std::atoi(l2.c_str() + l2.find(',') + 1);
  std::ostringstream s;
  s << "wait 6\n"
    << "click L 150 200\nwait 2\n"  // into the cab
    << "click L 350 370\nwait 2\n"  // the destination booklet
    << "click L 220 300\nwait 2\n"  // field hunting
    << "click L 500 165\nwait 2\n"  // out of the cab
    << "click L 560 440\nwait 2\n"  // the blind map
    << "click L " << x + 19 << " " << y + 19 << "\n"
    << then;
  return s.str();
}

}  // namespace rw::test
