// The music device's command interpreter: any lines of commands, sent one
// after another to a fresh machine whose "cdaudio" holds a disc of three
// tracks and whose "cdaudio1" is an empty drive. A line "+N" lets N tenths
// of a second pass instead. Every answer is a known result, with a return
// text only on success, and whatever the device asks the sound device to
// play lies inside the disc's files.
#include <charconv>
#include <cmath>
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

// The length of a track's file, read once.
double FileSeconds(const std::string& path) {
  static std::map<std::string, double> known;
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
    const double length = FileSeconds(path);
    RW_FUZZ_CHECK(length > 0 && to <= length + 1.0 / 75 + 1e-9);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakeMachine* machine = [] {
    namespace fs = std::filesystem;
    const std::string disc = rw::fuzz::ScratchDir() + "/disc/music";
    const std::string empty = rw::fuzz::ScratchDir() + "/empty/music";
    fs::create_directories(disc);
    fs::create_directories(empty);
    rw::fuzz::WriteFile(disc + "/track02.wav", rw::fuzz::WaveBytes(8000, 8000 * 3));
    rw::fuzz::WriteFile(disc + "/Track03.ogg", rw::fuzz::OggBytes(44100, 44100 * 5 + 17));
    rw::fuzz::WriteFile(disc + "/track04.wav", rw::fuzz::WaveBytes(11025, 11025 / 2));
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
