// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
// Only ov_fopen is used: leave out the header's static stdio callbacks.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <sys/mman.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "engine/log.h"
#include "platform/late_library.h"
#include "platform/media_info.h"
#include "platform/paths.h"

namespace rw {

// The mixer's functions the game uses, out of the library loaded at run time.
struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_HookMusic) HookMusic;
  decltype(&Mix_Pause) Pause;
  decltype(&Mix_Resume) Resume;
  decltype(&Mix_Volume) Volume;
};

namespace {

// Loaded once per library name and kept for the life of the program (the
// mixer's threads and the decoders it pulls in are never unloaded). Null,
// with the reason on stderr and in the log, when it cannot be loaded.
const MixerLibrary* LoadMixer(const std::string& soname) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<MixerLibrary>> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto it = loaded.find(soname); it != loaded.end()) return it->second.get();
  auto mix = std::make_unique<MixerLibrary>();
  MixerLibrary& m = *mix;
  if (!OpenLateLibrary(soname, "the game plays without sound", [&](void* lib) {
        return ResolveFunction(lib, "Mix_Init", m.Init) &&
               ResolveFunction(lib, "Mix_Quit", m.Quit) &&
               ResolveFunction(lib, "Mix_OpenAudio", m.OpenAudio) &&
               ResolveFunction(lib, "Mix_CloseAudio", m.CloseAudio) &&
               ResolveFunction(lib, "Mix_QuerySpec", m.QuerySpec) &&
               ResolveFunction(lib, "Mix_AllocateChannels", m.AllocateChannels) &&
               ResolveFunction(lib, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
               ResolveFunction(lib, "Mix_QuickLoad_RAW", m.QuickLoad_RAW) &&
               ResolveFunction(lib, "Mix_FreeChunk", m.FreeChunk) &&
               ResolveFunction(lib, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
               ResolveFunction(lib, "Mix_HaltChannel", m.HaltChannel) &&
               ResolveFunction(lib, "Mix_Playing", m.Playing) &&
               ResolveFunction(lib, "Mix_HookMusic", m.HookMusic) &&
               ResolveFunction(lib, "Mix_Pause", m.Pause) &&
               ResolveFunction(lib, "Mix_Resume", m.Resume) &&
               ResolveFunction(lib, "Mix_Volume", m.Volume);
      }))
    mix.reset();
  return (loaded[soname] = std::move(mix)).get();
}

}  // namespace

SdlAudio::SdlAudio(std::string defaultSoundPath, std::string mixerLibrary)
    : mixerLibrary_(std::move(mixerLibrary)), defaultPath_(std::move(defaultSoundPath)) {}

SdlAudio::~SdlAudio() {
  Close();
}

namespace {

// Runs attempt with the process's standard error going to a scratch file, so
// that what the sound libraries print while they look for a device (eight
// lines of ALSA on a machine without a card, JACK's servers) stays off the
// player's terminal; their text is returned for the log.
template <typename F>
std::string QuietlyOpening(F&& attempt) {
  std::fflush(stderr);
  const int saved = ::dup(2);
  const int scratch = ::memfd_create("reedwing-audio-open", MFD_CLOEXEC);
  if (saved < 0 || scratch < 0) {
    if (saved >= 0) ::close(saved);
    if (scratch >= 0) ::close(scratch);
    attempt();
    return {};
  }
  ::dup2(scratch, 2);
  attempt();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::string text(2048, '\0');
  const ssize_t n = ::pread(scratch, text.data(), text.size(), 0);
  ::close(scratch);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

}  // namespace

bool SdlAudio::Open() {
  if (open_ || triedOpen_) return open_;
  triedOpen_ = true;
  const MixerLibrary* mix = LoadMixer(mixerLibrary_);
  if (!mix) return false;  // said on standard error already
  bool ok = false;
  std::string reason;
  const std::string noise = QuietlyOpening([&] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      reason = SDL_GetError();
      return;
    }
    mix->Init(MIX_INIT_OGG);
    if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
      reason = SDL_GetError();
      mix->Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    ok = true;
  });
  if (!noise.empty()) LogLine("audio").Str("op", "device-messages").Str("text", noise);
  if (!ok) {
    LogLine("audio").Str("op", "silent").Str("reason", reason);
    static bool told = false;
    if (!told) {
      told = true;
      std::fprintf(stderr, "reedwing: no sound device (%s); the game plays silently\n",
                   reason.c_str());
    }
    return false;
  }
  Uint16 format = 0;
  mix->QuerySpec(&rate_, &format, &channels_);
  format_ = format;
  bytesPerFrame_ = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  mix->AllocateChannels(1);
  mix->Volume(-1, effectsVolume_ * MIX_MAX_VOLUME / 100);
  mix_ = mix;
  open_ = true;
  return true;
}

