// The sound and music of the SDL backend, with SDL2_mixer: one channel for
// the wave cues (a new cue cuts off the one playing) and one for the music.
// Without an audio device everything still answers (lengths, "playing"
// while a cue would last) and nothing is heard.
#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"

namespace rw {

class SdlAudio {
 public:
  // defaultSoundPath: the wave the default sound plays (empty: the game
  // folder's audio\default.wav); when it is missing a short chime made
  // here plays instead. Close (or destroy) before SDL_Quit.
  explicit SdlAudio(std::string defaultSoundPath = "");
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false (and silence from then on) when there is
  // none. Safe to call again.
  bool Open();
  void Close();
  bool IsOpen() const { return open_; }
  void SetDefaultSound(std::string path) { defaultPath_ = std::move(path); }

  // The Backend's sound functions, one to one.
  bool StartWave(const std::string& hostPath, double& length);
  bool WavePlaying();
  void StopWave();
  void PlayDefaultSound();
  bool StartMusic(const std::string& hostPath, double from, double to);
  bool StartMusicRanges(const std::vector<MusicRange>& ranges);
  void StopMusic();
  double MusicLength(const std::string& hostPath);

 private:
  static constexpr int kWaveChannel = 0;
  static constexpr int kMusicChannel = 1;

  Mix_Chunk* LoadCue(const std::string& hostPath);
  Mix_Chunk* Chime();
  double ChunkSeconds(const Mix_Chunk* chunk) const;
  bool DecodeMusic(const std::string& hostPath);
  // Runs on the music thread: cuts the ranges out of their files and starts
  // the piece, unless a stop or another start came in meanwhile.
  void BuildAndPlay(std::vector<MusicRange> ranges, uint64_t generation);
  double SecondsNow() const;

  bool open_ = false;
  bool triedOpen_ = false;
  int rate_ = 44100, channels_ = 2, bytesPerFrame_ = 4;
  std::string defaultPath_;
  std::map<std::string, Mix_Chunk*> cues_;
  std::vector<uint8_t> chimePcm_;
  Mix_Chunk* chime_ = nullptr;
  // Without a device: when the silent cue would have ended.
  double silentWaveEnd_ = 0;

  // Decoding a tune takes a good part of a second, so it happens on a
  // thread of its own: the frame loop keeps its pace when the music starts.
  std::thread musicThread_;
  std::mutex musicMutex_;
  uint64_t musicGeneration_ = 0;  // under musicMutex_
  // The decoded music file (music thread only) and the piece now playing
  // (under musicMutex_), in device format.
  std::string decodedPath_;
  Mix_Chunk* decoded_ = nullptr;
  std::vector<uint8_t> musicPcm_;
  Mix_Chunk* music_ = nullptr;
};

}  // namespace rw
