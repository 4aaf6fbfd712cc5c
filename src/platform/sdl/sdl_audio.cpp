#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
// Only ov_fopen is used: leave out the header's static stdio callbacks.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "platform/late_library.h"
#include "platform/log.h"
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
               ResolveFunction(lib, "Mix_HookMusic", m.HookMusic);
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

bool SdlAudio::Open() {
  if (open_ || triedOpen_) return open_;
  triedOpen_ = true;
  const MixerLibrary* mix = LoadMixer(mixerLibrary_);
  if (!mix) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  mix->QuerySpec(&rate_, &format, &channels_);
  format_ = format;
  bytesPerFrame_ = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  mix->AllocateChannels(1);
  mix_ = mix;
  open_ = true;
  return true;
}

void SdlAudio::Close() {
  if (musicThread_.joinable()) musicThread_.join();
  if (!open_) return;
  StopMusic();
  tunes_.clear();
  play_ = MusicPlay{};
  mix_->HaltChannel(-1);
  for (auto& [path, chunk] : cues_) mix_->FreeChunk(chunk);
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

namespace {

// A cue file as the mixer may see it: only a wave whose header we can read,
// with a data chunk that claims no more bytes than the file holds (a file
// cut short, or a streaming writer's "unknown" size, would otherwise have
// the library ask for gigabytes). Empty when the file is not such a wave.
std::vector<uint8_t> HonestWave(const std::string& hostPath) {
  constexpr size_t kMaxCueBytes = 64u << 20;
  if (!(WaveFileLength(hostPath) > 0)) return {};
  std::ifstream in(hostPath, std::ios::binary);
  std::vector<uint8_t> bytes;
  char buf[65536];
  while (in && bytes.size() <= kMaxCueBytes) {
    in.read(buf, sizeof buf);
    bytes.insert(bytes.end(), buf, buf + in.gcount());
  }
  if (bytes.size() > kMaxCueBytes || bytes.size() < 12) return {};
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    uint32_t size = uint32_t(bytes[pos + 4]) | (uint32_t(bytes[pos + 5]) << 8) |
                    (uint32_t(bytes[pos + 6]) << 16) | (uint32_t(bytes[pos + 7]) << 24);
    const size_t available = bytes.size() - (pos + 8);
    if (std::memcmp(&bytes[pos], "data", 4) == 0) {
      if (size > available) {
        size = static_cast<uint32_t>(available);
        for (int i = 0; i < 4; ++i) bytes[pos + 4 + i] = static_cast<uint8_t>(size >> (8 * i));
      }
      return bytes;
    }
    if (size > available) return {};
    pos += 8 + size + (size & 1);
  }
  return {};
}

}  // namespace

Mix_Chunk* SdlAudio::LoadCue(const std::string& hostPath) {
  auto it = cues_.find(hostPath);
  if (it != cues_.end()) return it->second;
  std::vector<uint8_t> wave = HonestWave(hostPath);
  if (wave.empty()) return nullptr;
  Mix_Chunk* chunk =
      mix_->LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
  if (!chunk) return nullptr;
  if (chunk->alen == 0) {
    mix_->FreeChunk(chunk);
    return nullptr;
  }
  cues_[hostPath] = chunk;
  return chunk;
}