// ---- music streaming --------------------------------------------------------

// A second of the device's sound between the music thread and the hook.
// The thread tops it up only once half of it has been played, so it wakes
// twice a second, not at every buffer the device takes.
struct SdlAudio::Stream {
  Stream(size_t bytes, size_t perSecond) : ring(bytes), bytesPerSecond(perSecond) {}
  std::vector<uint8_t> ring;
  const size_t bytesPerSecond;
  std::atomic<uint64_t> written{0}, read{0};  // bytes, ever growing
  std::atomic<bool> stop{false};              // set under mutex, so no wait misses it
  std::mutex mutex;
  std::condition_variable wake;  // a stop

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    wake.notify_all();
  }

  // Copies data in, waiting for room as the hook plays (whenFull hooks it
  // in the first time); false on a stop.
  template <typename Full>
  bool Put(const uint8_t* data, size_t bytes, Full&& whenFull) {
    while (bytes > 0) {
      if (stop.load()) return false;
      const size_t room = ring.size() - static_cast<size_t>(written.load() - read.load());
      if (room < bytes && room < ring.size() / 2) {
        if (!whenFull()) return false;
        // Until half the ring is free, at the pace the device plays.
        const auto wait = std::chrono::microseconds(std::clamp<uint64_t>(
            (ring.size() / 2 - room) * 1000000ull / bytesPerSecond, 2000, 500000));
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait_for(lock, wait, [&] { return stop.load(); });
        continue;
      }
      const size_t n = std::min(room, bytes);
      const size_t at = static_cast<size_t>(written.load() % ring.size());
      const size_t first = std::min(n, ring.size() - at);
      std::memcpy(ring.data() + at, data, first);
      std::memcpy(ring.data(), data + first, n - first);
      written.fetch_add(n);
      data += n;
      bytes -= n;
    }
    return !stop.load();
  }
};

namespace {

// One tune being read: frames of its own format from any frame on.
class TuneSource {
 public:
  virtual ~TuneSource() = default;
  // Frames [0, frames) can be asked for; reading may end sooner (damage).
  uint64_t frames = 0;
  SDL_AudioFormat format = AUDIO_S16SYS;
  int channels = 0, rate = 0;
  size_t FrameBytes() const {
    return SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels);
  }
  virtual bool Seek(uint64_t frame) = 0;
  // Up to maxFrames frames into out; 0 at the end or on damage.
  virtual size_t Read(uint8_t* out, size_t maxFrames) = 0;
};

