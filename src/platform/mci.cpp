// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mci.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/ascii.h"
#include "engine/log.h"
#include "platform/media_info.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/runtime.h"

namespace rw {
namespace {

constexpr int kFps = 75;

struct Track {
  std::string path;  // empty for the data track
  long start = 0;    // frames from the start of the disc
  long length = 0;   // frames
  double tune = 0;   // seconds of the file, played `repeats` times
  int repeats = 0;
};

enum class TimeFormat { Msf, Milliseconds };

struct Device {
  bool open = false;
  bool hasDisc = false;
  std::vector<Track> tracks;  // tracks[0] is track 1
  long leadOut = 0;           // the end of the disc, in frames
  TimeFormat format = TimeFormat::Msf;
  long position = 0;  // where the head rests when not playing
  bool playing = false;
  double playStartClock = 0;  // clock time the play began
  long playFrom = 0, playTo = 0;
};

struct Override {
  bool active = false;
  std::optional<std::string> folder;
};

std::array<Device, 2> g_devices;
std::array<Override, 2> g_overrides;

std::optional<std::string> DriveLetterFolder(const std::string& setting) {
  if (setting.empty()) return std::nullopt;
  if (setting[0] == '/') return setting;
  return DriveFolder(setting[0]);
}

// The host folder holding the drive's disc, or nothing when there is no
// such drive.
std::optional<std::string> DiscFolder(int drive) {
  if (g_overrides[drive].active) return g_overrides[drive].folder;
  std::optional<std::string> root;
  if (drive == 0) {
    root = DriveLetterFolder(GetPrivateProfileString("Settings", "CDROMPath", "0", 128, "rwg.ini"));
  } else {
    root = DriveLetterFolder(GetPrivateProfileString("Drives", "CDAudio1", "", 256, "rwg.ini"));
  }
  if (!root) return std::nullopt;
  std::optional<std::string> music = FindFileNoCase(*root, "music");
  return music ? *music : *root + "/music";
}

long SecondsToFrames(double s) {
  return static_cast<long>(std::ceil(s * kFps - 1e-6));
}

void LoadDisc(Device& d, const std::string& folder) {
  d.tracks.clear();
  d.hasDisc = false;
  long pos = SecondsToFrames(kMciLeadIn);
  d.tracks.push_back({"", pos, SecondsToFrames(kMciDataTrackSeconds)});
  pos += d.tracks.back().length;
  for (int n = 2; n <= 99; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "track%02d.ogg", n);
    std::optional<std::string> file = FindFileNoCase(folder, name);
    double seconds = file ? OggFileLength(*file) : -1;
    if (!file) {
      std::snprintf(name, sizeof name, "track%02d.wav", n);
      file = FindFileNoCase(folder, name);
      seconds = file ? WaveFileLength(*file) : -1;
    }
    // The disc ends at the first track that is missing or unreadable; the
    // log names a damaged tune, and a disc without its first one.
    if (!file || !(seconds > 0)) {
      if (file) {
        LogLine("file").Str("op", "unreadable").Str("path", *file);
      } else if (n == 2) {
        LogLine("file").Str("op", "missing").Str("path", folder + "/track02.ogg");
      }
      break;
    }
    if (seconds > kMciMaxTuneSeconds) {
      LogLine("file").Str("op", "clamped").Str("path", *file).Num("seconds", seconds);
      seconds = kMciMaxTuneSeconds;
    }
    pos += SecondsToFrames(kMciTrackGap);
    const int repeats = MciTuneRepeats(seconds);
    d.tracks.push_back({*file, pos, SecondsToFrames(repeats * seconds), seconds, repeats});
    pos += d.tracks.back().length;
  }
  d.leadOut = pos;
  d.hasDisc = d.tracks.size() > 1;
}

std::string FormatPosition(const Device& d, long frames) {
  if (d.format == TimeFormat::Milliseconds) return std::to_string(frames * 1000 / kFps);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", frames / (60 * kFps), (frames / kFps) % 60,
                frames % kFps);
  return buf;
}

