// The sound and music of the SDL backend, with SDL2_mixer: one channel for
// the wave cues (a new cue cuts off the one playing), and the music through
// the mixer's music hook. Without an audio device everything still answers
// (lengths, "playing" while a cue would last) and nothing is heard.
//
// Music: a play is a list of ranges (the disc's pieces: parts and whole
// repeats of a tune, silences). Each tune is decoded once, straight into
// one buffer of the device's format (Ogg Vorbis with libvorbisfile, waves
// with SDL); the hook plays the pieces out of that buffer, a whole repeat
// as a repeat count, so a quarter of an hour of music costs one tune's
// memory (a 150 s tune: 26 MB). Only the tunes of the play now starting are
// kept.
//
// SDL2_mixer is loaded when the device first opens (inside the first long
// wait of the start-up), not by the program's loader: with it come some
// sixty libraries (synthesisers, trackers, codecs the game never plays),
// which would all be mapped and bound before the window could show. When it
// cannot be loaded the game plays on in silence, as without a device.
#pragma once

#include <SDL_mixer.h>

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

  // A decoded tune, in device format.
  struct Tune {
    std::string path;
    std::vector<uint8_t> pcm;
  };
  // Bytes [begin, end) of a tune, `repeats` times over; no tune: silence.
  struct Piece {
    const Tune* tune = nullptr;
    size_t begin = 0, end = 0;
    int repeats = 1;
  };
  // What the music hook plays, and where it is (audio thread while hooked).
  struct MusicPlay {
    std::vector<Piece> pieces;
    size_t piece = 0, offset = 0;
    int repeat = 0;
  };

  Mix_Chunk* LoadCue(const std::string& hostPath);
  Mix_Chunk* Chime();
  double ChunkSeconds(const Mix_Chunk* chunk) const;
  // Decodes a whole tune into device format; false when it will not decode.
  bool DecodeTune(const std::string& hostPath, std::vector<uint8_t>& pcm) const;
  bool DecodeOgg(const std::string& hostPath, std::vector<uint8_t>& pcm) const;
  bool DecodeWave(const std::string& hostPath, std::vector<uint8_t>& pcm) const;
  // Runs on the music thread: decodes the tunes of the ranges (unless kept
  // from the last play), lays out the pieces and hooks them in, unless a
  // stop or another start came in meanwhile.
  void BuildAndPlay(std::vector<MusicRange> ranges, uint64_t generation);
  static void SDLCALL MixMusic(void* udata, Uint8* stream, int len);
  double SecondsNow() const;

  std::string mixerLibrary_;
  const MixerLibrary* mix_ = nullptr;  // set while open
  bool open_ = false;
  bool triedOpen_ = false;
  int rate_ = 44100, channels_ = 2, bytesPerFrame_ = 4;
  Uint16 format_ = AUDIO_S16SYS;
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
  bool hooked_ = false;           // under musicMutex_
  // The decoded tunes (changed by the music thread only while nothing is
  // hooked) and the play the hook reads.
  std::vector<std::unique_ptr<Tune>> tunes_;
  MusicPlay play_;
};

}  // namespace rw