// libvorbisfile reading through a descriptor of ours; a stop makes every
// read an end of file, so even the opening scan of a long file ends at once.
class OggSource : public TuneSource {
 public:
  static std::unique_ptr<OggSource> Open(const std::string& path, const std::atomic<bool>& stop) {
    const int fd = OpenMediaFile(path);
    if (fd < 0) return nullptr;
    auto src = std::unique_ptr<OggSource>(new OggSource(fd, stop));
    ov_callbacks io = {&OggSource::ReadIo, &OggSource::SeekIo, nullptr, &OggSource::TellIo};
    if (ov_open_callbacks(src.get(), &src->vf_, nullptr, 0, io) != 0) return nullptr;
    src->opened_ = true;
    const vorbis_info* vi = ov_info(&src->vf_, -1);
    if (!vi || vi->channels <= 0 || vi->channels > 8 || vi->rate <= 0 || vi->rate > 384000)
      return nullptr;
    src->channels = vi->channels;
    src->rate = static_cast<int>(vi->rate);
    const ogg_int64_t total = ov_pcm_total(&src->vf_, -1);
    src->frames = total > 0 ? static_cast<uint64_t>(total) : 0;
    return src;
  }
  ~OggSource() override {
    if (opened_) ov_clear(&vf_);
    ::close(fd_);
  }
  bool Seek(uint64_t frame) override {
    return ov_pcm_seek(&vf_, static_cast<ogg_int64_t>(frame)) == 0;
  }
  size_t Read(uint8_t* out, size_t maxFrames) override {
    const size_t frameBytes = FrameBytes();
    size_t got = 0;
    while (got == 0) {
      int section = 0;
      const long n = ov_read(&vf_, reinterpret_cast<char*>(out),
                             static_cast<int>(std::min<size_t>(maxFrames * frameBytes, 1 << 16)),
                             SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a gap in the data: play on after it
      if (n <= 0) return 0;        // the end, or damage: the tune ends there
      const vorbis_info* now = ov_info(&vf_, section);
      if (!now || now->channels != channels || now->rate != rate) return 0;  // a chained other
      got = static_cast<size_t>(n) / frameBytes;
    }
    return got;
  }

 private:
  OggSource(int fd, const std::atomic<bool>& stop) : fd_(fd), stop_(stop) {}
  static size_t ReadIo(void* ptr, size_t size, size_t count, void* self) {
    OggSource* s = static_cast<OggSource*>(self);
    if (s->stop_.load() || size == 0) return 0;
    const ssize_t n = ::read(s->fd_, ptr, size * count);
    return n > 0 ? static_cast<size_t>(n) / size : 0;
  }
  static int SeekIo(void* self, ogg_int64_t offset, int whence) {
    OggSource* s = static_cast<OggSource*>(self);
    return ::lseek(s->fd_, static_cast<off_t>(offset), whence) < 0 ? -1 : 0;
  }
  static long TellIo(void* self) {
    return static_cast<long>(::lseek(static_cast<OggSource*>(self)->fd_, 0, SEEK_CUR));
  }

  int fd_;
  const std::atomic<bool>& stop_;
  OggVorbis_File vf_{};
  bool opened_ = false;
};

// G.711 as the telephone formats store it, to 16 bits.
int16_t FromALaw(uint8_t a) {
  a ^= 0x55;
  int t = (a & 0x0F) << 4;
  const int seg = (a & 0x70) >> 4;
  t = seg == 0 ? t + 8 : seg == 1 ? t + 0x108 : (t + 0x108) << (seg - 1);
  return static_cast<int16_t>((a & 0x80) ? t : -t);
}
int16_t FromMuLaw(uint8_t u) {
  u = static_cast<uint8_t>(~u);
  int t = ((u & 0x0F) << 3) + 0x84;
  t <<= (u & 0x70) >> 4;
  return static_cast<int16_t>((u & 0x80) ? 0x84 - t : t - 0x84);
}

// A wave's samples straight from the file, in whole blocks.
class WaveSource : public TuneSource {
 public:
  static std::unique_ptr<WaveSource> Open(const std::string& path) {
    std::optional<WaveLayout> w = ReadWaveLayout(path);
    if (!w || !w->PlayableEncoding() || w->dataHeld == 0) return nullptr;
    const int fd = OpenMediaFile(path);
    if (fd < 0) return nullptr;
    auto src = std::unique_ptr<WaveSource>(new WaveSource(fd, *w));
    src->channels = w->channels;
    src->rate = static_cast<int>(std::min<uint32_t>(w->rate, 384000));
    src->frames = w->dataHeld / w->blockAlign;
    switch (w->encoding) {
      case 3:
        src->format = AUDIO_F32LSB;
        break;
      case 6:
      case 7:
        src->format = AUDIO_S16SYS;
        break;
      default:
        src->format = w->bitsPerSample == 8    ? AUDIO_U8
                      : w->bitsPerSample == 16 ? AUDIO_S16LSB
                                               : AUDIO_S32LSB;  // 24 bits are widened
    }
    return src;
  }
  ~WaveSource() override { ::close(fd_); }
  bool Seek(uint64_t frame) override {
    at_ = std::min(frame, frames);
    return true;
  }
  size_t Read(uint8_t* out, size_t maxFrames) override {
    const size_t block = w_.blockAlign;
    const size_t n = static_cast<size_t>(
        std::min<uint64_t>({maxFrames, frames - at_, static_cast<uint64_t>(sizeof raw_ / block)}));
    if (n == 0) return 0;
    const ssize_t got =
        ::pread(fd_, raw_, n * block, static_cast<off_t>(w_.dataOffset + at_ * block));
    if (got <= 0) return 0;
    const size_t frames = static_cast<size_t>(got) / block;
    const size_t samples = frames * w_.channels;
    if (w_.encoding == 6 || w_.encoding == 7) {
      int16_t* o = reinterpret_cast<int16_t*>(out);
      for (size_t i = 0; i < samples; ++i)
        o[i] = w_.encoding == 6 ? FromALaw(raw_[i]) : FromMuLaw(raw_[i]);
    } else if (w_.bitsPerSample == 24) {
      for (size_t i = 0; i < samples; ++i) {
        const uint32_t v = (uint32_t(raw_[3 * i]) << 8) | (uint32_t(raw_[3 * i + 1]) << 16) |
                           (uint32_t(raw_[3 * i + 2]) << 24);
        for (int b = 0; b < 4; ++b) out[4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
      }
    } else {
      std::memcpy(out, raw_, frames * block);
    }
    at_ += frames;
    return frames;
  }

 private:
  WaveSource(int fd, WaveLayout w) : fd_(fd), w_(std::move(w)) {}
  int fd_;
  WaveLayout w_;
  uint64_t at_ = 0;
  uint8_t raw_[1 << 15];
};

// A stretch of one tune's frames into the ring in the device's format,
// through SDL's converter when the formats differ. The converter is given
// so few frames at a time that one put never makes more than a few
// thousand frames of the device's, whatever the ratio of the rates; below
// kLowestRate (where SDL's converter gives nothing) each frame is held for
// several first.
class Converter {
 public:
  static constexpr uint64_t kLowestRate = 4000;

