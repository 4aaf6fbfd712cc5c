// SPDX-License-Identifier: GPL-3.0-or-later
// A backend that only listens: it records the sound and music calls, keeps
// a virtual clock, and "plays" a wave for as long as its file says. With a
// game folder and a log file of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/backend.h"
#include "platform/media_info.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "support/fake_backend.h"
#include "support/temp_dir.h"

namespace rw::test {

class ListeningBackend : public FakeBackend {
 public:
  double waveEnd = 0;
  std::vector<std::string> calls;  // "wave PATH", "stopwave", "default", "music PATH FROM TO", ...
  bool musicWorks = true;
  std::vector<MusicRange> lastRanges;  // of the last StartMusicRanges

  bool StartWave(const std::string& hostPath, double& length) override {
    // What the real backends play.
    std::optional<WaveLayout> wave = CueWave(hostPath);
    if (!wave) return false;
    const double seconds = wave->Seconds();
    calls.push_back("wave " + std::filesystem::path(hostPath).filename().string());
    length = seconds;
    waveEnd = now + seconds;
    return true;
  }
  bool SoundAudible() override { return audible; }
  bool audible = true;  // false: a machine without a sound device
  bool WavePlaying() override { return now < waveEnd; }
  void StopWave() override { waveEnd = 0; }
  void PlayDefaultSound() override {
    calls.push_back("default");
    waveEnd = now + 0.25;
  }
  bool StartMusic(const std::string& hostPath, double from, double to) override {
    calls.push_back("music " + std::filesystem::path(hostPath).filename().string() + " " +
                    Secs(from) + " " + Secs(to));
    return musicWorks;
  }
  bool StartMusicRanges(const std::vector<MusicRange>& ranges) override {
    lastRanges = ranges;
    std::string c = "ranges";
    for (const MusicRange& r : ranges)
      c += " " +
           (r.hostPath.empty() ? std::string("gap")
                               : std::filesystem::path(r.hostPath).filename().string()) +
           " " + Secs(r.from) + " " + Secs(r.to);
    calls.push_back(c);
    return musicWorks;
  }
  void StopMusic() override { calls.push_back("stopmusic"); }
  double MusicLength(const std::string& hostPath) override { return WaveFileLength(hostPath); }

  static std::string Secs(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", s);
    return buf;
  }
};

// A PCM wave of the given length (8 kHz, 8-bit mono keeps the files small;
// a lower rate makes long tunes of a few kilobytes when only their length
// matters).
inline std::string WaveBytes(double seconds, uint32_t rate = 8000) {
  const uint32_t data = static_cast<uint32_t>(seconds * rate);
  std::string b;
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 255);
  };
  auto put16 = [&](uint32_t v) {
    b += static_cast<char>(v & 255);
    b += static_cast<char>((v >> 8) & 255);
  };
  b += "RIFF";
  put32(36 + data);
  b += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate);
  put16(1);
  put16(8);
  b += "data";
  put32(data);
  b.append(data, static_cast<char>(128));
  return b;
}

// A fresh folder, a listening backend and the event log, for one test.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGameDir(dir_ + "/game");
    SetConfigDir(dir_ + "/config");
    std::filesystem::create_directories(dir_ + "/game/audio");
    SetBackend(&host);
    OpenLog(dir_ + "/log.jsonl");
    SetLogClock([this] { return host.now; });
    ForgetCueWaves();
  }
  void TearDown() override {
    CloseLog();
    SetBackend(nullptr);
  }

  std::string Write(const std::string& rest, const std::string& contents) {
    return scratch_.Write(rest, contents);
  }

  // The log's lines so far (each line is flushed as it is written).
  std::vector<std::string> LogLines() {
    std::ifstream in(dir_ + "/log.jsonl");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
  // The value of a text field of a log line ("command", "result", ...).
  static std::string Field(const std::string& line, const std::string& key) {
    std::string k = "\"" + key + "\":";
    size_t p = line.find(k);
    if (p == std::string::npos) return "";
    p += k.size();
    if (line[p] == '"') {
      size_t e = line.find('"', p + 1);
      return line.substr(p + 1, e - p - 1);
    }
    size_t e = line.find_first_of(",}", p);
    return line.substr(p, e - p);
  }
  std::vector<std::string> Events(const std::string& event, const std::string& key) {
    std::vector<std::string> out;
    for (const std::string& l : LogLines())
      if (Field(l, "event") == event) out.push_back(Field(l, key));
    return out;
  }

  ListeningBackend host;
  TempDir scratch_{"rwaudio"};
  const std::string dir_ = scratch_.Path();
};

}  // namespace rw::test
