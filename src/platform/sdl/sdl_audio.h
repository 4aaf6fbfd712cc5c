// SPDX-License-Identifier: GPL-3.0-or-later
// The sound and music of the SDL backend, with SDL2_mixer: one channel for
// the wave cues (a new cue cuts off the one playing), and the music through
// the mixer's music hook. Without an audio device everything still answers
// (lengths, "playing" while a cue would last) and nothing is heard; the
// player is told so once on standard error.
//
// Cues: what plays is decided by CueWave (media_info.h), as in the headless
// backend; a cue is loaded once and kept in the device's format, the kept
// cues together no more than kMaxKeptCueBytes.
//
// Music: a play is a list of ranges (the disc's pieces: parts and whole
// repeats of a tune, silences). A thread of its own streams them from their
// files (Ogg Vorbis with libvorbisfile, waves read as they stand) through a
// converter into a ring of a second that the hook plays from, so a
// tune of twelve hours costs what a tune of a minute does, and a stop ends
// the streaming within a few milliseconds whatever it was reading.
//
// SDL2_mixer is loaded when the device first opens (inside the first long
// wait of the start-up), not by the program's loader: with it come some
// sixty libraries (synthesisers, trackers, codecs the game never plays),
// which would all be mapped and bound before the window could show. When it
// cannot be loaded the game plays on in silence, as without a device.
#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend.h"

namespace rw {

struct MixerLibrary;

class SdlAudio {
 public:
  static constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

  // defaultSoundPath: the wave the default sound plays (empty: the game
  // folder's audio\default.wav); when it is missing a short chime made
  // here plays instead. Close (or destroy) before SDL_Quit.
  // mixerLibrary: the shared library the mixer is loaded from.
  explicit SdlAudio(std::string defaultSoundPath = "", std::string mixerLibrary = kMixerLibrary);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device; false (and silence from then on) when there is
  // none. Safe to call again.
  bool Open();
  // Holds every cue and the music where they are, or lets them go on.
  void Hold(bool held);
  // 0 .. 100: the cues' and the music's volume, at once for what plays.
  void SetVolumes(int effects, int music);
  void Close();
  bool IsOpen() const { return open_; }

  // The Backend's sound functions, one to one.
  bool StartWave(const std::string& hostPath, double& length);
  bool WavePlaying();
  void StopWave();
  void PlayDefaultSound();
  bool StartMusic(const std::string& hostPath, double from, double to);
  bool StartMusicRanges(const std::vector<MusicRange>& ranges);
  void StopMusic();
  double MusicLength(const std::string& hostPath);
  // Bytes of the device's format the play now starting or playing has
  // streamed so far (for tests).
  uint64_t MusicBytesStreamed() const;

 private:
  static constexpr int kWaveChannel = 0;
  static constexpr size_t kMaxKeptCueBytes = 64u << 20;

  struct KeptCue {
    Mix_Chunk* chunk = nullptr;  // null: the mixer would not take it
    uint64_t dataOffset = 0, dataHeld = 0;
    uint64_t lastUse = 0;
  };
  struct Stream;
  struct Piece;

  Mix_Chunk* LoadCue(const std::string& hostPath);
  void KeepCueBytesBounded();
  Mix_Chunk* Chime();
  double ChunkSeconds(const Mix_Chunk* chunk) const;
  // Runs on the music thread: opens the tunes of the ranges, streams the
  // pieces into the ring and hooks it in once it is full (or the play is
  // all in it), unless a stop or another start came in meanwhile.
  void StreamPlay(std::vector<MusicRange> ranges, uint64_t generation, Stream* stream);
  bool Hook(uint64_t generation, Stream* stream);
  static void SDLCALL MixMusic(void* udata, Uint8* stream, int len);
  double SecondsNow() const;

  std::string mixerLibrary_;
  const MixerLibrary* mix_ = nullptr;  // set while open
  bool open_ = false;
  bool triedOpen_ = false;
  int rate_ = 44100, channels_ = 2, bytesPerFrame_ = 4;
  Uint16 format_ = AUDIO_S16SYS;
  std::string defaultPath_;
  std::map<std::string, KeptCue> cues_;
  uint64_t cueUses_ = 0;
  std::vector<uint8_t> chimePcm_;
  Mix_Chunk* chime_ = nullptr;
  // Without a device: when the silent cue would have ended.
  double silentWaveEnd_ = 0;

  std::thread musicThread_;
  std::mutex musicMutex_;
  uint64_t musicGeneration_ = 0;  // under musicMutex_
  bool hooked_ = false;           // under musicMutex_
  // The ring of the play now streaming; replaced only while nothing is
  // hooked and no thread streams into it.
  std::unique_ptr<Stream> stream_;
  Stream* playing_ = nullptr;  // what the hook reads (set with the hook)
  // Read by the audio thread.
  std::atomic<bool> held_{false};
  std::atomic<int> musicVolume_{100};
  int effectsVolume_ = 100;
  double heldAt_ = 0;
};

}  // namespace rw