  Converter(const TuneSource& src, SDL_AudioFormat dstFormat, int dstChannels, int dstRate,
            size_t dstFrameBytes)
      : srcFrameBytes_(src.FrameBytes()),
        dstFrameBytes_(dstFrameBytes),
        hold_((kLowestRate + static_cast<uint64_t>(src.rate) - 1) /
              static_cast<uint64_t>(src.rate)),
        inRate_(static_cast<uint64_t>(src.rate) * hold_),
        dstRate_(static_cast<uint64_t>(dstRate)),
        silence_(src.format == AUDIO_U8 ? 0x80 : 0) {
    if (src.format != dstFormat || src.channels != dstChannels || src.rate != dstRate) {
      stream_ = SDL_NewAudioStream(src.format, static_cast<Uint8>(src.channels),
                                   static_cast<int>(inRate_), dstFormat,
                                   static_cast<Uint8>(dstChannels), dstRate);
      failed_ = stream_ == nullptr;
    }
    sliceFrames_ = static_cast<size_t>(std::max<uint64_t>(1, 4096 * inRate_ / dstRate_ / hold_));
    if (hold_ > 1) held_.resize(sliceFrames_ * hold_ * srcFrameBytes_);
  }
  ~Converter() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  template <typename Out>
  bool Put(const uint8_t* data, size_t frames, Out&& out) {
    if (failed_) return false;
    if (!stream_) return out(data, frames * srcFrameBytes_);
    while (frames > 0) {
      const size_t n = std::min(frames, sliceFrames_);
      const uint8_t* in = data;
      if (hold_ > 1) {
        for (size_t i = 0; i < n; ++i)
          for (uint64_t h = 0; h < hold_; ++h)
            std::memcpy(held_.data() + (i * hold_ + h) * srcFrameBytes_, data + i * srcFrameBytes_,
                        srcFrameBytes_);
        in = held_.data();
      }
      if (!Feed(in, n * hold_) || !Drain(out, ~0ull)) return false;
      data += n * srcFrameBytes_;
      frames -= n;
    }
    return true;
  }
  // The converter keeps back the last few milliseconds even when flushed:
  // silence pushes them out, and the stretch is cut back to its own length.
  template <typename Out>
  bool Finish(Out&& out) {
    if (!stream_ || failed_) return !failed_;
    const uint64_t want = (fed_ * dstRate_ + inRate_ / 2) / inRate_ * dstFrameBytes_;
    const uint64_t padFrames = std::max<uint64_t>(16, inRate_ / 10);
    const size_t slice = std::min<size_t>(sliceFrames_ * hold_, padFrames);
    const std::vector<uint8_t> pad(slice * srcFrameBytes_, silence_);
    const uint64_t fed = fed_;
    for (uint64_t padded = 0; produced_ < want && padded < padFrames; padded += slice)
      if (!Feed(pad.data(), slice) || !Drain(out, want)) return false;
    fed_ = fed;
    SDL_AudioStreamFlush(stream_);
    return Drain(out, want);
  }

