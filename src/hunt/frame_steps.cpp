#include "hunt/frame_steps.h"

#include <algorithm>
#include <string>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "text/bitmap_text.h"

namespace rw {
namespace {

constexpr int kViewW = 640;
constexpr int kViewH = 360;

// Cells of the hunting sprite sheet.
constexpr int kGunW = 140, kGunH = 180;
constexpr int kGunX = 256, kGunY = 124, kGunMaskX = 396;
constexpr int kPumpX = 256, kPumpMaskX = 396, kPumpY = 700;
constexpr int kDogCell = 100, kDogY = 380, kDogMaskY = 480;
constexpr int kBannerW = 170, kBannerH = 38;
constexpr int kRetrieveBannerY = 304, kReloadBannerY = 342, kBannerX = 256;
constexpr int kShellW = 70, kShellH = 62;

Surface& Work(FrmMain& w) {
  return w.picWork.pic;
}
const Surface& Sheet(FrmMain& w) {
  return w.picSpritesMain.pic;
}

void DrawGun(FrmMain& w, int x, int y) {
  BltMasked(Work(w), x, y, kGunW, kGunH, Sheet(w), kGunMaskX, kGunY, kGunX, kGunY);
}

void DrawRetriever(FrmMain& w) {
  int p = w.DogPose * kDogCell;
  BltMasked(Work(w), CInt(1200 - w.ViewX), CInt(w.DogY - w.ViewY), kDogCell, kDogCell, Sheet(w), p,
            kDogMaskY, p, kDogY);
}

void DrawShell(FrmMain& w, int x, int y, int f) {
  BltMasked(Work(w), x, y, kShellW, kShellH, Sheet(w), f, kShellH, f, 0);
}

// A line with a one-pixel black outline on both sides, for the leaders of
// the pointer labels.
void OutlinedVertical(Surface& s, int x, int y1, int y2) {
  Line(s, x, y1, x, y2, kWhite);
  Line(s, x - 1, y1, x - 1, y2, kBlack);
  Line(s, x + 1, y1, x + 1, y2, kBlack);
}
void OutlinedHorizontal(Surface& s, int x1, int x2, int y) {
  Line(s, x1, y, x2, y, kWhite);
  Line(s, x1, y - 1, x2, y - 1, kBlack);
  Line(s, x1, y + 1, x2, y + 1, kBlack);
}

const char* SexName(Integer sex) {
  return sex == 40 ? "Hen" : "Drake";
}

const std::string& SpeciesName(const FrmMain& w, Integer species) {
  static const std::string none;
  if (species < 0 || species >= static_cast<int>(w.SpeciesNames.size())) return none;
  return w.SpeciesNames[species];
}

}  // namespace

void PlayCue(const std::string& name) {
  SndPlaySound(AppPath("\\audio\\" + name + ".wav"), SoundMode::Async);
}

// ---- pacing -------------------------------------------------------------

void StartPace(FrmMain& w, FramePacer& pacer, double firstCount) {
  pacer.PaceFrames = firstCount;
  w.FramePace = 1.0f;
  pacer.PaceStart = Timer();
}

void PaceStep(FrmMain& w, FramePacer& pacer) {
  pacer.PaceFrames += 1;
  if (pacer.PaceFrames == 60) {
    Single now = Timer();
    w.FramePace = now - pacer.PaceStart;
    pacer.PaceStart = now;
    pacer.PaceFrames = 0;
  }
}

// ---- background ---------------------------------------------------------

void CopyViewToWork(FrmMain& w) {
  Blt(Work(w), 0, 0, kViewW, kViewH, w.picLandscape.pic, CInt(w.ViewX), CInt(w.ViewY), Rop::Copy);
}

// ---- birds on the ground ------------------------------------------------

bool AimInsideBird(const FrmMain& w, const DuckRecord& d) {
  return d.X < w.AimX && w.AimX < d.X + 40 && d.Y < w.AimY && w.AimY < d.Y + 40;
}

void DrawDownedBird(FrmMain& w, int slot) {
  DuckRecord& d = w.Ducks[slot];
  d.WingFrame = 0;
  d.Pose = 10;
  BltMasked(Work(w), CInt(d.X - w.ViewX), CInt(d.Y - w.ViewY), 40, 40, w.picSpritesDuck.pic, 1600,
            d.Sex + 80, 1600, d.Sex);
  if (w.GunLowered && AimInsideBird(w, d)) DrawRetrieveLabel(w, slot);
}

void DrawRetrieveLabel(FrmMain& w, int slot) {
  const DuckRecord& d = w.Ducks[slot];
  DrawText(w, "Retrieve ", 280, 170, w.picWork);
  DrawText(w, SexName(d.Sex), 280, 190, w.picWork);
  DrawText(w, SpeciesName(w, d.Species), 280, 210, w.picWork);
  int sx = CInt(w.AimX - w.ViewX);
  int sy = CInt(w.AimY - w.ViewY);
  OutlinedVertical(Work(w), 270, 170, sy);
  OutlinedHorizontal(Work(w), 270, sx, sy);
}

// ---- particles ----------------------------------------------------------

void DrawWeather(FrmMain& w) {
  const Integer weather = w.Season.Weather;
  if (weather != 1 && weather != 2) return;
  const float pace = w.FramePace;
  const int viewX = CInt(w.ViewX), viewY = CInt(w.ViewY);
  const bool wholeView = w.ViewX == viewX && w.ViewY == viewY;
  const int last =
      std::min<int>(w.WeatherParticleMax, static_cast<int>(w.WeatherParticles.size()) - 1);
  Surface& work = Work(w);
  const Surface& sheet = Sheet(w);
  for (int i = 0; i <= last; ++i) {
    ParticleRecord& p = w.WeatherParticles[i];
    // The view position is nearly always whole; then X - ViewX needs no
    // rounding of its own.
    if (weather == 1) {
      p.Y = CInt(p.Speed * 10 * pace + p.Y);
      int x = wholeView ? p.X - viewX : CInt(p.X - w.ViewX);
      int y = wholeView ? p.Y - viewY : CInt(p.Y - w.ViewY);
      Blt(work, x, y, 1, CInt(p.Speed * 20), sheet, 536, 134, Rop::Copy);
      if (p.Y >= p.Speed * 100 + 700) {
        p.Y = 0;
        p.X = static_cast<Integer>(Floor(Rnd() * 2400));
        p.Speed = Floor(Rnd() * 3) + pace;
      }
    } else {
      p.Y = CInt(p.Speed * pace + p.Y);
      p.X = CInt(p.DriftX * pace + p.X);
      int x = wholeView ? p.X - viewX : CInt(p.X - w.ViewX);
      int y = wholeView ? p.Y - viewY : CInt(p.Y - w.ViewY);
      int size = CInt(p.Speed);
      Blt(work, x, y, size, size, sheet, 538, 124, Rop::Copy);
      if (p.Y >= p.Speed * 100 + 700) {
        p.Y = static_cast<Integer>(Floor(Rnd() * 600));
        p.X = CInt(Floor(Rnd() * 640) + w.ViewX);
        p.Speed = Floor(Rnd() * 3) + pace;
        p.DriftX = CInt(Floor(Rnd() * 3) - pace);
      }
    }
  }
}

void DrawFeathers(FrmMain& w) {
  if (w.FeatherFrame == 0) return;
  w.FeatherFrame += 1;
  if (w.FeatherFrame > 20) w.FeatherFrame = 0;
  const float pace = w.FramePace;
  for (ParticleRecord& f : w.Feathers) {
    float t = Rnd() * 6;
    Blt(Work(w), CInt(f.X - w.ViewX), CInt(f.Y - w.ViewY), 2, 2, Sheet(w), CInt(t + 94),
        CInt(t + 148), Rop::Copy);
    f.X = CInt(f.DriftX * pace + f.X);
    f.Y = CInt(f.Speed * pace + f.Y);
  }
}

void DrawSplash(FrmMain& w) {
  if (w.SplashFrame == 0) return;
  w.SplashFrame += 1;
  const float pace = w.FramePace;
  const int row = w.SplashFrame + w.SplashRowBase;
  const bool gravity = w.SplashFrame % 5 == 0;
  const int last = std::min<int>(w.SplashLast, static_cast<int>(w.Splash.size()) - 1);
  for (int i = 0; i <= last; ++i) {
    SplashParticle& p = w.Splash[i];
    if (w.SplashWaterLine >= p.Y) {
      p.X += p.XSpeed * pace;
      p.Y += p.YSpeed * pace;
      Blt(Work(w), CInt(p.X - w.ViewX), CInt(p.Y - w.ViewY), p.Size, p.Size, Sheet(w), 541, row,
          Rop::Copy);
      if (gravity) p.YSpeed += pace;
    }
  }
  if (w.SplashFrame > 100) w.SplashFrame = 0;
}

void StartFeatherPuff(FrmMain& w, const DuckRecord& d) {
  w.FeatherFrame = 1;
  for (ParticleRecord& f : w.Feathers) {
    f.X = CInt(d.X);
    f.Y = CInt(d.Y);
    f.DriftX = CInt(Rnd() * 4 - 2);
    f.Speed = Rnd() * 4 - 2;
  }
}

void StartLandingSplash(FrmMain& w, const DuckRecord& d) {
  const float pace = w.FramePace;
  for (SplashParticle& p : w.Splash) {
    p.X = d.X + 20;
    p.Y = d.Y + 30;
    p.XSpeed = Rnd() * 4 - 2 * pace;
    p.YSpeed = -(Rnd() * 4) * pace;
    p.Size = 2;
  }
  w.SplashFrame = 1;
  w.SplashLast = 50;
  w.SplashRowBase = 150;
  w.SplashWaterLine = CInt(d.Y + 50);
}

void StartDogSplash(FrmMain& w) {
  for (SplashParticle& p : w.Splash) {
    p.X = 1250;
    p.Y = 800;
    p.XSpeed = Rnd() * 12 - 6;
    p.YSpeed = -(Rnd() * 12);
    p.Size = 3;
  }
  w.SplashFrame = 1;
  w.SplashLast = 100;
  w.SplashWaterLine = 800;
  w.SplashRowBase = 150;
}

// ---- the gun ------------------------------------------------------------

void BeginShot(FrmMain& w) {
  DrawGun(w, CInt(w.GunX), CInt(w.GunY));
  // The pump and the automatic throw out a shell at every shot; the
  // over-and-under keeps its shells until it is broken open to reload.
  if (w.Season.GunType != 1) w.ShellFrame = 1;
  w.ShotPending = 0;
}

bool BringInBird(FrmMain& w, int slot, Integer* birdsGone) {
  if (slot < 0 || slot >= static_cast<int>(w.Ducks.size())) return false;
  DuckRecord& d = w.Ducks[slot];
  if (d.State != kBirdDown) return false;
  d.State = kBirdRetrieved;
  w.DogPose = 5;
  d.X = -100;
  d.Y = -100;
  BagEntry& b = w.GameBag[slot];
  b.Species = d.Species;
  b.Sex = d.Sex;
  b.InBag = kTrue;
  PlayCue("zodud" + std::to_string(Floor(Rnd() * 2) + 1));
  if (birdsGone) *birdsGone += 1;
  LogLine("bird_bagged").Int("slot", slot).Int("species", d.Species).Int("sex", d.Sex);
  return true;
}

void LoweredGunStep(FrmMain& w, Integer* birdsGone) {
  if (w.RetrieveStart != 0) {
    Blt(Work(w), 300, 300, kBannerW, kBannerH, Sheet(w), kBannerX, kRetrieveBannerY, Rop::Copy);
    w.DogY = 820;
    if (Timer() - w.RetrieveStart >= 10) {
      w.RetrieveStart = 0;
      bool bagged = false;
      if (w.RetrieveFirstDowned) {
        for (int i = 0; i < static_cast<int>(w.Ducks.size()); ++i) {
          if (w.Ducks[i].State == kBirdDown) {
            bagged = BringInBird(w, i, birdsGone);
            break;
          }
        }
        w.RetrieveFirstDowned = kFalse;
      } else {
        bagged = BringInBird(w, w.RetrieveTarget, birdsGone);
      }
      if (!bagged) LogLine("retriever_back_empty");
    }
  }
  if (w.DogY > 700) w.DogY -= 20;
  DrawRetriever(w);
  if (w.LoweredGunY < 380) w.LoweredGunY += 20;
  DrawGun(w, CInt(w.GunX), w.LoweredGunY);
}

void RaisedGunStep(FrmMain& w) {
  if (w.DogY < 800) w.DogY += 20;
  DrawRetriever(w);
  DrawGun(w, CInt(w.RecoilX + w.GunX), CInt(w.RecoilY + w.GunY));
}

void GunStep(FrmMain& w, void (*resolveShot)(FrmMain& w), Integer* birdsGone) {
  if (w.ShotPending) {
    BeginShot(w);
    if (resolveShot) resolveShot(w);
  } else if (w.GunLowered) {
    LoweredGunStep(w, birdsGone);
  } else {
    RaisedGunStep(w);
  }
}

void ReloadBannerStep(FrmMain& w) {
  if (Timer() > w.ReloadUntil) {
    w.ReloadUntil = 0;
  } else {
    Blt(Work(w), 115, 300, kBannerW, kBannerH, Sheet(w), kBannerX, kReloadBannerY, Rop::Copy);
  }
}

void ShellEjectionStep(FrmMain& w) {
  if (w.ShellFrame == 0) return;
  const Integer gun = w.Season.GunType;
  if (gun < 1 || gun > 3) return;
  w.ShellFrame += 1;
  const int n = w.ShellFrame;
  if (n >= 6) {
    if (gun == 1) {
      // Both barrels' shells fly out of the broken gun in parabolas.
      DrawShell(w, n * (n + 10) + 240, 460 - 30 * n, (n - 7) * kShellW);
      DrawShell(w, n * (n + 14) + 250, 480 - 30 * n, (n - 6) * kShellW);
    } else {
      w.ShellX += 70;
      const int rise = gun == 3 ? 8 : 10;
      DrawShell(w, CInt(w.ShellX), CInt(w.ShellY - rise * n), (n - 7) * kShellW);
      if (gun == 2) {
        BltMasked(Work(w), CInt(243 - w.ScrollSpeedX), CInt(w.LoweredGunY - w.ScrollSpeedY), kGunW,
                  kGunH, Sheet(w), kPumpMaskX, kPumpY, kPumpX, kPumpY);
      }
    }
    if (n > 12) w.ShellFrame = 0;
  }
}

void RecoilDecayStep(FrmMain& w) {
  if (w.RecoilX != 0) w.RecoilX -= w.RecoilXStep;
  if (w.RecoilY != 0) w.RecoilY -= w.RecoilYStep;
}

// ---- overlays -----------------------------------------------------------

void DrawGameSling(FrmMain& w) {
  Surface& work = Work(w);
  const Surface& alpha = w.picAlpha.pic;
  for (int k = 0; k <= 4; ++k) Blt(work, 484, 84 * k, 156, 84, alpha, 364, 0, Rop::Copy);
  const int cx = w.SlingCursorX, cy = w.SlingCursorY;
  const bool cursorOnSling = 490 < cx && cx < 634 && cy < 350;
  int cellX = 490, cellY = 0;
  for (int b = 0; b < 20; ++b) {
    const BagEntry& e = w.GameBag[b];
    if (e.InBag == kTrue) {
      int sx = (e.Species - 1) * 40;
      BltMasked(work, cellX, cellY, 40, 80, alpha, sx, 2 * e.Sex + 244, sx, 2 * e.Sex + 84);
      if (cursorOnSling) {
        int h = (cx - 490) / 36 + 4 * (cy / 70);
        if (h > 19 || h < 0) h = 0;
        const BagEntry& under = w.GameBag[h];
        if (under.InBag == kTrue) {
          OutlinedVertical(work, 270, cy, cy - 40);
          OutlinedHorizontal(work, 270, cx, cy);
          DrawText(w, SexName(under.Sex), 280, cy - 40, w.picWork);
          DrawText(w, SpeciesName(w, under.Species), 280, cy - 20, w.picWork);
        }
      }
    }
    cellX += 36;
    if ((b + 1) % 4 == 0) {
      cellY += 70;
      cellX = 490;
    }
  }
}

Pixel GaugeColourFor(Integer flockScale, Pixel previous) {
  const int length = 4 * flockScale;
  if (length >= 0 && length <= 48) return Rgb(255, 0, 0);
  if (length >= 49 && length <= 87) return Rgb(255, 255, 0);
  if (length > 87) return Rgb(0, 255, 0);
  return previous;
}

void DrawRangeGauge(FrmMain& w, Pixel& gaugeColour) {
  Surface& s = Work(w);
  Line(s, 346, 357, 508, 357, kBlack);
  Line(s, 347, 346, 347, 356, kBlack);
  Line(s, 507, 346, 507, 357, kBlack);
  Line(s, 434, 347, 434, 357, kBlack);
  Line(s, 346, 356, 507, 356, kWhite);
  Line(s, 346, 346, 346, 356, kWhite);
  Line(s, 506, 346, 506, 356, kWhite);
  Line(s, 434, 346, 434, 356, kWhite);
  const int length = 4 * w.FlockScale;
  gaugeColour = GaugeColourFor(w.FlockScale, gaugeColour);
  Line(s, 347, 350, 346 + length, 350, gaugeColour);
  Line(s, 347, 351, 346 + length, 351, gaugeColour);
  Line(s, 347, 352, 346 + length, 352, kBlack);
}

void DrawRefusedReload(FrmMain& w) {
  if (Timer() < w.ReloadRefusedUntil) {
    DrawText(w, "Retrieve downed ducks", 178, 100, w.picWork);
    DrawText(w, "before Reloading", 210, 120, w.picWork);
  }
}

// ---- present, yield, scroll ---------------------------------------------

void PresentFrame(FrmMain& w) {
  Blt(w.picPlay.pic, 0, 0, kViewW, kViewH, Work(w), 0, 0, Rop::Copy);
}

void YieldFrame(FrmMain& w) {
  DoEvents(w);
  Sleep(1);
}

void ScrollView(FrmMain& w, BobState* bob) {
  w.ViewX = w.RecoilX + (w.ScrollSpeedX + w.ViewX);
  w.ViewY = w.ScrollSpeedY + w.ViewY + w.RecoilY;
  if (bob) {
    if (bob->BobDrift > 1) bob->BobDriftStep = -0.02 * w.FramePace;
    if (bob->BobDrift < -1) bob->BobDriftStep = 0.02 * w.FramePace;
    bob->BobDrift += bob->BobDriftStep;
    w.ViewY = static_cast<Single>(w.ViewY + bob->BobDrift);
  }
  if (w.ViewX < 0) w.ViewX = 0;
  if (w.ViewX > 1760) w.ViewX = 1760;
  if (w.ViewY < 0) w.ViewY = 0;
  if (w.ViewY > 440) {
    w.ViewY = 440;
    if (bob) bob->BobDriftStep = -0.1;
  }
}

}  // namespace rw
