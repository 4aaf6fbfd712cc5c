#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/media_info.h"
#include "platform/paths.h"

namespace rw {

SdlAudio::SdlAudio(std::string defaultSoundPath) : defaultPath_(std::move(defaultSoundPath)) {}

SdlAudio::~SdlAudio() {
  Close();
}

bool SdlAudio::Open() {
  if (open_ || triedOpen_) return open_;
  triedOpen_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&rate_, &format, &channels_);
  bytesPerFrame_ = channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(2);
  open_ = true;
  return true;
}

void SdlAudio::Close() {
  if (musicThread_.joinable()) musicThread_.join();
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : cues_) Mix_FreeChunk(chunk);
  cues_.clear();
  if (chime_) Mix_FreeChunk(chime_);
  chime_ = nullptr;
  if (music_) Mix_FreeChunk(music_);
  music_ = nullptr;
  if (decoded_) Mix_FreeChunk(decoded_);
  decoded_ = nullptr;
  decodedPath_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  auto it = cues_.find(hostPath);
  if (it != cues_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(hostPath.c_str());
  if (!chunk) return nullptr;
  if (chunk->alen == 0) {
    Mix_FreeChunk(chunk);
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
  Mix_HaltChannel(kWaveChannel);
  if (Mix_PlayChannel(kWaveChannel, chunk, 0) < 0) return false;
  length = ChunkSeconds(chunk);
  return true;
}

bool SdlAudio::WavePlaying() {
  if (!open_) return SecondsNow() < silentWaveEnd_;
  return Mix_Playing(kWaveChannel) != 0;
}

void SdlAudio::StopWave() {
  silentWaveEnd_ = 0;
  if (open_) Mix_HaltChannel(kWaveChannel);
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
  chime_ = Mix_QuickLoad_RAW(chimePcm_.data(), static_cast<Uint32>(chimePcm_.size()));
  return chime_;
}

void SdlAudio::PlayDefaultSound() {
  double length = 0;
  // Unless told otherwise, the default sound is the game's own default.wav.
  const std::string path = defaultPath_.empty() ? GamePath("\\audio\\default.wav") : defaultPath_;
  if (!path.empty() && FileExists(path) && StartWave(path, length)) return;
  if (!open_) return;
  if (Mix_Chunk* chunk = Chime()) {
    Mix_HaltChannel(kWaveChannel);
    Mix_PlayChannel(kWaveChannel, chunk, 0);
  }
}

bool SdlAudio::DecodeMusic(const std::string& hostPath) {
  // The last file stays decoded: the outing's restart of its track is then
  // only a copy.
  if (decoded_ && decodedPath_ == hostPath) return true;
  if (decoded_) Mix_FreeChunk(decoded_);
  decoded_ = Mix_LoadWAV(hostPath.c_str());
  decodedPath_ = decoded_ ? hostPath : std::string();
  return decoded_ != nullptr;
}

bool SdlAudio::StartMusic(const std::string& hostPath, double from, double to) {
  return StartMusicRanges({MusicRange{hostPath, from, to}});
}

bool SdlAudio::StartMusicRanges(const std::vector<MusicRange>& ranges) {
  StopMusic();
  Open();
  bool any = false;
  for (const MusicRange& r : ranges) {
    if (r.hostPath.empty()) continue;
    if (MusicLength(r.hostPath) < 0) return false;
    any = true;
  }
  if (!any || !open_) return any;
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
  // One piece in device format: each range cut out of its decoded file,
  // silence for the gaps.
  std::vector<uint8_t> pcm;
  for (const MusicRange& r : ranges) {
    if (r.to <= r.from) continue;
    if (r.hostPath.empty()) {
      size_t frames = static_cast<size_t>((r.to - r.from) * rate_);
      pcm.insert(pcm.end(), frames * bytesPerFrame_, 0);
      continue;
    }
    if (!DecodeMusic(r.hostPath)) return;
    const size_t total = decoded_->alen / bytesPerFrame_;
    size_t a = std::min(total, static_cast<size_t>(std::max(0.0, r.from) * rate_));
    size_t b = std::min(total, static_cast<size_t>(r.to * rate_));
    if (b > a)
      pcm.insert(pcm.end(), decoded_->abuf + a * bytesPerFrame_,
                 decoded_->abuf + b * bytesPerFrame_);
  }
  if (pcm.empty()) return;
  std::lock_guard<std::mutex> lock(musicMutex_);
  if (generation != musicGeneration_) return;  // stopped or replaced meanwhile
  musicPcm_ = std::move(pcm);
  music_ = Mix_QuickLoad_RAW(musicPcm_.data(), static_cast<Uint32>(musicPcm_.size()));
  if (music_) Mix_PlayChannel(kMusicChannel, music_, 0);
}

void SdlAudio::StopMusic() {
  std::lock_guard<std::mutex> lock(musicMutex_);
  ++musicGeneration_;
  if (!open_) return;
  Mix_HaltChannel(kMusicChannel);
  if (music_) Mix_FreeChunk(music_);
  music_ = nullptr;
}

double SdlAudio::MusicLength(const std::string& hostPath) {
  double seconds = OggFileLength(hostPath);
  if (seconds < 0) seconds = WaveFileLength(hostPath);
  return seconds;
}

}  // namespace rw
