// SPDX-License-Identifier: GPL-3.0-or-later
// All of the game's run-time state in one record. Every procedure reads and
// writes it directly; a handler that runs while a loop yields changes the
// same record the loop reads on its next pass.
//
// Conventions: Integer fields are int16_t, Long int32_t, Single float.
// Booleans are int16_t holding -1 (true) or 0 (false) and are tested for
// non-zero; ShotPending and FullScreen hold 1 for true. Clock times are
// seconds since midnight (Single). Everything starts zero.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tables/species.h"

namespace rw {

using Integer = int16_t;
using Long = int32_t;
using Single = float;
using Boolean = int16_t;
constexpr Boolean kTrue = -1;
constexpr Boolean kFalse = 0;

// The persistent season, 52 bytes on disk (name, then 17 little-endian
// 16-bit integers).
struct SeasonRecord {
  // Fixed-length text of 18 single-byte characters; all NUL in a season
  // that was never started.
  std::array<char, 18> PlayerName{};
  Integer LocationType = 0;  // 0 none, 1 pass shooting, 2 field, 3 pothole, 4 big water
  Integer Blind = 0;         // 1..4, 0 none
  Integer GroundCover = 0;   // 0 dry, 1 wet, 2 snowy
  Integer Reserved1 = 0;
  Integer SeasonMonth = 0;  // 0 October .. 3 January
  Integer SeasonDay = 0;    // 1..31
  Integer Reserved2 = 0;
  Integer Weather = 0;  // 0 clear, 1 rain, 2 snow
  Integer Citations = 0;
  Integer GunSensitivity = 0;  // 1..120
  Integer InvertY = 0;         // 1 normal, -1 inverted
  Integer GunType = 0;         // 0 none, 1 over-and-under, 2 pump action, 3 automatic
  Integer Reserved3 = 0;
  Integer Reserved4 = 0;
  Integer Reserved5 = 0;
  Integer WindDirection = 0;  // degrees
  Integer Reserved6 = 0;
};

// Bird states.
enum BirdState : Integer {
  kBirdFree = 0,
  kBirdFlying = 1,
  kBirdGliding = 2,
  kBirdFlaring = 3,
  kBirdFalling = 4,
  kBirdDown = 5,
  kBirdRetrieved = 6,
};

// One bird slot.
struct DuckRecord {
  Integer State = 0;
  Single X = 0;
  Single Y = 0;
  Integer FlapCount = 0;
  Single FrameInterval = 0;
  Single YSpeed = 0;
  Single XSpeed = 0;
  Integer Size = 0;
  Integer WingFrame = 0;
  Integer Pose = 0;
  Integer Species = 0;
  Integer Sex = 0;  // 0 drake, 40 hen (also the picture row)
  Single LastFrameTime = 0;
};

// One entry of the day's game bag; entry i belongs to bird slot i.
struct BagEntry {
  Integer Species = 0;
  Integer Sex = 0;
  Integer InBag = 0;  // -1 when it holds a retrieved bird
};

struct SplashParticle {
  Single X = 0;
  Single Y = 0;
  Single XSpeed = 0;
  Single YSpeed = 0;
  Integer Size = 0;
};

// Feathers, rain and snow: whole-pixel particles.
struct ParticleRecord {
  Integer X = 0;
  Integer Y = 0;
  Integer DriftX = 0;
  Single Speed = 0;
};

struct DecoyRecord {
  Integer X = 0;
  Integer Y = 0;
  Integer Kind = 0;  // 0 drake, 32 hen
};

// The display-mode request: only these members are ever set.
struct DisplayModeRecord {
  Long dmFields = 0;
  Long dmBitsPerPel = 0;
  Long dmPelsWidth = 0;
  Long dmPelsHeight = 0;
};

// Screen states.
enum ScreenStates : Integer {
  kScreenHome = 0,
  kScreenCab = 1,
  kScreenTailgate = 2,
  kScreenBooklet = 3,
  kScreenBlindMap = 4,
  kScreenLaptop = 5,
  kScreenOptions = 6,
  kScreenWebLinks = 7,
  kScreenHelp = 8,
  kScreenCitation = 9,
  kScreenHunting = 10,
  kScreenDecoys = 11,
  kScreenUnused = 12,
  kScreenNewSeason = 13,
  kScreenBarbecue = 14,
  kScreenSeasonOver = 15,
  kScreenDuckGuide = 16,
};

enum LocationTypes : Integer {
  kLocationNone = 0,
  kLocationPass = 1,
  kLocationField = 2,
  kLocationPothole = 3,
  kLocationBigWater = 4,
};

struct GameState {
  // Persistent season
  SeasonRecord Season;

