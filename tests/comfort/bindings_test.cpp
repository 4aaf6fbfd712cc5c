// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comfort/comfort.h"
#include "support/temp_dir.h"

namespace rw {
namespace {

// Checks that key names turn into key codes, with 0 for a name that can't be bound, and that bad
// bindings in a settings file leave their actions on the default keys and are reported.
struct NameCase {
  const char* name;
  int code;
};

class KeyNames : public ::testing::TestWithParam<NameCase> {};

// SDL's names of the keys we may take; every key the game or the name box
// reads is none of ours.
TEST_P(KeyNames, AreKeysOfOursOrNone) {
  EXPECT_EQ(ComfortKeyCode(GetParam().name), GetParam().code) << GetParam().name;
}

// Letter case and the space in a page key's name don't matter, but F01 is refused. Tests are named
// by index because "," or an empty name can't be part of a test name.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(NameCase{"F1", 112}, NameCase{"f12", 123}, NameCase{"F9", 120},
                      NameCase{"Pause", kKeyPause}, NameCase{"Page Up", kKeyPageUp},
                      NameCase{"PageDown", kKeyPageDown}, NameCase{"Insert", kKeyInsert},
                      NameCase{"F13", 0}, NameCase{"F0", 0}, NameCase{"F01", 0},
                      NameCase{"Escape", 0}, NameCase{"Return", 0}, NameCase{"Backspace", 0},
                      NameCase{"Left Shift", 0}, NameCase{"Y", 0}, NameCase{",", 0},
                      NameCase{"", 0}, NameCase{"Nope", 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(KeyBindings, DefaultsAreTheFunctionKeysAndBadNamesFallBack) {
  const test::TempDir dir("rw-keys");
  const std::string ini =
      dir.Write("rwg.ini", "[Keys]\r\nPause=Nope\r\nMute=Page Down\r\nCaptions=Escape\r\n");
  std::vector<std::string> errors;
  const auto keys = LoadKeyBindings(ini, errors);
  EXPECT_EQ(keys[static_cast<int>(ComfortAction::Pause)], kKeyF1 + 8);
  EXPECT_EQ(keys[static_cast<int>(ComfortAction::Mute)], kKeyPageDown);
  // Escape is a real key but can't be bound, so Captions stays on F3, two after F1.
  EXPECT_EQ(keys[static_cast<int>(ComfortAction::Captions)], kKeyF1 + 2);
  EXPECT_EQ(keys[static_cast<int>(ComfortAction::FullScreen)], kKeyF1 + 10);
  EXPECT_EQ(keys[static_cast<int>(ComfortAction::Screenshot)], kKeyF1 + 11);
  // Actions missing from the file take their defaults without an error. The assert ends the test
  // before a shorter list is indexed.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Pause=Nope"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Captions=Escape"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace rw
