// SPDX-License-Identifier: GPL-3.0-or-later
// Lengths and layouts of sound and music files, read from their headers
// without decoding: the wave call's synchronous wait, the virtual disc's
// track positions and both sound backends need them. Damaged files give a
// negative length or nothing, never a crash, and reading a header costs a
// bounded number of small reads whatever the file holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rw {

// Opens a sound or music file as every file the game reads is opened
// (OpenRegularFile, safe_file.h): only a regular file, a link to one
// followed, never blocking on a FIFO. The descriptor or -1; a name that is
// there but is not a regular file is logged as a `file` event, op `refused`.
int OpenMediaFile(const std::string& hostPath);

// A wave file's chunks as far as playing it is concerned.
struct WaveLayout {
  uint16_t encoding = 0;  // 1 PCM, 3 float, 6 A-law, 7 mu-law (an extensible format's own)
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint32_t bytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint64_t dataOffset = 0;   // where the samples start in the file
  uint64_t dataClaimed = 0;  // the data chunk's size as its header says
  uint64_t dataHeld = 0;     // the whole blocks of it the file holds
  bool whole = false;        // the file holds all the chunk claims
  std::string format;        // the format chunk's body, as it stands

  double Seconds() const { return static_cast<double>(dataHeld) / bytesPerSecond; }
  // An encoding both backends can play, with sample sizes that fit it.
  bool PlayableEncoding() const;
};

// A wave whose chunks take more than this many steps to reach its samples
// is damaged: no recording needs them, and a file padded with empty chunks
// must not cost every cue a walk through megabytes.
constexpr int kMaxWaveChunks = 1000;

// The layout of a RIFF WAVE file, or nothing when it is missing, refused,
// not a wave, or has no usable format before its data.
std::optional<WaveLayout> ReadWaveLayout(const std::string& hostPath);

// Longest cue the game plays: its own last a few seconds, and every cue is
// held in memory in the device's format while the game runs.
constexpr double kMaxCueSeconds = 60.0;
constexpr uint64_t kMaxCueBytes = 32u << 20;  // of the file's own samples

// A cue's fate, the same in every sound backend: the layout of a wave that
// plays, or nothing for a damaged one (the caller plays the default sound,
// or nothing in the ambient mode). Damaged: not a wave, an encoding no
// backend plays, no samples, a data chunk that claims more than the file
// holds, or longer than kMaxCueSeconds or kMaxCueBytes. Each file is read
// once while it stays the same on disk; a damaged one is logged once.
std::optional<WaveLayout> CueWave(const std::string& hostPath);
// Forgets what CueWave has read (for tests).
void ForgetCueWaves();

// Seconds of PCM audio in a RIFF WAVE file: the data chunk's size over the
// format's bytes per second (a data chunk cut short counts what is there).
// Negative when the file is missing, not a wave, or has no usable format.
double WaveFileLength(const std::string& hostPath);

// Seconds of an Ogg Vorbis file: the last page's granule position over the
// sample rate of the identification header. Negative when the file is
// missing or not an Ogg Vorbis stream.
double OggFileLength(const std::string& hostPath);

}  // namespace rw
