// SPDX-License-Identifier: GPL-3.0-or-later
// Closing from outside: a stop signal in the middle of an outing closes the
// window as its close button does and the program ends well.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <thread>

#include "e2e/harness.h"
#include "support/season_writer.h"

namespace rw::e2e {
namespace {

// A season on 10 October with the pump gun.
void WriteSeason(const fs::path& path) {
  support::WriteSeason(path, {.day = 10, .gun = 2});
}

TEST(StopSignal, EndsAnOutingAsTheCloseButtonDoes) {
  for (const auto& [sig, name] :
       {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGINT, "SIGINT"}, std::pair{SIGHUP, "SIGHUP"}}) {
    GameRun run;
    WriteSeason(run.game() / "season.dat");
    const std::string l2 = ReadFile(run.game() / "l2.txt");
    const int blindX = std::atoi(l2.c_str()), blindY = std::atoi(l2.c_str() + l2.find(',') + 1);
    std::ostringstream script;
    // Into the first field blind, the gun up (the pointer held in the
    // landscape), then an outing far longer than the test.
    script << "wait 6\n"
           << "click L 150 200\nwait 2\n"
           << "click L 350 370\nwait 2\n"
           << "click L 220 300\nwait 2\n"
           << "click L 500 165\nwait 2\n"
           << "click L 560 440\nwait 2\n"
           << "click L " << blindX + 19 << " " << blindY + 19 << "\nwait 8\n"
           << "click R 320 180\nwait 100000\n";
    const pid_t pid = run.Start(script.str());
    ASSERT_GT(pid, 0);
    // Once the hunting pointer is held in the landscape, the outing runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (run.LogSoFar().find("\"op\":\"clip\"") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, WNOHANG), 0) << name << ": ended before the outing\n"
                                                     << run.LogSoFar();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, sig);
    ASSERT_EQ(run.Finish(pid), 0) << name << "\n" << ReadFile(run.file("stdout.txt"));

    const std::string& log = run.log();
    const size_t clip = log.find("\"op\":\"clip\"");
    ASSERT_NE(clip, std::string::npos) << name << ": never reached the outing";
    EXPECT_NE(log.find("\"op\":\"release\"", clip), std::string::npos) << name;
    // The last line is the end, with the signal that asked for it.
    const std::string end = log.substr(log.rfind('{'));
    EXPECT_NE(end.find("\"event\":\"end\",\"code\":0"), std::string::npos) << name << ": " << end;
    EXPECT_NE(end.find("\"signal\":\"" + std::string(name) + "\""), std::string::npos)
        << name << ": " << end;
  }
}

}  // namespace
}  // namespace rw::e2e
