// SPDX-License-Identifier: GPL-3.0-or-later
// The music device's command interpreter: any lines of commands, sent one
// after another to a fresh machine whose "cdaudio" holds a disc of three
// tracks and whose "cdaudio1" is an empty drive. A first line
// "disc o1:4611686018427387904 w8000:24000" puts other tracks on the disc,
// each the header of an Ogg (sample rate:last granule) or a wave (sample
// rate:samples, up to 65,536 of them), so the tracks' lengths come from the
// input too. A line "+N" lets N tenths of a second pass instead. Every
// answer is a known result, with a return text only on success, and
// whatever the device asks the sound device to play lies inside the disc's
// files and inside the longest tune a track holds.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>

#include "fuzz_support.h"
#include "media_files.h"
#include "platform/backend.h"
#include "platform/mci.h"
#include "platform/media_info.h"
#include "platform/runtime.h"

namespace {

bool KnownResult(int r) {
  switch (r) {
    case rw::kMciOk:
    case rw::kMciErrUnrecognizedKeyword:
    case rw::kMciErrUnrecognizedCommand:
    case rw::kMciErrHardware:
    case rw::kMciErrInvalidDeviceName:
    case rw::kMciErrDeviceNotReady:
    case rw::kMciErrOutOfRange:
    case rw::kMciErrMissingParameter:
      return true;
  }
  return false;
}

// The lengths of the tracks' files, each read once per input.
std::map<std::string, double> known;

double FileSeconds(const std::string& path) {
  auto it = known.find(path);
  if (it != known.end()) return it->second;
  const double s = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0
                       ? rw::OggFileLength(path)
                       : rw::WaveFileLength(path);
  known.emplace(path, s);
  return s;
}

// A machine with a clock the input moves and a sound device that checks
// what it is asked to play.
class FakeMachine : public rw::Backend {
 public:
  double clock = 0;
  bool musicPlaying = false;

  double Now() override { return clock; }
  void SleepUntil(double deadline) override { clock = std::max(clock, deadline); }
  bool PollEvent(rw::InputEvent&) override { return false; }
  void WaitEvent(double deadline) override { SleepUntil(deadline); }
  void ShowWindow() override {}
  void Present(const rw::Surface&, bool) override {}
  int Dpi() override { return 96; }
  void DesktopSize(int& width, int& height) override { width = 1920, height = 1080; }
  bool ChangeDisplayMode(int, int) override { return true; }
  rw::MsgAnswer MessageBox(const std::string&, rw::MsgButtons, rw::MsgIcon,
                           const rw::Surface&) override {
    return rw::MsgAnswer::Ok;
  }
  void SetCursorVisible(bool) override {}
  void ClipCursor(const rw::ClipRect*) override {}
  void SetCursorShape(rw::CursorShape) override {}
  void WarpMouse(int, int) override {}
  void OpenUrl(const std::string&) override { RW_FUZZ_CHECK(!"the music device opened a page"); }
  bool LoadImage(const std::string&, rw::Surface&) override { return false; }
  bool SavePng(const std::string&, const rw::Surface&) override { return false; }
  bool StartWave(const std::string&, double&) override { return false; }
  bool WavePlaying() override { return false; }
  void StopWave() override {}
  void PlayDefaultSound() override {}
  bool StartMusic(const std::string& path, double from, double to) override {
    CheckRange(path, from, to);
    musicPlaying = true;
    return true;
  }
  bool StartMusicRanges(const std::vector<rw::MusicRange>& ranges) override {
    RW_FUZZ_CHECK(!ranges.empty());
    for (const rw::MusicRange& r : ranges) CheckRange(r.hostPath, r.from, r.to);
    musicPlaying = true;
    return true;
  }
  void StopMusic() override { musicPlaying = false; }
  double MusicLength(const std::string& path) override { return FileSeconds(path); }

