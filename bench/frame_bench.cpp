// SPDX-License-Identifier: GPL-3.0-or-later
// The worst hunting frame the game makes, composed from the music check to
// the copy onto picPlay: twenty birds at full size, 400 rain streaks, a
// feather puff, a splash, the raised gun, the game sling with twenty bagged
// birds and a label, the range gauge and the refused-reload message. Timed in alternation with
// a memcpy of the 640 x 360 x 4 frame, so the ratio holds however fast the
// machine is this minute.
//   x_memcpy  the frame's time over the memcpy's (goal: at most 3.0)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "comfort/comfort.h"
#include "hunt/frame_loop.h"
#include "hunt/hunt.h"
#include "platform/backend.h"
#include "platform/runtime.h"
#include "state/frm_main.h"

namespace {

using namespace rw;
using Clock = std::chrono::steady_clock;

constexpr size_t kFrameBytes = size_t(640) * 360 * sizeof(Pixel);

// A backend that only tells the time: the clock stands still, so no timed
// step fires during the measurement.
class StillBackend : public Backend {
 public:
  double Now() override { return 36000.0; }
  void SleepUntil(double) override {}
  bool PollEvent(InputEvent&) override { return false; }
  void WaitEvent(double) override {}
  void ShowWindow() override {}
  void Present(const Surface&, bool) override {}
  int Dpi() override { return 96; }
  void DesktopSize(int& w, int& h) override { w = 640, h = 480; }
  bool ChangeDisplayMode(int, int) override { return true; }
  MsgAnswer MessageBox(const std::string&, MsgButtons, MsgIcon, const Surface&) override {
    return MsgAnswer::Ok;
  }
  void SetCursorVisible(bool) override {}
  void ClipCursor(const ClipRect*) override {}
  void SetCursorShape(CursorShape) override {}
  void WarpMouse(int, int) override {}
  void OpenUrl(const std::string&) override {}
  bool LoadImage(const std::string&, Surface&) override { return false; }
  bool SavePng(const std::string&, const Surface&) override { return true; }
  bool StartWave(const std::string&, double& length) override { return length = 0, true; }
  bool WavePlaying() override { return false; }
  void StopWave() override {}
  void PlayDefaultSound() override {}
  bool StartMusic(const std::string&, double, double) override { return true; }
  void StopMusic() override {}
  double MusicLength(const std::string&) override { return 100; }
};

void Noise(Surface& s, uint32_t seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) s.Row(y)[x] = rng() & 0xFFFFFF;
}

// Bird cells as the art draws them: an oval bird on black in the picture
// rows, black on white in the mask rows below.
void BirdSheet(Surface& s) {
  s.Resize(1680, 160);
  std::mt19937 rng(3);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 1680; ++x) {
      const int cx = x % 40 - 20, cy = y % 40 - 20;
      const bool bird = cx * cx * 4 + cy * cy * 9 < 1600;
      s.Row(y)[x] = bird ? (rng() & 0xFFFFFF) : kBlack;
      s.Row(y + 80)[x] = bird ? kBlack : kWhite;
    }
}

struct WorstFrame {
  StillBackend backend;
  std::unique_ptr<FrmMain> w;
  HuntFrameLocals locals;
  // The moving parts, put back before every frame so each frame is the same.
  std::array<DuckRecord, 20> ducks;
  std::array<ParticleRecord, 401> weather;
  std::array<ParticleRecord, 11> feathers;
  std::array<SplashParticle, 101> splash;

  WorstFrame() {
    SetBackend(&backend);
    SeedRandom(7);
    w = std::make_unique<FrmMain>();
    FrmMain& f = *w;
    f.picLandscape.pic.Resize(2400, 800);
    Noise(f.picLandscape.pic, 1);
    f.picSpritesMain.pic.Resize(600, 900);
    Noise(f.picSpritesMain.pic, 2);
    BirdSheet(f.picSpritesDuck.pic);
    ScaleDuckArt(f, 40);

    f.Season.LocationType = kLocationPothole;
    f.Season.Blind = 1;
    f.Season.GunType = 2;
    f.Season.Weather = 1;
    f.ViewX = 1000;
    f.ViewY = 400;
    f.MusicEndTime = 1e9f;
    f.FramePace = 1;
    StartHuntFrames(f, locals);
    locals.flock.FlockSize = 19;
    locals.flock.BirdsGone = 0;
    f.FlockScale = 40;
    f.FlockStepTime = 1e9f;
    f.FlockDirectionUntil = 1e9f;

    std::mt19937 rng(9);
    for (int i = 0; i < 20; ++i) {
      DuckRecord& d = f.Ducks[i];
      d.State = kBirdFlying;
      d.Species = 1;
      d.Sex = i % 3 == 0 ? 40 : 0;
      d.Pose = static_cast<Integer>(i % 8);
      d.WingFrame = static_cast<Integer>(i % 4);
      d.Size = 40;
      d.X = 1000 + float(rng() % 600);
      d.Y = 400 + float(rng() % 320);
      d.XSpeed = 0;
      d.FrameInterval = 1e9f;
      d.LastFrameTime = 36000;
      f.GameBag[i] =
          BagEntry{static_cast<Integer>(i % 13 + 1), static_cast<Integer>(i % 2 * 40), kTrue};
    }
    f.WeatherParticleMax = 400;
    for (ParticleRecord& p : f.WeatherParticles) {
      p.X = static_cast<Integer>(1000 + rng() % 640);
      p.Y = static_cast<Integer>(400 + rng() % 300);
      p.Speed = 1.0f + float(rng() % 3);
    }
    DuckRecord hit = f.Ducks[0];
    StartFeatherPuff(f, hit);
    StartDogSplash(f);
    for (SplashParticle& p : f.Splash) p.Y = 700;

    f.GunLowered = kFalse;
    f.GunX = 250;
    f.GunY = 200;
    f.ShellX = 200;
    f.ShellY = 300;
    f.RecoilX = -2;
    f.RecoilXStep = -1;
    f.ReloadRefusedUntil = 1e9f;
    f.SlingShown = kTrue;
    f.SlingCursorX = 530;
    f.SlingCursorY = 200;

    ducks = f.Ducks;
    weather = f.WeatherParticles;
    feathers = f.Feathers;
    splash = f.Splash;
  }
  ~WorstFrame() {
    w.reset();
    SetBackend(nullptr);
  }

