// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/media_info.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "engine/log.h"
#include "platform/safe_file.h"

namespace rw {
namespace {

// Works out the layout and length of WAV and Ogg Vorbis files from their headers, without decoding
// sound. The parsers open through OpenMediaFile, let an Fd own the descriptor, and check sizes
// against the file's real size before trusting them. ReadWaveLayout serves both WaveFileLength
// and, by way of JudgeCue, CueWave, which remembers its verdicts by path under a mutex until the
// file's stat data changes or the map is emptied.
uint32_t Le32(const uint8_t* p) {
  // The top byte is widened to unsigned first: as a promoted int, a value of 0x80 or more shifted
  // by 24 would not fit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Closes the descriptor when the reader is done with it.
struct Fd {
  int fd;
  explicit Fd(int f) : fd(f) {}
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
};

// Exactly size bytes at offset, or false.
bool ReadAt(int fd, uint64_t offset, void* out, size_t size) {
  uint8_t* p = static_cast<uint8_t*>(out);
  while (size > 0) {
    // pread may deliver less than asked, so the loop carries on from there; zero means the file
    // ended early. On failure, out may be partly filled.
    const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

uint64_t FileSize(int fd) {
  struct stat st;
  // A failed fstat counts as size 0, which the callers' minimum-size checks then reject.
  return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// The extensible format names its encoding in the first two bytes of a
// GUID whose other fourteen are these.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

}  // namespace

// The caller owns the descriptor. Only a refusal is logged; other failures just give a negative
// result.
int OpenMediaFile(const std::string& hostPath) {
  ReadOutcome why;
  const int fd = OpenRegularFile(hostPath, why);
  if (fd < 0 && why.status == ReadStatus::Refused)
    LogLine("file").Str("op", "refused").Str("path", hostPath).Str("error", why.reason);
  return fd;
}

bool WaveLayout::PlayableEncoding() const {
  if (channels == 0 || rate == 0 || bytesPerSecond == 0 || blockAlign == 0) return false;
  if (channels > 8) return false;
  // Samples must be packed whole bytes: 16-bit stereo gives 2 * 16 / 8 = 4, which blockAlign must
  // equal. Zero bits give a frame of 0 and fail, since blockAlign is not 0 here.
  const unsigned frame = static_cast<unsigned>(channels) * bitsPerSample / 8;
  if (bitsPerSample % 8 != 0 || blockAlign != frame) return false;
  switch (encoding) {
    case 1:
      return bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 24 ||
             bitsPerSample == 32;
    case 3:
      return bitsPerSample == 32;
    case 6:
    case 7:
      return bitsPerSample == 8;
  }
  return false;
}

std::optional<WaveLayout> ReadWaveLayout(const std::string& hostPath) {
  Fd file(OpenMediaFile(hostPath));
  if (file.fd < 0) return std::nullopt;
  const uint64_t fileSize = FileSize(file.fd);
  uint8_t head[12];
  if (fileSize < 12 || !ReadAt(file.fd, 0, head, 12)) return std::nullopt;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
    return std::nullopt;
  WaveLayout w;
  bool haveFormat = false;
  uint64_t pos = 12;
  // The chunk limit bounds the work on a file made of countless tiny chunks. Positions are 64-bit,
  // so adding a 32-bit chunk size cannot wrap them.
  for (int chunks = 0; pos + 8 <= fileSize && chunks < kMaxWaveChunks; ++chunks) {
    uint8_t chunk[8];
    if (!ReadAt(file.fd, pos, chunk, 8)) return std::nullopt;
    const uint32_t size = Le32(chunk + 4);
    const uint64_t body = pos + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Checked before the resize, so a damaged size cannot cause a large allocation; the fields
      // read below need 16 bytes.
      if (size < 16 || body + size > fileSize || size > 4096) return std::nullopt;
      w.format.resize(size);
      if (!ReadAt(file.fd, body, w.format.data(), size)) return std::nullopt;
      const uint8_t* fmt = reinterpret_cast<const uint8_t*>(w.format.data());
      w.encoding = Le16(fmt);
      w.channels = Le16(fmt + 2);
      w.rate = Le32(fmt + 4);
      w.bytesPerSecond = Le32(fmt + 8);
      w.blockAlign = Le16(fmt + 12);
      w.bitsPerSample = Le16(fmt + 14);
      if (w.channels == 0 || w.rate == 0 || w.bytesPerSecond == 0 || w.blockAlign == 0)
        return std::nullopt;
      if (w.encoding == 0xFFFE) {
        // The extensible format: the encoding is in its sub-format GUID.
        if (size < 40 || std::memcmp(fmt + 26, kGuidTail, sizeof kGuidTail) != 0) {
          // Encoding 0 matches no case in PlayableEncoding, yet the layout is still returned, so
          // only callers that ask about the encoding turn the file down.
          w.encoding = 0;
        } else {
          w.encoding = Le16(fmt + 24);
        }
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return std::nullopt;  // data before any format
      w.dataOffset = body;
      w.dataClaimed = size;
      // A file cut short (or a streaming writer's "unknown" size) holds
      // less than it claims.
      const uint64_t held = std::min<uint64_t>(size, fileSize - body);
      // With 1000 bytes claimed, 601 left in the file and a blockAlign of 4, whole is false and
      // dataHeld is 600, dropping the partial frame.
      w.whole = held == size;
      w.dataHeld = held - held % w.blockAlign;
      return w;
    }
    // RIFF chunks are padded to even lengths: a 5-byte chunk at 12 puts the next header at 12 + 8
    // + 5 + 1 = 26.
    pos = body + size + (size & 1);
  }
  return std::nullopt;
}

namespace {

// The stat fields identify the version of the file that was judged. An empty wave is a remembered
// rejection, so bad files are not parsed again either.
struct CueEntry {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime = {};
  std::optional<WaveLayout> wave;
};

std::mutex g_cueMutex;
std::map<std::string, CueEntry> g_cues;

// The first failed test names the reason; why stays null exactly when a layout is returned.
std::optional<WaveLayout> JudgeCue(const std::string& hostPath, const char*& why) {
  std::optional<WaveLayout> w = ReadWaveLayout(hostPath);
  why = nullptr;
  if (!w) {
    why = "not a wave";
  } else if (!w->PlayableEncoding()) {
    why = "an encoding the game does not play";
  } else if (w->dataHeld == 0) {
    why = "no samples";
  } else if (!w->whole) {
    why = "less data than its header claims";
  } else if (w->dataHeld > kMaxCueBytes || w->Seconds() > kMaxCueSeconds) {
    why = "too long for a cue";
  }
  if (why) return std::nullopt;
  return w;
}

}  // namespace

std::optional<WaveLayout> CueWave(const std::string& hostPath) {
  struct stat st;
  if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0) return std::nullopt;
  // Held through the file reading too, so threads asking for the same new cue parse it once, and
  // others wait meanwhile.
  std::lock_guard<std::mutex> lock(g_cueMutex);
  auto it = g_cues.find(hostPath);
  if (it != g_cues.end() && it->second.dev == st.st_dev && it->second.ino == st.st_ino &&
      it->second.size == st.st_size && it->second.mtime.tv_sec == st.st_mtim.tv_sec &&
      it->second.mtime.tv_nsec == st.st_mtim.tv_nsec)
    return it->second.wave;
  // The game has a few dozen cues; a file that keeps changing must not
  // grow the memory without end.
  if (g_cues.size() >= 256) g_cues.clear();
  const char* why = nullptr;
  // The stamp was taken before the file is read. If the file changes in between, the stored stamp
  // is the older one and the next call judges it again.
  CueEntry e{st.st_dev, st.st_ino, st.st_size, st.st_mtim, JudgeCue(hostPath, why)};
  if (why && S_ISREG(st.st_mode))
    LogLine("file").Str("op", "damaged").Str("path", hostPath).Str("reason", why);
  g_cues[hostPath] = e;
  return e.wave;
}

void ForgetCueWaves() {
  std::lock_guard<std::mutex> lock(g_cueMutex);
  g_cues.clear();
}

double WaveFileLength(const std::string& hostPath) {
  std::optional<WaveLayout> w = ReadWaveLayout(hostPath);
  return w ? w->Seconds() : -1;
}

double OggFileLength(const std::string& hostPath) {
  Fd file(OpenMediaFile(hostPath));
  if (file.fd < 0) return -1;
  const uint64_t fileSize = FileSize(file.fd);
  // The first page holds the identification header: "\x01vorbis", version,
  // channels, then the sample rate.
  uint8_t first[27 + 255 + 30];
  // 58 is the smallest usable first page: 27 fixed bytes, one segment entry and a 30-byte
  // identification header.
  if (fileSize < 58) return -1;
  const size_t firstLen = static_cast<size_t>(std::min<uint64_t>(fileSize, sizeof first));
  if (!ReadAt(file.fd, 0, first, firstLen)) return -1;
  if (std::memcmp(first, "OggS", 4) != 0) return -1;
  const int segments = first[26];
  // The packet follows the segment table, one byte per segment: with one segment it starts at 28,
  // and the sample rate ends at byte 44.
  const size_t packet = 27 + static_cast<size_t>(segments);
  if (packet + 16 > firstLen) return -1;
  const uint8_t* id = first + packet;
  if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return -1;
  if (id[11] == 0) return -1;
  const uint32_t rate = Le32(id + 12);
  if (rate == 0) return -1;
  // The serial number tells this stream's pages from those of others interleaved in the file.
  const uint32_t serial = Le32(first + 14);

  // Search back from the end for the last page of this stream with a
  // granule position.
  const uint64_t window = 65536 + 27 + 255;
  // An Ogg page is at most 65307 bytes, so this window has room for a complete final page without
  // reading the whole file.
  const uint64_t start = fileSize > window ? fileSize - window : 0;
  std::vector<uint8_t> tail(static_cast<size_t>(fileSize - start));
  if (!ReadAt(file.fd, start, tail.data(), tail.size())) return -1;
  // Starts at the last offset with room for a 27-byte page header: a 58-byte tail begins at 31. A
  // shorter tail skips the loop.
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    if (std::memcmp(&tail[i], "OggS", 4) != 0 || tail[i + 4] != 0) continue;
    if (Le32(&tail[i + 14]) != serial) continue;
    uint64_t granule = 0;
    for (int b = 7; b >= 0; --b) granule = (granule << 8) | tail[i + 6 + b];
    // All ones: a page where no packet ends. A granule is a signed count,
    // so any other "negative" one is damage.
    if (granule == ~0ull) continue;
    if (granule >> 63) return -1;
    // For Vorbis the granule counts samples per channel, so 441000 at a rate of 44100 is 10
    // seconds.
    return static_cast<double>(granule) / rate;
  }
  return -1;
}

}  // namespace rw
