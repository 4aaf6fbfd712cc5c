// SPDX-License-Identifier: GPL-3.0-or-later
// A frame drawn band by band is the very picture drawn at once, and nothing
// drawn on the view reaches the control panel below it.
#include <functional>
#include <random>

#include "hunt/flock.h"
#include "hunt/frame_loop.h"
#include "hunt/frame_steps.h"
#include "hunt/hunt.h"
#include "hunt/hunt_fixture.h"
#include "hunt/shot.h"
#include "support/noise.h"

namespace rw::test {
namespace {

// A sheet of bird cells: noise birds in the picture rows, their masks below.
void Birds(Surface& s) {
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

struct Scene {
  bool sling, raised, rain, label, shell;
};

// A busy frame: birds all over the view (some cut by its edges), particles,
// the gun, the sling and the labels as the scene asks.
void SetScene(FrmMain& f, const Scene& sc) {
  f.picLandscape.pic.Resize(2400, 800);
  Noise(f.picLandscape.pic, 1);
  f.picSpritesMain.pic.Resize(600, 900);
  Noise(f.picSpritesMain.pic, 2);
  Noise(f.picPlay.pic, 5);
  Birds(f.picSpritesDuck.pic);
  f.SpeciesNames[1] = "Mallard";
  f.SpeciesNames[4] = "Wigeon";
  f.Season.LocationType = kLocationPothole;
  f.Season.Blind = 2;
  f.Season.GunType = 2;
  f.Season.Weather = sc.rain ? 1 : 2;
  f.ViewX = 1000;
  f.ViewY = 400;
  f.MusicEndTime = 1e9f;
  f.FramePace = 1;
  ScaleDuckArt(f, 33);
  f.FlockScale = 33;
  f.FlockStepTime = 1e9f;
  f.FlockDirectionUntil = 1e9f;
  std::mt19937 rng(9);
  for (int i = 0; i < 20; ++i) {
    DuckRecord& d = f.Ducks[i];
    d.State = i == 3 ? kBirdDown : i == 5 ? kBirdFalling : kBirdFlying;
    d.Species = 1;
    d.Sex = i % 3 == 0 ? 40 : 0;
    d.Pose = static_cast<Integer>(i % 8);
    d.WingFrame = static_cast<Integer>(i % 4);
    d.Size = 33;
    d.X = 960 + float(rng() % 720);
    d.Y = 370 + float(rng() % 400);
    d.XSpeed = 1;
    d.YSpeed = 1;
    d.FrameInterval = 1e9f;
    d.LastFrameTime = 36000;
    if (i % 2)
      f.GameBag[i] = BagEntry{static_cast<Integer>(i % 13 + 1), Integer(i % 4 * 20), kTrue};
  }
  f.Ducks[3].X = 1200;
  f.Ducks[3].Y = 735;  // partly below the view
  f.WeatherParticleMax = 400;
  for (ParticleRecord& p : f.WeatherParticles) {
    p.X = static_cast<Integer>(980 + rng() % 700);
    p.Y = static_cast<Integer>(380 + rng() % 400);
    p.Speed = 1.0f + float(rng() % 3);
    p.DriftX = static_cast<Integer>(int(rng() % 3) - 1);
  }
  StartFeatherPuff(f, f.Ducks[7]);
  StartDogSplash(f);
  for (int i = 0; i < 101; ++i) f.Splash[i].Y = float(600 + i);
  f.GunLowered = sc.raised ? kFalse : kTrue;
  f.GunX = 420;
  f.GunY = 300;
  f.LoweredGunY = 330;
  f.DogY = 660;
  f.ShellX = 200;
  f.ShellY = 300;
  f.ShellFrame = sc.shell ? 8 : 0;
  f.ReloadUntil = sc.shell ? 1e9f : 0;
  f.ReloadRefusedUntil = 1e9f;
  f.SlingShown = sc.sling ? kTrue : kFalse;
  f.SlingCursorX = 580;
  f.SlingCursorY = 110;  // on entry 9
  // The lowered gun's pointer on the downed bird, below the view's bottom.
  f.AimX = sc.label ? 1210 : 0;
  f.AimY = sc.label ? 770 : 0;
}

// A frame in the loop's steps: held back (as the loop draws it) or drawn at
// once, with `between` done after the birds, while the frame is still held.
void ComposeSteps(FrmMain& w, HuntFrameLocals& locals, bool heldBack,
                  const std::function<void()>& between = {}) {
  PaceStep(w, locals.pacer);
  if (heldBack) BeginViewDrawing(w);
  CopyViewToWork(w);
  FlockSetupIfGone(w, locals.flock);
  FlockScaleStep(w, locals.flock);
  for (int i = 0; i < 20; ++i) BirdStep(w, locals.flock, i);
  if (between) between();
  DrawWeather(w);
  DrawFeathers(w);
  DrawSplash(w);
  GunStep(w, ResolveShotOther, &locals.flock.BirdsGone);
  ReloadBannerStep(w);
  ShellEjectionStep(w);
  RecoilDecayStep(w);
  if (w.SlingShown) DrawGameSling(w);
  DrawRangeGauge(w, locals.GaugeColour);
  DrawRefusedReload(w);
  PresentFrame(w);
}

using ViewDrawingTest = HuntTest;

// The changes between frames: the sling's cursor moves, the sling is put
// away and shown again, a bird comes into the bag, the gauge reaches into
// the sling and back, a decoy is put into the landscape, something else draws
// over the view between two frames, the view moves, the rain's and the
// snow's place on the sprite sheet is drawn on.
void Change(FrmMain& f, int frame) {
  if (frame == 1) FillRect(f.picLandscape.pic, 1100, 430, 30, 9, 0x405060);
  if (frame == 2) f.SlingCursorX = 540;
  if (frame == 4) FillRect(f.picPlay.pic, 100, 20, 40, 3, 0xFFFFFF);
  if (frame == 8) f.ViewX += 3;
  if (frame == 3 || frame == 4) f.SlingShown = f.SlingShown ? kFalse : kTrue;
  if (frame == 5) f.GameBag[0] = BagEntry{3, 40, kTrue};
  if (frame == 5) FillRect(f.picSpritesMain.pic, 536, 124, 3, 40, 0x20A0C0);  // rain and snow
  if (frame == 6) f.FlockScale = 40;
  if (frame == 7) f.FlockScale = 33;
}

TEST_F(ViewDrawingTest, BandedFrameIsTheFrameDrawnAtOnce) {
  const Scene scenes[] = {{true, true, true, false, false},
                          {false, false, false, true, false},
                          {true, false, true, true, true},
                          {false, true, true, false, true}};
  constexpr int kFrames = 9;
  for (const Scene& sc : scenes) {
    // One window frame after frame as the loop draws them, then another
    // drawing each frame at once.
    std::vector<std::vector<Pixel>> banded;
    {
      FrmMain a;
      SeedRandom(5);
      SetScene(a, sc);
      HuntFrameLocals locals;
      locals.flock.FlockSize = 19;
      for (int frame = 0; frame < kFrames; ++frame) {
        Change(a, frame);
        SeedRandom(77 + frame);
        ComposeHuntFrame(a, locals);
        banded.emplace_back(a.picPlay.pic.Data(), a.picPlay.pic.Data() + 640 * 480);
      }
    }
    FrmMain b;
    SeedRandom(5);
    SetScene(b, sc);
    HuntFrameLocals locals;
    locals.flock.FlockSize = 19;
    for (int frame = 0; frame < kFrames; ++frame) {
      Change(b, frame);
      SeedRandom(77 + frame);
      ComposeSteps(b, locals, false);
      int differing = 0;
      for (int i = 0; i < 640 * 480; ++i) differing += banded[frame][i] != b.picPlay.pic.Data()[i];
      EXPECT_EQ(differing, 0) << "scene " << sc.sling << sc.raised << sc.rain << sc.label
                              << sc.shell << " frame " << frame;
    }
  }
}

// A still view with nothing over its top rows leaves them as they are from
// frame to frame (so the window's picture has nothing there to compare),
// yet shows at once what changes there in the landscape, and rubs out what
// was drawn over them, and follows the view when it moves.
TEST_F(ViewDrawingTest, AStillViewRewritesOnlyTheRowsThatChange) {
  FrmMain f;
  SetScene(f, {false, false, false, false, false});
  for (DuckRecord& d : f.Ducks) d.State = kBirdFree;
  f.WeatherParticleMax = 0;
  f.ReloadRefusedUntil = 0;  // its message stands at the top
  const Surface& view = f.picPlay.pic;
  const Surface& land = f.picLandscape.pic;
  HuntFrameLocals locals;
  locals.flock.FlockSize = 19;
  for (int frame = 0; frame < 2; ++frame) ComposeHuntFrame(f, locals);
  const uint64_t quiet = view.RowStamp(0);
  ComposeHuntFrame(f, locals);
  EXPECT_EQ(view.RowStamp(0), quiet);

  FillRect(f.picLandscape.pic, 1100, 402, 30, 4, 0x405060);  // a decoy set out
  ComposeHuntFrame(f, locals);
  EXPECT_EQ(GetPixel(view, 100, 3), Pixel{0x405060});

  FillRect(f.picPlay.pic, 10, 2, 5, 2, kWhite);
  ComposeHuntFrame(f, locals);
  EXPECT_EQ(GetPixel(view, 10, 2), GetPixel(land, 1010, 402));

  f.ViewX += 1;
  ComposeHuntFrame(f, locals);
  for (int x : {0, 99, 639}) EXPECT_EQ(GetPixel(view, x, 5), GetPixel(land, 1001 + x, 405)) << x;
}

// Two windows, each drawing its frames while the other draws its own (one
// whole frame of the second in the middle of every frame of the first),
// draw the very pictures each draws alone.
TEST_F(ViewDrawingTest, TwoWindowsDrawTheirOwnFrames) {
  const Scene sceneA{true, true, true, false, true}, sceneB{true, false, false, true, false};
  constexpr int kFrames = 6;
  using Frames = std::vector<std::vector<Pixel>>;
  auto view = [](const FrmMain& f) {
    return std::vector<Pixel>(f.picPlay.pic.Data(), f.picPlay.pic.Data() + 640 * 480);
  };
  auto start = [](FrmMain& f, const Scene& sc, HuntFrameLocals& locals) {
    SeedRandom(5);
    SetScene(f, sc);
    locals.flock.FlockSize = 19;
  };
  Frames aloneA, aloneB;
  {
    FrmMain a;
    HuntFrameLocals locals;
    start(a, sceneA, locals);
    for (int frame = 0; frame < kFrames; ++frame) {
      Change(a, frame);
      SeedRandom(77 + frame);
      ComposeSteps(a, locals, true, [&] { SeedRandom(500 + frame); });
      aloneA.push_back(view(a));
    }
  }
  {
    FrmMain b;
    HuntFrameLocals locals;
    start(b, sceneB, locals);
    for (int frame = 0; frame < kFrames; ++frame) {
      SeedRandom(900 + frame);
      ComposeHuntFrame(b, locals);
      aloneB.push_back(view(b));
    }
  }

  FrmMain a, b;
  HuntFrameLocals localsA, localsB;
  start(a, sceneA, localsA);
  start(b, sceneB, localsB);
  for (int frame = 0; frame < kFrames; ++frame) {
    Change(a, frame);
    SeedRandom(77 + frame);
    ComposeSteps(a, localsA, true, [&] {
      SeedRandom(900 + frame);
      ComposeHuntFrame(b, localsB);
      EXPECT_TRUE(view(b) == aloneB[frame]) << "window b, frame " << frame;
      SeedRandom(500 + frame);
    });
    EXPECT_TRUE(view(a) == aloneA[frame]) << "window a, frame " << frame;
  }
}

TEST_F(ViewDrawingTest, NothingReachesThePanel) {
  for (bool raised : {false, true}) {
    FrmMain f;
    SetScene(f, {true, raised, true, true, true});
    f.GunY = 470;  // the cursor over the panel
    f.LoweredGunY = 380;
    f.ShellY = 600;
    std::vector<Pixel> panel(f.picPlay.pic.Row(360), f.picPlay.pic.Row(360) + 640 * 120);
    HuntFrameLocals locals;
    locals.flock.FlockSize = 19;
    for (int frame = 0; frame < 5; ++frame) ComposeHuntFrame(f, locals);
    EXPECT_TRUE(std::equal(panel.begin(), panel.end(), f.picPlay.pic.Row(360))) << raised;
  }
}

}  // namespace
}  // namespace rw::test