  void Frame() {
    FrmMain& f = *w;
    f.Ducks = ducks;
    f.WeatherParticles = weather;
    f.Feathers = feathers;
    f.Splash = splash;
    f.FeatherFrame = 5;
    f.SplashFrame = 20;
    f.RecoilX = -2;
    ComposeHuntFrame(f, locals);
  }
};

void BM_WorstHuntingFrame(benchmark::State& state) {
  WorstFrame frame;
  std::vector<unsigned char> from(kFrameBytes, 1), to(kFrameBytes);
  // The median of the per-round ratios: a round disturbed by the machine's
  // other work does not move it.
  std::vector<double> ratios, frames, copies;
  bool frameFirst = true;
  for (auto _ : state) {
    double tFrame = 0, tCopy = 0;
    for (int pass = 0; pass < 2; ++pass) {
      auto t0 = Clock::now();
      if ((pass == 0) == frameFirst) {
        frame.Frame();
        benchmark::ClobberMemory();
        tFrame = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      } else {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
        tCopy = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      }
    }
    frameFirst = !frameFirst;
    ratios.push_back(tFrame / tCopy);
    frames.push_back(tFrame);
    copies.push_back(tCopy);
    state.SetIterationTime(tFrame * 1e-9);
  }
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  state.counters["x_memcpy"] = median(ratios);
  state.counters["frame_us"] = median(frames) / 1000.0;
  state.counters["memcpy_us"] = median(copies) / 1000.0;
  state.counters["goal_x_memcpy"] = 3.0;
}
BENCHMARK(BM_WorstHuntingFrame)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true);

// The player's comfort layer keeps the last picture shown (for the dimmed
// pause picture and the volume bar) by copying it at every present: the
// rows that changed (the 360 view rows while hunting), or a whole 640 x 480
// picture on the plain path. Timed against a memcpy of the same bytes, in
// the same alternation:
//   x_memcpy  the copy's time over the memcpy's (goal: at most 1.3)
void OverlayCopy(benchmark::State& state, bool rows) {
  ComfortBackend comfort(std::make_unique<StillBackend>());
  Surface window(640, 480);
  Noise(window, 8);
  const int changed = rows ? 360 : 480;
  const size_t bytes = size_t(640) * changed * sizeof(Pixel);
  std::vector<unsigned char> from(bytes, 1), to(bytes);
  std::vector<const Pixel*> at(480);
  std::vector<uint64_t> stamps(480);
  std::vector<double> ratios;
  bool copyFirst = true;
  for (auto _ : state) {
    // The view rows drawn again: new stamps on them, the others as shown.
    for (int y = 0; y < changed; ++y) window.RowsForWrite(y, y + 1);
    for (int y = 0; y < 480; ++y) {
      at[size_t(y)] = std::as_const(window).Row(y);
      stamps[size_t(y)] = window.RowStamp(y);
    }
    double tOverlay = 0, tCopy = 0;
    for (int pass = 0; pass < 2; ++pass) {
      auto t0 = Clock::now();
      if ((pass == 0) == copyFirst) {
        if (rows)
          comfort.PresentRows(at.data(), stamps.data(), false);
        else
          comfort.Present(window, false);
        benchmark::ClobberMemory();
        tOverlay = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      } else {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
        tCopy = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
      }
    }
    copyFirst = !copyFirst;
    ratios.push_back(tOverlay / tCopy);
    state.SetIterationTime(tOverlay * 1e-9);
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  state.counters["x_memcpy"] = ratios[ratios.size() / 2];
  state.counters["goal_x_memcpy"] = 1.3;
}
void BM_OverlayViewRows(benchmark::State& state) {
  OverlayCopy(state, true);
}
void BM_OverlayWholePicture(benchmark::State& state) {
  OverlayCopy(state, false);
}
BENCHMARK(BM_OverlayViewRows)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OverlayWholePicture)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