bool SdlAudio::StartWave(const std::string& hostPath, double& length) {
  Open();
  if (!open_) {
    // Silent, but the cue still lasts as long as it would have.
    double seconds = WaveFileLength(hostPath);
    if (seconds <= 0) return false;
    length = seconds;
    silentWaveEnd_ = SecondsNow() + seconds;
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

namespace {

// Fills a tune's buffer in the device's format from decoded samples of the
// file's, converting on the way when the two differ. The buffer is reserved
// once for the whole tune, so it is never copied while it grows.
class TuneSink {
 public:
  TuneSink(std::vector<uint8_t>& out, SDL_AudioFormat srcFormat, int srcChannels, int srcRate,
           SDL_AudioFormat dstFormat, int dstChannels, int dstRate, int dstBytesPerFrame,
           uint64_t srcFrames)
      : out_(out),
        bytesPerFrame_(static_cast<size_t>(dstBytesPerFrame)),
        srcFormat_(srcFormat),
        srcFrameBytes_(SDL_AUDIO_BITSIZE(srcFormat) / 8 * static_cast<size_t>(srcChannels)),
        srcRate_(srcRate),
        dstRate_(dstRate) {
    out_.clear();
    if (srcFormat != dstFormat || srcChannels != dstChannels || srcRate != dstRate) {
      stream_ = SDL_NewAudioStream(srcFormat, static_cast<Uint8>(srcChannels), srcRate, dstFormat,
                                   static_cast<Uint8>(dstChannels), dstRate);
      failed_ = stream_ == nullptr;
    }
    // A damaged header may claim hours: past ten minutes the buffer grows
    // as the tune comes instead.
    constexpr double kMostSeconds = 10 * 60;
    const double seconds = static_cast<double>(srcFrames) / srcRate + (stream_ ? 0.2 : 0.0);
    if (seconds <= kMostSeconds)
      out_.reserve(static_cast<size_t>(std::ceil(seconds * dstRate)) * bytesPerFrame_);
  }
  ~TuneSink() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  TuneSink(const TuneSink&) = delete;
  TuneSink& operator=(const TuneSink&) = delete;

  bool Put(const void* data, int bytes) {
    if (failed_) return false;
    if (!stream_) {
      Append(data, static_cast<size_t>(bytes));
      return true;
    }
    fed_ += static_cast<uint64_t>(bytes);
    if (SDL_AudioStreamPut(stream_, data, bytes) != 0) failed_ = true;
    Drain();
    return !failed_;
  }
  // Whole frames, or false when conversion failed.
  bool Finish() {
    if (stream_ && !failed_) {
      // The resampler keeps back the last few milliseconds even when
      // flushed: a tenth of a second of silence pushes them out, and the
      // tune is cut back to its own length.
      std::vector<uint8_t> pad(static_cast<size_t>(srcRate_ / 10) * srcFrameBytes_,
                               srcFormat_ == AUDIO_U8 ? 0x80 : 0);
      SDL_AudioStreamPut(stream_, pad.data(), static_cast<int>(pad.size()));
      SDL_AudioStreamFlush(stream_);
      Drain();
      const uint64_t frames = (fed_ / srcFrameBytes_ * static_cast<uint64_t>(dstRate_) +
                               static_cast<uint64_t>(srcRate_) / 2) /
                              static_cast<uint64_t>(srcRate_);
      out_.resize(std::min(out_.size(), static_cast<size_t>(frames) * bytesPerFrame_));
    }
    out_.resize(out_.size() / bytesPerFrame_ * bytesPerFrame_);
    return !failed_;
  }

 private:
  void Append(const void* data, size_t bytes) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out_.insert(out_.end(), p, p + bytes);
  }
  void Drain() {
    uint8_t buf[16384];
    for (int n; (n = SDL_AudioStreamGet(stream_, buf, sizeof buf)) > 0;)
      Append(buf, static_cast<size_t>(n));
  }

  std::vector<uint8_t>& out_;
  size_t bytesPerFrame_;
  SDL_AudioFormat srcFormat_;
  size_t srcFrameBytes_;
  int srcRate_, dstRate_;
  uint64_t fed_ = 0;  // bytes of the file's format converted
  SDL_AudioStream* stream_ = nullptr;
  bool failed_ = false;
};

}  // namespace

bool SdlAudio::DecodeOgg(const std::string& hostPath, std::vector<uint8_t>& pcm) const {
  OggVorbis_File vf;
  if (ov_fopen(hostPath.c_str(), &vf) != 0) return false;
  const vorbis_info* vi = ov_info(&vf, -1);
  bool ok = vi && vi->channels > 0 && vi->channels <= 8 && vi->rate > 0;
  if (ok) {
    const int channels = vi->channels;
    const long rate = vi->rate;
    const ogg_int64_t frames = ov_pcm_total(&vf, -1);
    TuneSink sink(pcm, AUDIO_S16SYS, channels, static_cast<int>(rate), format_, channels_, rate_,
                  bytesPerFrame_, frames > 0 ? static_cast<uint64_t>(frames) : 0);
    char buf[16384];
    for (int section = 0;;) {
      const long n = ov_read(&vf, buf, sizeof buf, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &section);
      if (n == OV_HOLE) continue;  // a gap in the data: play on after it
      if (n <= 0) break;           // the end, or damage: the tune ends there
      const vorbis_info* now = ov_info(&vf, section);
      if (!now || now->channels != channels || now->rate != rate) break;  // a chained other stream
      if (!sink.Put(buf, static_cast<int>(n))) break;
    }
    ok = sink.Finish();
  }
  ov_clear(&vf);
  return ok && !pcm.empty();
}

bool SdlAudio::DecodeWave(const std::string& hostPath, std::vector<uint8_t>& pcm) const {
  SDL_AudioSpec wave;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(hostPath.c_str(), &wave, &data, &length)) return false;
  const uint32_t frameBytes = SDL_AUDIO_BITSIZE(wave.format) / 8 * wave.channels;
  bool ok = frameBytes > 0;
  if (ok) {
    TuneSink sink(pcm, wave.format, wave.channels, wave.freq, format_, channels_, rate_,
                  bytesPerFrame_, length / frameBytes);
    for (Uint32 at = 0; ok && at < length; at += 1 << 16)
      ok = sink.Put(data + at, static_cast<int>(std::min<Uint32>(length - at, 1 << 16)));
    ok = sink.Finish() && ok;
  }
  SDL_FreeWAV(data);
  return ok && !pcm.empty();
}