 private:
  // A stretch of a track lies inside its file (up to the frame the track's
  // length was rounded up to); a silence is a positive stretch.
  static void CheckRange(const std::string& path, double from, double to) {
    RW_FUZZ_CHECK(std::isfinite(from) && std::isfinite(to));
    RW_FUZZ_CHECK(from >= 0 && to > from);
    if (path.empty()) return;
    const double length = std::min(FileSeconds(path), rw::kMciMaxTuneSeconds);
    RW_FUZZ_CHECK(length > 0 && to <= length + 1.0 / 75 + 1e-9);
  }
};

const char* const kTrackNames[] = {"track02", "track03", "Track03", "track04", "track05"};

void WriteDefaultDisc(const std::string& disc) {
  rw::fuzz::WriteFile(disc + "/track02.wav", rw::fuzz::WaveBytes(8000, 8000 * 3));
  rw::fuzz::WriteFile(disc + "/Track03.ogg", rw::fuzz::OggBytes(44100, 44100 * 5 + 17));
  rw::fuzz::WriteFile(disc + "/track04.wav", rw::fuzz::WaveBytes(11025, 11025 / 2));
}

// The disc of a "disc ..." line: up to four tracks from track02 on. The
// default disc when the line is not there; true when it was.
bool WriteDisc(std::string_view line, const std::string& disc) {
  namespace fs = std::filesystem;
  static bool isDefault = false;
  const bool given = line.substr(0, 5) == "disc ";
  if (!given) {
    if (!isDefault) {
      for (const char* name : kTrackNames) {
        fs::remove(disc + "/" + name + ".ogg");
        fs::remove(disc + "/" + name + ".wav");
      }
      WriteDefaultDisc(disc);
      isDefault = true;
    }
    return false;
  }
  for (const char* name : kTrackNames) {
    fs::remove(disc + "/" + name + ".ogg");
    fs::remove(disc + "/" + name + ".wav");
  }
  isDefault = false;
  line.remove_prefix(5);
  for (int n = 2; n <= 5 && !line.empty(); ++n) {
    const size_t end = line.find(' ');
    std::string_view entry = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    if (entry.size() < 2 || (entry[0] != 'o' && entry[0] != 'w')) break;
    uint32_t rate = 0;
    uint64_t count = 0;
    const char* p = entry.data() + 1;
    const char* last = entry.data() + entry.size();
    auto r = std::from_chars(p, last, rate);
    if (r.ec != std::errc() || r.ptr == last || *r.ptr != ':') break;
    std::from_chars(r.ptr + 1, last, count);
    char name[32];
    std::snprintf(name, sizeof name, "/track%02d.%s", n, entry[0] == 'o' ? "ogg" : "wav");
    rw::fuzz::WriteFile(
        disc + name,
        entry[0] == 'o'
            ? rw::fuzz::OggBytes(rate, count)
            : rw::fuzz::WaveBytes(rate, static_cast<uint32_t>(std::min<uint64_t>(count, 65536))));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakeMachine* machine = [] {
    namespace fs = std::filesystem;
    const std::string disc = rw::fuzz::ScratchDir() + "/disc/music";
    const std::string empty = rw::fuzz::ScratchDir() + "/empty/music";
    fs::create_directories(disc);
    fs::create_directories(empty);
    rw::MciSetDrive(0, disc);
    rw::MciSetDrive(1, empty);
    auto* m = new FakeMachine();
    rw::SetBackend(m);
    return m;
  }();

  rw::MciReset();
  machine->clock = 1000;
  machine->musicPlaying = false;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  known.clear();
  const size_t firstEnd = text.find('\n');
  if (WriteDisc(text.substr(0, firstEnd), rw::fuzz::ScratchDir() + "/disc/music"))
    text = firstEnd == std::string_view::npos ? std::string_view() : text.substr(firstEnd + 1);
  std::string answer;
  for (int n = 0; n < 32 && !text.empty(); ++n) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line[0] == '+') {
      unsigned tenths = 0;
      std::from_chars(line.data() + 1, line.data() + line.size(), tenths);
      machine->clock += std::min(tenths, 100000u) / 10.0;
      continue;
    }
    int r = rw::MciSendString(std::string(line), answer);
    RW_FUZZ_CHECK(KnownResult(r));
    if (r != rw::kMciOk) RW_FUZZ_CHECK(answer.empty());
  }
  rw::MciReset();
  return 0;
}