// "mm:ss:ff", "mm:ss" or "mm" (msf), or whole milliseconds.
bool ParsePosition(const Device& d, const std::string& text, long& frames) {
  if (text.empty()) return false;
  if (d.format == TimeFormat::Milliseconds) {
    if (text.size() > 9) return false;  // far past any disc's end
    for (char c : text)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    frames = static_cast<long>(std::stoll(text) * kFps / 1000);
    return true;
  }
  long parts[3] = {0, 0, 0};
  int n = 0;
  std::string cur;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ':') {
      if (cur.empty() || n >= 3 || cur.size() > 6) return false;
      parts[n++] = std::stol(cur);
      cur.clear();
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      cur += text[i];
    } else {
      return false;
    }
  }
  if ((n >= 2 && parts[1] > 59) || (n >= 3 && parts[2] >= kFps)) return false;
  frames = (parts[0] * 60 + parts[1]) * kFps + parts[2];
  return true;
}

long CurrentPosition(const Device& d) {
  if (!d.playing) return d.position;
  // In doubles until it is known to fit: a clock that jumped must not
  // overflow the frame count.
  const double played = std::clamp((Clock() - d.playStartClock) * kFps, 0.0,
                                   static_cast<double>(d.playTo - d.playFrom));
  return d.playFrom + static_cast<long>(played);
}

void Settle(Device& d) {
  // A play that has run to its end leaves the head at the end.
  if (d.playing && CurrentPosition(d) >= d.playTo) {
    d.position = d.playTo;
    d.playing = false;
  }
}

void StopPlaying(Device& d) {
  if (d.playing) {
    d.position = CurrentPosition(d);
    d.playing = false;
    if (HasBackend()) Host().StopMusic();
  }
}

int ParseTrackNumber(const Device& d, const std::string& text, int& track) {
  if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      }))
    return kMciErrOutOfRange;
  track = std::stoi(text);
  return track >= 1 ? kMciOk : kMciErrOutOfRange;
}

int Status(Device& d, const std::vector<std::string>& w, std::string& ret) {
  const std::string what = [&] {
    std::string s;
    for (size_t i = 2; i < w.size(); ++i) s += (s.empty() ? "" : " ") + w[i];
    return s;
  }();
  if (what == "media present") {
    ret = d.hasDisc ? "true" : "false";
    return kMciOk;
  }
  if (what == "ready") {
    ret = d.hasDisc ? "true" : "false";
    return kMciOk;
  }
  if (what == "mode") {
    Settle(d);
    ret = !d.hasDisc ? "not ready" : d.playing ? "playing" : "stopped";
    return kMciOk;
  }
  if (!d.hasDisc) return kMciErrDeviceNotReady;
  Settle(d);
  const int count = static_cast<int>(d.tracks.size());
  if (what == "number of tracks") {
    ret = std::to_string(count);
    return kMciOk;
  }
  if (what == "position") {
    ret = FormatPosition(d, CurrentPosition(d));
    return kMciOk;
  }
  if (what == "length") {
    ret = FormatPosition(d, d.leadOut);
    return kMciOk;
  }
  if (what == "current track") {
    long pos = CurrentPosition(d);
    int t = 1;
    for (int i = 0; i < count; ++i)
      if (d.tracks[i].start <= pos) t = i + 1;
    ret = std::to_string(t);
    return kMciOk;
  }
  if (w.size() == 5 && (w[2] == "position" || w[2] == "length") && w[3] == "track") {
    int track = 0;
    if (int r = ParseTrackNumber(d, w[4], track); r != kMciOk) return r;
    if (w[2] == "position") {
      // One past the last track is the end of the disc.
      if (track == count + 1) {
        ret = FormatPosition(d, d.leadOut);
        return kMciOk;
      }
      if (track > count) return kMciErrOutOfRange;
      ret = FormatPosition(d, d.tracks[track - 1].start);
      return kMciOk;
    }
    if (track > count) return kMciErrOutOfRange;
    ret = FormatPosition(d, d.tracks[track - 1].length);
    return kMciOk;
  }
  if (w.size() >= 4 && (w[2] == "position" || w[2] == "length")) return kMciErrOutOfRange;
  return kMciErrUnrecognizedKeyword;
}