bool SdlAudio::DecodeTune(const std::string& hostPath, std::vector<uint8_t>& pcm) const {
  try {
    return DecodeOgg(hostPath, pcm) || DecodeWave(hostPath, pcm);
  } catch (const std::bad_alloc&) {
    pcm = {};
    return false;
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
  // The last play's thread can no longer hook anything in (the stop above
  // saw to that), so once it is done nothing is hooked while the next one
  // works.
  if (musicThread_.joinable()) musicThread_.join();
  uint64_t generation = 0;
  {
    std::lock_guard<std::mutex> lock(musicMutex_);
    generation = musicGeneration_;
  }
  musicThread_ = std::thread(&SdlAudio::BuildAndPlay, this, ranges, generation);
  return true;
}

void SdlAudio::BuildAndPlay(std::vector<MusicRange> ranges, uint64_t generation) {
  auto stale = [&] {
    std::lock_guard<std::mutex> lock(musicMutex_);
    return generation != musicGeneration_;
  };
  // Tunes this play does not use go before any decoding: at most the
  // play's own tunes are ever in memory.
  std::erase_if(tunes_, [&](const std::unique_ptr<Tune>& t) {
    return std::none_of(ranges.begin(), ranges.end(),
                        [&](const MusicRange& r) { return r.hostPath == t->path; });
  });
  const size_t frameBytes = static_cast<size_t>(bytesPerFrame_);
  std::vector<Piece> pieces;
  for (const MusicRange& r : ranges) {
    if (!(r.to > r.from)) continue;
    Piece p;
    if (r.hostPath.empty()) {
      p.end = static_cast<size_t>(std::llround((r.to - r.from) * rate_)) * frameBytes;
    } else {
      auto it = std::find_if(tunes_.begin(), tunes_.end(),
                             [&](const std::unique_ptr<Tune>& t) { return t->path == r.hostPath; });
      if (it == tunes_.end()) {
        if (stale()) return;
        auto tune = std::make_unique<Tune>();
        tune->path = r.hostPath;
        if (!DecodeTune(r.hostPath, tune->pcm)) return;
        tunes_.push_back(std::move(tune));
        it = tunes_.end() - 1;
      }
      p.tune = it->get();
      // Both ends rounded alike, so pieces of one tune join without a gap.
      const size_t frames = p.tune->pcm.size() / frameBytes;
      auto frameAt = [&](double s) {
        return std::min(frames, static_cast<size_t>(std::llround(std::max(0.0, s) * rate_)));
      };
      p.begin = frameAt(r.from) * frameBytes;
      p.end = frameAt(r.to) * frameBytes;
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
  std::lock_guard<std::mutex> lock(musicMutex_);
  if (generation != musicGeneration_) return;  // stopped or replaced meanwhile
  play_ = MusicPlay{std::move(pieces)};
  mix_->HookMusic(&SdlAudio::MixMusic, this);
  hooked_ = true;
}

void SDLCALL SdlAudio::MixMusic(void* udata, Uint8* stream, int len) {
  // On the audio thread, with the device locked; the mixer has cleared the
  // stream and adds the cues after this.
  SdlAudio* self = static_cast<SdlAudio*>(udata);
  MusicPlay& m = self->play_;
  size_t left = static_cast<size_t>(len);
  while (left > 0 && m.piece < m.pieces.size()) {
    const Piece& p = m.pieces[m.piece];
    const size_t n = std::min(left, p.end - p.begin - m.offset);
    if (p.tune)
      SDL_MixAudioFormat(stream, p.tune->pcm.data() + p.begin + m.offset, self->format_,
                         static_cast<Uint32>(n), SDL_MIX_MAXVOLUME);
    stream += n;
    left -= n;
    m.offset += n;
    if (m.offset == p.end - p.begin) {
      m.offset = 0;
      if (++m.repeat >= p.repeats) {
        m.repeat = 0;
        ++m.piece;
      }
    }
  }
}

void SdlAudio::StopMusic() {
  std::lock_guard<std::mutex> lock(musicMutex_);
  ++musicGeneration_;
  // Once the hook is out the audio thread no longer reads the play.
  if (hooked_) mix_->HookMusic(nullptr, nullptr);
  hooked_ = false;
}

double SdlAudio::MusicLength(const std::string& hostPath) {
  double seconds = OggFileLength(hostPath);
  if (seconds < 0) seconds = WaveFileLength(hostPath);
  return seconds;
}

}  // namespace rw