 private:
  bool Feed(const uint8_t* data, size_t frames) {
    if (SDL_AudioStreamPut(stream_, data, static_cast<int>(frames * srcFrameBytes_)) != 0)
      return !(failed_ = true);
    fed_ += frames;
    return true;
  }
  template <typename Out>
  bool Drain(Out& out, uint64_t limit) {
    uint8_t buf[16384];
    while (produced_ < limit) {
      const int ask = static_cast<int>(std::min<uint64_t>(sizeof buf, limit - produced_));
      const int n = SDL_AudioStreamGet(stream_, buf, ask);
      if (n < 0) return !(failed_ = true);
      if (n == 0) break;
      produced_ += static_cast<uint64_t>(n);
      if (!out(buf, static_cast<size_t>(n))) return false;
    }
    return true;
  }

  size_t srcFrameBytes_, dstFrameBytes_;
  uint64_t hold_;  // device-side frames per frame of the file's, below kLowestRate
  uint64_t inRate_, dstRate_;
  uint8_t silence_;
  size_t sliceFrames_ = 1;
  std::vector<uint8_t> held_;
  uint64_t fed_ = 0, produced_ = 0;  // frames into the converter, device bytes out
  SDL_AudioStream* stream_ = nullptr;
  bool failed_ = false;
};

// A play's seconds as frames of a tune: finite, inside the tune.
uint64_t FrameAt(double seconds, int rate, uint64_t frames) {
  if (!(seconds > 0)) return 0;
  const double f = std::round(std::min(seconds, 1e9) * rate);
  return std::min(frames, static_cast<uint64_t>(f));
}

}  // namespace

// Frames [begin, end) of a tune, `repeats` times over; no tune: `end`
// frames of the device's silence.
struct SdlAudio::Piece {
  int tune = -1;
  uint64_t begin = 0, end = 0;
  int repeats = 1;
};

void SdlAudio::Close() {
  StopMusic();
  if (musicThread_.joinable()) musicThread_.join();
  stream_.reset();
  if (!open_) return;
  mix_->HaltChannel(-1);
  for (auto& [path, kept] : cues_)
    if (kept.chunk) mix_->FreeChunk(kept.chunk);
  cues_.clear();
  if (chime_) mix_->FreeChunk(chime_);
  chime_ = nullptr;
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mix_ = nullptr;
  open_ = false;
  triedOpen_ = false;
}

double SdlAudio::SecondsNow() const {
  return SDL_GetTicks64() / 1000.0;
}

double SdlAudio::ChunkSeconds(const Mix_Chunk* chunk) const {
  return static_cast<double>(chunk->alen) / (static_cast<double>(rate_) * bytesPerFrame_);
}

Mix_Chunk* SdlAudio::LoadCue(const std::string& hostPath) {
  std::optional<WaveLayout> w = CueWave(hostPath);
  if (!w) return nullptr;
  auto it = cues_.find(hostPath);
  if (it != cues_.end() && it->second.dataOffset == w->dataOffset &&
      it->second.dataHeld == w->dataHeld) {
    it->second.lastUse = ++cueUses_;
    return it->second.chunk;
  }
  if (it != cues_.end()) {
    if (it->second.chunk) mix_->FreeChunk(it->second.chunk);
    cues_.erase(it);
  }
  // The mixer is handed the wave as CueWave read it: its format chunk and
  // the samples, nothing else to walk through.
  KeptCue kept{nullptr, w->dataOffset, w->dataHeld, ++cueUses_};
  const int fd = OpenMediaFile(hostPath);
  if (fd >= 0) {
    std::string wave = "RIFF";
    auto put32 = [&](uint64_t v) {
      for (int i = 0; i < 4; ++i) wave += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const size_t fmtBytes = w->format.size() + (w->format.size() & 1);
    put32(4 + 8 + fmtBytes + 8 + w->dataHeld);
    wave += "WAVEfmt ";
    put32(w->format.size());
    wave += w->format;
    wave.resize(wave.size() + (w->format.size() & 1), '\0');
    wave += "data";
    put32(w->dataHeld);
    const size_t samplesAt = wave.size();
    wave.resize(samplesAt + w->dataHeld);
    size_t got = 0;
    while (got < w->dataHeld) {
      const ssize_t n = ::pread(fd, wave.data() + samplesAt + got, w->dataHeld - got,
                                static_cast<off_t>(w->dataOffset + got));
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got == w->dataHeld) {
      kept.chunk =
          mix_->LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
      if (kept.chunk && kept.chunk->alen == 0) {
        mix_->FreeChunk(kept.chunk);
        kept.chunk = nullptr;
      }
    }
  }
  cues_[hostPath] = kept;
  KeepCueBytesBounded();
  return cues_[hostPath].chunk;
}

void SdlAudio::KeepCueBytesBounded() {
  // The least recently played go first; the one just loaded stays.
  for (;;) {
    size_t total = 0;
    auto oldest = cues_.end();
    for (auto it = cues_.begin(); it != cues_.end(); ++it) {
      if (!it->second.chunk) continue;
      total += it->second.chunk->alen;
      if (it->second.lastUse != cueUses_ &&
          (oldest == cues_.end() || it->second.lastUse < oldest->second.lastUse))
        oldest = it;
    }
    if (total <= kMaxKeptCueBytes || oldest == cues_.end()) return;
    mix_->FreeChunk(oldest->second.chunk);
    cues_.erase(oldest);
  }
}

bool SdlAudio::StartWave(const std::string& hostPath, double& length) {
  Open();
  if (!open_) {
    // Silent, but the cue still lasts as long as it would have.
    std::optional<WaveLayout> w = CueWave(hostPath);
    if (!w) return false;
    length = w->Seconds();
    silentWaveEnd_ = SecondsNow() + length;
    return true;
  }
  Mix_Chunk* chunk = LoadCue(hostPath);
  if (!chunk) return false;
  mix_->HaltChannel(kWaveChannel);
  if (mix_->PlayChannelTimed(kWaveChannel, chunk, 0, -1) < 0) return false;
  length = ChunkSeconds(chunk);
  return true;
}

bool SdlAudio::WavePlaying() {
  if (!open_) return SecondsNow() < silentWaveEnd_;
  return mix_->Playing(kWaveChannel) != 0;
}

void SdlAudio::StopWave() {
  silentWaveEnd_ = 0;
  if (open_) mix_->HaltChannel(kWaveChannel);
}

Mix_Chunk* SdlAudio::Chime() {
  if (chime_) return chime_;
  // A soft two-tone chime in the device's format (16-bit, as opened).
  const double seconds = 0.35;
  const int frames = static_cast<int>(seconds * rate_);
  chimePcm_.assign(static_cast<size_t>(frames) * bytesPerFrame_, 0);
  int16_t* out = reinterpret_cast<int16_t*>(chimePcm_.data());
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate_;
    double v = 0.25 * std::sin(2 * M_PI * 880 * t) * std::exp(-t / 0.1);
    if (t > 0.08) v += 0.25 * std::sin(2 * M_PI * 660 * t) * std::exp(-(t - 0.08) / 0.1);
    for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = static_cast<int16_t>(v * 32767);
  }
  chime_ = mix_->QuickLoad_RAW(chimePcm_.data(), static_cast<Uint32>(chimePcm_.size()));
  return chime_;
}

void SdlAudio::PlayDefaultSound() {
  double length = 0;
  // Unless told otherwise, the default sound is the game's own default.wav.
  const std::string path = defaultPath_.empty() ? GamePath("\\audio\\default.wav") : defaultPath_;
  if (!path.empty() && FileExists(path) && StartWave(path, length)) return;
  if (!open_) return;
  if (Mix_Chunk* chunk = Chime()) {
    mix_->HaltChannel(kWaveChannel);
    mix_->PlayChannelTimed(kWaveChannel, chunk, 0, -1);
  }
}

bool SdlAudio::StartMusic(const std::string& hostPath, double from, double to) {
  return StartMusicRanges({MusicRange{hostPath, from, to}});
}

bool SdlAudio::StartMusicRanges(const std::vector<MusicRange>& ranges) {
  StopMusic();
  Open();
  bool any = false;
  const std::string* checked = nullptr;  // the repeats of a tune are checked once
  for (const MusicRange& r : ranges) {
    if (r.hostPath.empty() || (checked && *checked == r.hostPath)) continue;
    if (MusicLength(r.hostPath) < 0) return false;
    checked = &r.hostPath;
    any = true;
  }
  if (!any || !open_) return any;
  // The last play's thread was told to stop above and ends within a few
  // milliseconds; once it has, nothing is hooked and its ring can go.
  if (musicThread_.joinable()) musicThread_.join();
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(musicMutex_);
    generation = musicGeneration_;
  }
  const size_t frameBytes = static_cast<size_t>(bytesPerFrame_);
  stream_ = std::make_unique<Stream>(static_cast<size_t>(rate_) * frameBytes,
                                     static_cast<size_t>(rate_) * frameBytes);
  musicThread_ = std::thread(&SdlAudio::StreamPlay, this, ranges, generation, stream_.get());
  return true;
}