// Shorter than this is a rounding error, not a piece to play.
constexpr double kPieceEpsilon = 1e-6;

// Seconds [sa, sb) of a track as pieces of its tune: the rest of the repeat
// it starts in, the whole repeats after that, and the start of the repeat it
// ends in.
void AppendTunePieces(const Track& t, double sa, double sb, std::vector<MusicRange>& out) {
  int k =
      static_cast<int>(std::clamp(std::floor((sa + kPieceEpsilon) / t.tune), 0.0, t.repeats - 1.0));
  double a = std::max(0.0, sa - k * t.tune);
  for (; k < t.repeats && sb - k * t.tune >= kPieceEpsilon; ++k, a = 0) {
    // A repeat played to its end is the whole tune, exactly: every whole
    // repeat is then the same range.
    const double rest = sb - k * t.tune;
    const double b = rest >= t.tune - kPieceEpsilon ? t.tune : rest;
    if (b - a >= kPieceEpsilon) out.push_back({t.path, a, b});
  }
}

int Play(Device& d, const std::vector<std::string>& w) {
  if (!d.hasDisc) return kMciErrDeviceNotReady;
  Settle(d);
  long from = CurrentPosition(d), to = d.leadOut;
  for (size_t i = 2; i < w.size(); ++i) {
    if (w[i] == "wait" || w[i] == "notify") continue;
    if (w[i] != "from" && w[i] != "to") return kMciErrUnrecognizedKeyword;
    if (i + 1 >= w.size()) return kMciErrMissingParameter;
    long pos = 0;
    if (!ParsePosition(d, w[i + 1], pos)) return kMciErrOutOfRange;
    (w[i] == "from" ? from : to) = pos;
    ++i;
  }
  if (from < 0 || to > d.leadOut || from >= to) return kMciErrOutOfRange;
  StopPlaying(d);
  // The stretch of each track under the range, as pieces of its tune; gaps,
  // the data track and the part of a track's last frame after its last
  // repeat are silence. Silence after the last sound needs no playing.
  std::vector<MusicRange> ranges;
  double cursor = static_cast<double>(from) / kFps;  // seconds of the disc
  for (const Track& t : d.tracks) {
    long a = std::max(from, t.start), b = std::min(to, t.start + t.length);
    if (t.path.empty() || b <= a) continue;
    const double start = static_cast<double>(t.start) / kFps;
    const double sa = static_cast<double>(a - t.start) / kFps;
    const double sb = std::min(static_cast<double>(b - t.start) / kFps, t.repeats * t.tune);
    if (sb - sa < kPieceEpsilon) continue;
    if (start + sa - cursor >= kPieceEpsilon) ranges.push_back({"", 0, start + sa - cursor});
    AppendTunePieces(t, sa, sb, ranges);
    cursor = start + sb;
  }
  bool started = true;
  if (!ranges.empty() && HasBackend()) {
    started = ranges.size() == 1
                  ? Host().StartMusic(ranges[0].hostPath, ranges[0].from, ranges[0].to)
                  : Host().StartMusicRanges(ranges);
  }
  if (!started) return kMciErrHardware;
  d.playing = true;
  d.playFrom = from;
  d.playTo = to;
  d.playStartClock = Clock();
  return kMciOk;
}

int Seek(Device& d, const std::vector<std::string>& w) {
  if (!d.hasDisc) return kMciErrDeviceNotReady;
  if (w.size() != 4 || w[2] != "to")
    return w.size() < 4 ? kMciErrMissingParameter : kMciErrUnrecognizedKeyword;
  long pos = 0;
  if (w[3] == "start") {
    pos = d.tracks[0].start;
  } else if (w[3] == "end") {
    pos = d.leadOut;
  } else if (!ParsePosition(d, w[3], pos) || pos > d.leadOut) {
    return kMciErrOutOfRange;
  }
  StopPlaying(d);
  d.position = pos;
  return kMciOk;
}

