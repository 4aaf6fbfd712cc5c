// Lengths of sound and music files, read from their headers without
// decoding: the wave call's synchronous wait and the virtual disc's track
// positions need them. Damaged files give a negative length, never a crash.
#pragma once

#include <string>

namespace rw {

// Seconds of PCM audio in a RIFF WAVE file: the data chunk's size over the
// format's bytes per second (a data chunk cut short counts what is there).
// Negative when the file is missing, not a wave, or has no usable format.
double WaveFileLength(const std::string& hostPath);

// Seconds of an Ogg Vorbis file: the last page's granule position over the
// sample rate of the identification header. Negative when the file is
// missing or not an Ogg Vorbis stream.
double OggFileLength(const std::string& hostPath);

}  // namespace rw
