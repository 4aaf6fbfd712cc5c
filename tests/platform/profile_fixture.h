// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files in a folder of the test's own: no defaults of the machine
// or of a game folder take part.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "support/temp_dir.h"

namespace rw::test {

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetConfigDir(dir_ / "config");
    SetGameDir(dir_ / "game");
    setenv("XDG_CONFIG_DIRS", (dir_ / "xdg").c_str(), 1);
  }
  void TearDown() override {
    SetConfigDir("");
    SetGameDir("");
    unsetenv("XDG_CONFIG_DIRS");
  }

  std::string Ini(const std::string& text) { return dir_.Write("config/rwg.ini", text); }
  std::string File() { return dir_.Read("config/rwg.ini"); }

  TempDir dir_;
};

}  // namespace rw::test