int Run(const std::string& command, std::string& ret) {
  std::vector<std::string> w;
  {
    std::istringstream in(command);
    std::string word;
    // Verbs, devices and keywords in any case; positions are digits.
    while (in >> word) w.push_back(LowerText(word));
  }
  if (w.empty()) return kMciErrUnrecognizedCommand;
  const std::string& verb = w[0];
  static const char* kVerbs[] = {"open", "close", "stop", "status", "seek", "play", "set", "pause"};
  if (std::none_of(std::begin(kVerbs), std::end(kVerbs), [&](const char* v) { return verb == v; }))
    return kMciErrUnrecognizedCommand;
  if (w.size() < 2) return kMciErrMissingParameter;
  int drive = w[1] == "cdaudio" ? 0 : w[1] == "cdaudio1" ? 1 : -1;
  if (drive < 0) return kMciErrInvalidDeviceName;
  Device& d = g_devices[static_cast<size_t>(drive)];

  if (verb == "open") {
    // Opening an open device is harmless; an empty drive looks again.
    if (d.open && d.hasDisc) return kMciOk;
    std::optional<std::string> folder = DiscFolder(drive);
    if (!folder) return kMciErrInvalidDeviceName;
    d = Device{};
    d.open = true;
    LoadDisc(d, *folder);
    d.position = d.tracks[0].start;
    return kMciOk;
  }
  if (!d.open) return kMciErrInvalidDeviceName;
  if (verb == "close") {
    StopPlaying(d);
    d = Device{};
    return kMciOk;
  }
  if (verb == "stop" || verb == "pause") {
    if (!d.hasDisc) return kMciErrDeviceNotReady;
    StopPlaying(d);
    return kMciOk;
  }
  if (verb == "status") return Status(d, w, ret);
  if (verb == "seek") return Seek(d, w);
  if (verb == "play") return Play(d, w);
  // set D time format F
  if (w.size() == 5 && w[2] == "time" && w[3] == "format") {
    if (w[4] == "msf") {
      d.format = TimeFormat::Msf;
    } else if (w[4] == "milliseconds" || w[4] == "ms") {
      d.format = TimeFormat::Milliseconds;
    } else {
      return kMciErrUnrecognizedKeyword;
    }
    return kMciOk;
  }
  return kMciErrUnrecognizedKeyword;
}

}  // namespace

int MciTuneRepeats(double tuneSeconds) {
  if (!(tuneSeconds > 0)) return 0;
  if (tuneSeconds >= kMciTrackMinSeconds) return 1;
  if (tuneSeconds * kMciMaxRepeats < kMciTrackMinSeconds) return kMciMaxRepeats;
  int n = static_cast<int>(std::ceil(kMciTrackMinSeconds / tuneSeconds));
  // Division rounding must not cost or add a repeat.
  while (n * tuneSeconds < kMciTrackMinSeconds) ++n;
  while (n > 1 && (n - 1) * tuneSeconds >= kMciTrackMinSeconds) --n;
  return std::min(n, kMciMaxRepeats);
}

int MciSendString(const std::string& command, std::string& returnText) {
  returnText.clear();
  int r = Run(command, returnText);
  if (r != kMciOk) returnText.clear();
  LogLine("mci").Str("command", command).Int("result", r);
  return r;
}

void MciSetDrive(int drive, std::optional<std::string> musicFolder) {
  if (drive < 0 || drive > 1) return;
  g_overrides[static_cast<size_t>(drive)] = {true, std::move(musicFolder)};
}

void MciUseSettings() {
  for (Override& o : g_overrides) o = Override{};
}

void MciReset() {
  for (Device& d : g_devices) d = Device{};
}

}  // namespace rw
