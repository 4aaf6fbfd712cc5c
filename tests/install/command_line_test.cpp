// SPDX-License-Identifier: GPL-3.0-or-later
// --help and --version answer as command-line programs do: on standard
// output, exit code 0, before anything else is looked at; a refused command
// line answers on standard error.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "install/install_run.h"
#include "support/temp_dir.h"

namespace rw::install {
namespace {

// Runs the built program through the shell and checks what a caller sees: the exit code and the
// two output streams, kept apart. Ask gathers all three into an Answer. The codes tell the
// outcomes apart: 0 for an answer given, 1 for one that could not be written, 2 for a refused
// command line.
struct Answer {
  int code;
  std::string out, err;
};

// args goes in unquoted so that the shell splits it into words. Each call overwrites both files,
// so one folder serves a whole loop.
Answer Ask(const test::TempDir& dir, const std::string& args) {
  Answer a;
  a.code = Shell(std::string(REEDWING_PROGRAM) + " " + args + " > " + Quote(dir / "out.txt") +
                 " 2> " + Quote(dir / "err.txt"));
  a.out = ReadText(dir / "out.txt");
  a.err = ReadText(dir / "err.txt");
  return a;
}

TEST(CommandLine, HelpListsEveryOptionOnStandardOutput) {
  test::TempDir dir;
  // Help wins over a command line that would otherwise be refused.
  for (const char* args : {"--help", "-h", "--headless --help", "--script x --help"}) {
    const Answer a = Ask(dir, args);
    EXPECT_EQ(a.code, 0) << args;
    EXPECT_EQ(a.err, "") << args;
    // Searching backwards from position 0 can match only there, so this means "starts with".
    EXPECT_EQ(a.out.rfind("Reedwing: ", 0), 0u) << args << "\n" << a.out;
    for (const char* option : {"Usage:", "--game-dir DIR", "--config-dir DIR", "--log FILE",
                               "--headless", "--script FILE", "--seed N", "--clock HH:MM:SS",
                               "--dpi N", "--desktop WxH", "--help", "--version"})
      EXPECT_NE(a.out.find(option), std::string::npos) << args << ": " << option;
    EXPECT_EQ(a.out.find("--setup-media"), std::string::npos);
  }
}

TEST(CommandLine, VersionIsOneLineOnStandardOutput) {
  test::TempDir dir;
  const Answer a = Ask(dir, "--version");
  EXPECT_EQ(a.code, 0);
  EXPECT_EQ(a.err, "");
  // regex_match must cover the whole output, so a second line or a missing newline fails.
  EXPECT_TRUE(std::regex_match(a.out, std::regex("reedwing [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << a.out;
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenFails) {
  for (const char* args : {"--help", "--version"}) {
    // Writes to /dev/full fail as on a full disk, which buffered output may notice only when
    // flushed.
    const int code = Shell(std::string(REEDWING_PROGRAM) + " " + args + " > /dev/full 2>/dev/null");
    EXPECT_EQ(code, 1) << args;
  }
}

TEST(CommandLine, ARefusedCommandLineAnswersOnStandardError) {
  test::TempDir dir;
  // An unknown option, one that is refused even with a value, and one lacking its value.
  for (const char* args : {"--frobnicate", "--setup-media /tmp", "--game-dir"}) {
    const Answer a = Ask(dir, args);
    EXPECT_EQ(a.code, 2) << args;
    EXPECT_EQ(a.out, "") << args;
    EXPECT_NE(a.err.find("reedwing: "), std::string::npos) << args << "\n" << a.err;
    EXPECT_NE(a.err.find("Usage:"), std::string::npos) << args;
  }
}

}  // namespace
}  // namespace rw::install