  // Screens and front end
  Integer ScreenState = 0;
  Integer HelpPage = 0;
  Integer PreviousLocationType = 0;
  Integer CalendarMarkerX = 0;
  Integer CalendarMarkerY = 0;
  Integer BbqHenOffset = 0;
  Integer BbqDrakeOffset = 0;

  // Window and display
  Boolean WindowLaidOut = 0;
  Long TwipsPerPixelX = 0;
  Long TwipsPerPixelY = 0;
  Long DesktopWidth = 0;
  Long DesktopHeight = 0;
  Integer FullScreen = 0;
  DisplayModeRecord DisplayMode;
  Integer iColor = 0;

  // Settings, media and music
  std::string MediaRoot;
  std::string MediaRootSetting;
  std::string CdPlayFrom;
  std::string CdPlayTo;
  std::string MciReturnBuffer = std::string(256, ' ');  // fixed length 256
  Single MusicEndTime = 0;

  // Outing control
  Boolean OutingOver = 0;
  Integer CitationsAtStart = 0;
  Boolean LeaveLoop = 0;
  Boolean InFrameLoop = 0;
  Single FramePace = 0;

  // Birds, bag and effects
  std::array<DuckRecord, 20> Ducks{};
  std::array<BagEntry, 20> GameBag{};
  std::array<std::string, species::kCount + 1> SpeciesNames{};
  Single DuckArtScale = 0;
  std::array<SplashParticle, 101> Splash{};
  Integer SplashFrame = 0;
  Integer SplashLast = 0;
  Integer SplashWaterLine = 0;
  Integer SplashRowBase = 0;
  std::array<ParticleRecord, 11> Feathers{};
  Integer FeatherFrame = 0;
  std::array<ParticleRecord, 401> WeatherParticles{};
  Integer WeatherParticleMax = 0;

  // Flock behaviour
  Integer FlockScale = 0;
  Integer FlockDirection = 0;
  Single FlockStepTime = 0;
  Single FlockDirectionUntil = 0;
  Single NextCallTime = 0;
  Single NextFlockTime = 0;
  Integer DecoyAttraction = 0;

  // Gun, aim and view
  Single ViewX = 0;
  Single ViewY = 0;
  Single ScrollSpeedX = 0;
  Single ScrollSpeedY = 0;
  Single AimX = 0;
  Single AimY = 0;
  Single GunX = 0;
  Single GunY = 0;
  Single ShellX = 0;
  Single ShellY = 0;
  Boolean GunLowered = 0;
  Integer ShotPending = 0;
  Integer ShellsInGun = 0;
  Integer GunRecoil = 0;
  Integer LoweredGunY = 0;
  Integer ShellFrame = 0;
  Single RecoilX = 0;  // a real with integral values
  Integer RecoilXStep = 0;
  Integer RecoilY = 0;
  Integer RecoilYStep = 0;
  Single ReloadUntil = 0;
  Single ReloadRefusedUntil = 0;
  Boolean SlingShown = 0;
  Integer SlingCursorX = 0;
  Integer SlingCursorY = 0;

  // Retriever
  Integer DogY = 0;
  Integer DogPose = 0;
  Integer RetrieveTarget = 0;
  Boolean RetrieveFirstDowned = 0;
  Single RetrieveStart = 0;

  // Decoys
  std::array<DecoyRecord, 49> Decoys{};
  Integer DecoyCount = 0;
  Integer SelectedDecoyKind = 0;
};

// The name as text (all 18 characters, NULs included as they are).
inline std::string NameText(const SeasonRecord& s) {
  return std::string(s.PlayerName.data(), s.PlayerName.size());
}
// Assigning a text to the fixed-length name: cut to 18, padded with blanks.
inline void SetName(SeasonRecord& s, const std::string& text) {
  for (size_t i = 0; i < s.PlayerName.size(); ++i)
    s.PlayerName[i] = i < text.size() ? text[i] : ' ';
}

}  // namespace rw