bool SdlAudio::Hook(uint64_t generation, Stream* stream) {
  std::lock_guard<std::mutex> lock(musicMutex_);
  if (generation != musicGeneration_) return false;  // stopped or replaced meanwhile
  if (!hooked_) {
    playing_ = stream;
    mix_->HookMusic(&SdlAudio::MixMusic, this);
    hooked_ = true;
  }
  return true;
}

void SdlAudio::StreamPlay(std::vector<MusicRange> ranges, uint64_t generation, Stream* stream) {
  std::vector<std::string> paths;
  std::vector<std::unique_ptr<TuneSource>> tunes;
  std::vector<Piece> pieces;
  for (const MusicRange& r : ranges) {
    if (stream->stop.load()) return;
    if (!(r.to > r.from)) continue;
    Piece p;
    if (r.hostPath.empty()) {
      p.end = FrameAt(r.to - r.from, rate_, ~0ull);
    } else {
      auto it = std::find(paths.begin(), paths.end(), r.hostPath);
      if (it == paths.end()) {
        std::unique_ptr<TuneSource> src = OggSource::Open(r.hostPath, stream->stop);
        if (!src) src = WaveSource::Open(r.hostPath);
        if (!src) return;
        paths.push_back(r.hostPath);
        tunes.push_back(std::move(src));
        it = paths.end() - 1;
      }
      p.tune = static_cast<int>(it - paths.begin());
      const TuneSource& t = *tunes[static_cast<size_t>(p.tune)];
      // Both ends rounded alike, so pieces of one tune join without a gap.
      p.begin = FrameAt(r.from, t.rate, t.frames);
      p.end = FrameAt(r.to, t.rate, t.frames);
    }
    if (p.end <= p.begin) continue;
    if (!pieces.empty()) {
      Piece& last = pieces.back();
      if (last.tune == p.tune && last.begin == p.begin && last.end == p.end) {
        ++last.repeats;  // one more whole repeat
        continue;
      }
    }
    pieces.push_back(p);
  }
  if (pieces.empty()) return;

  auto whenFull = [&] { return Hook(generation, stream); };
  auto out = [&](const uint8_t* data, size_t bytes) { return stream->Put(data, bytes, whenFull); };
  const size_t frameBytes = static_cast<size_t>(bytesPerFrame_);
  std::vector<uint8_t> buf(1 << 16);
  std::unique_ptr<Converter> conv;
  int convTune = -1;
  for (const Piece& p : pieces) {
    if (p.tune != convTune && conv) {
      if (!conv->Finish(out)) return;
      conv.reset();
    }
    if (p.tune < 0) {
      std::fill(buf.begin(), buf.end(), static_cast<uint8_t>(format_ == AUDIO_U8 ? 0x80 : 0));
      for (uint64_t left = p.end * frameBytes * static_cast<uint64_t>(p.repeats); left > 0;) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, buf.size()));
        if (!out(buf.data(), n)) return;
        left -= n;
      }
      convTune = -1;
      continue;
    }
    TuneSource& t = *tunes[static_cast<size_t>(p.tune)];
    if (!conv) {
      conv = std::make_unique<Converter>(t, format_, channels_, rate_, frameBytes);
      convTune = p.tune;
    }
    const size_t maxFrames = buf.size() / t.FrameBytes();
    for (int k = 0; k < p.repeats; ++k) {
      if (!t.Seek(p.begin)) break;
      for (uint64_t at = p.begin; at < p.end;) {
        if (stream->stop.load()) return;
        const size_t n =
            t.Read(buf.data(), static_cast<size_t>(std::min<uint64_t>(maxFrames, p.end - at)));
        if (n == 0) break;  // the tune ends sooner than its header said
        if (!conv->Put(buf.data(), n, out)) return;
        at += n;
      }
    }
  }
  if (conv && !conv->Finish(out)) return;
  Hook(generation, stream);  // a play shorter than the ring
}

