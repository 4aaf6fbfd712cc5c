// The music device's command interpreter: any lines of commands, sent one
// after another to a fresh machine whose "cdaudio" holds a disc of three
// tracks and whose "cdaudio1" is an empty drive. Every answer is a known
// result, with a return text only on success.
#include <filesystem>
#include <string_view>

#include "fuzz_support.h"
#include "media_files.h"
#include "platform/mci.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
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
    return true;
  }();
  (void)ready;

  rw::MciReset();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string answer;
  for (int n = 0; n < 64 && !text.empty(); ++n) {
    size_t end = text.find('\n');
    std::string command(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    int r = rw::MciSendString(command, answer);
    RW_FUZZ_CHECK(KnownResult(r));
    if (r != rw::kMciOk) RW_FUZZ_CHECK(answer.empty());
  }
  rw::MciReset();
  return 0;
}