void SDLCALL SdlAudio::MixMusic(void* udata, Uint8* out, int len) {
  // On the audio thread, with the device locked; the mixer has cleared the
  // stream and adds the cues after this. A ring run dry is silence.
  SdlAudio* self = static_cast<SdlAudio*>(udata);
  Stream* s = self->playing_;
  // Held: silence, and the tune stays where it is.
  if (!s || self->held_) return;
  const int volume = self->musicVolume_ * SDL_MIX_MAXVOLUME / 100;
  const uint64_t read = s->read.load();
  size_t n =
      static_cast<size_t>(std::min<uint64_t>(s->written.load() - read, static_cast<uint64_t>(len)));
  n -= n % static_cast<size_t>(self->bytesPerFrame_);
  const size_t at = static_cast<size_t>(read % s->ring.size());
  const size_t first = std::min(n, s->ring.size() - at);
  SDL_MixAudioFormat(out, s->ring.data() + at, self->format_, static_cast<Uint32>(first), volume);
  if (n > first)
    SDL_MixAudioFormat(out + first, s->ring.data(), self->format_, static_cast<Uint32>(n - first),
                       volume);
  s->read.fetch_add(n);
}

void SdlAudio::StopMusic() {
  std::lock_guard<std::mutex> lock(musicMutex_);
  ++musicGeneration_;
  if (stream_) stream_->Stop();
  // Once the hook is out the audio thread no longer reads the ring.
  if (hooked_) mix_->HookMusic(nullptr, nullptr);
  hooked_ = false;
  playing_ = nullptr;
}

uint64_t SdlAudio::MusicBytesStreamed() const {
  return stream_ ? stream_->written.load() : 0;
}

double SdlAudio::MusicLength(const std::string& hostPath) {
  double seconds = OggFileLength(hostPath);
  if (seconds < 0) seconds = WaveFileLength(hostPath);
  return seconds;
}

}  // namespace rw

namespace rw {

void SdlAudio::Hold(bool held) {
  if (held == held_) return;
  held_ = held;
  if (held) {
    heldAt_ = SecondsNow();
  } else if (silentWaveEnd_ > heldAt_) {
    silentWaveEnd_ += SecondsNow() - heldAt_;
  }
  if (!open_) return;
  if (held)
    mix_->Pause(-1);
  else
    mix_->Resume(-1);
}

void SdlAudio::SetVolumes(int effects, int music) {
  effectsVolume_ = std::clamp(effects, 0, 100);
  musicVolume_ = std::clamp(music, 0, 100);
  if (open_) mix_->Volume(-1, effectsVolume_ * MIX_MAX_VOLUME / 100);
}

}  // namespace rw
