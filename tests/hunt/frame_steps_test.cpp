// SPDX-License-Identifier: GPL-3.0-or-later
// The shared frame steps: gauge, particles, gun, shells, retriever, sling,
// scroll.
#include "hunt/frame_steps.h"

#include "hunt/hunt.h"
#include "hunt/hunt_fixture.h"

namespace rw::test {
namespace {

using StepsTest = HuntTest;

constexpr Pixel kRed = Rgb(255, 0, 0), kYellow = Rgb(255, 255, 0), kGreen = Rgb(0, 255, 0);

// The bar grows four pixels for each step of scale from x 346. Scale 2 ends at 354, so 353 is its
// last coloured pixel; scale 22 ends at 434, right at the tick, and that is also where it turns
// green. The scales come in pairs on either side of each colour change.
TEST_F(StepsTest, RangeGaugeColourAndLength) {
  struct {
    Integer scale;
    Pixel colour;
  } cases[] = {{2, kRed}, {12, kRed}, {13, kYellow}, {21, kYellow}, {22, kGreen}, {40, kGreen}};
  for (const auto& c : cases) {
    // A colour the gauge does not use marks the pixels it left alone.
    w->picPlay.pic.Clear(Rgb(1, 2, 3));
    w->FlockScale = c.scale;
    Pixel colour = 0;
    DrawRangeGauge(*w, colour);
    EXPECT_EQ(colour, c.colour) << c.scale;
    const int end = 346 + 4 * c.scale;  // the bar's end point is not drawn
    EXPECT_EQ(GetPixel(w->picPlay.pic, end - 1, 350), c.colour) << c.scale;
    EXPECT_EQ(GetPixel(w->picPlay.pic, end - 1, 351), c.colour) << c.scale;
    EXPECT_EQ(GetPixel(w->picPlay.pic, end - 1, 352), kBlack) << c.scale;
    // From scale 22 on, the end of the bar is at the tick or past it, so the untouched background
    // is looked for after shorter bars only.
    if (end < 434) {
      EXPECT_EQ(GetPixel(w->picPlay.pic, end, 350), Rgb(1, 2, 3)) << c.scale;
    }
  }
  // The tick of the shooting range at x 434: white above, black below.
  EXPECT_EQ(GetPixel(w->picPlay.pic, 434, 346), kWhite);
  EXPECT_EQ(GetPixel(w->picPlay.pic, 434, 357), kBlack);
}

// FeatherFrame is both the frame counter and the sign that a puff is running: 0 means none. The
// limit of 100 stops the loop if the counter never returns to 0.
TEST_F(StepsTest, FeatherPuffLastsTwentyFrames) {
  DuckRecord d;
  d.X = 500;
  d.Y = 300;
  StartFeatherPuff(*w, d);
  int frames = 0;
  while (w->FeatherFrame != 0 && frames < 100) {
    DrawFeathers(*w);
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  const ParticleRecord before = w->Feathers[0];
  DrawFeathers(*w);  // no puff: nothing moves
  EXPECT_EQ(w->Feathers[0].X, before.X);
  EXPECT_EQ(w->Feathers[0].Y, before.Y);
}

TEST_F(StepsTest, FeathersDriftByPace) {
  DuckRecord d;
  d.X = 500;
  d.Y = 300;
  StartFeatherPuff(*w, d);
  // Fixed values take the place of the feather's own drift, so its next position can be worked
  // out: 500 + 2 across and 300 - 1.5 up.
  w->Feathers[0].DriftX = 2;
  w->Feathers[0].Speed = -1.5f;
  w->FramePace = 1;
  DrawFeathers(*w);
  EXPECT_EQ(w->Feathers[0].X, 502);
  EXPECT_EQ(w->Feathers[0].Y, 298);  // 298.5 rounds to even
}

// A particle below the water line is lost: it is no longer moved, yet it stays in the array and
// does not shorten the splash. The odd X of 1234 would show any move sideways.
TEST_F(StepsTest, SplashRunsOneHundredFramesAndKeepsItsLostParticles) {
  StartDogSplash(*w);
  EXPECT_EQ(w->SplashLast, 100);
  w->Splash[7].Y = 801;  // already under the water line
  w->Splash[7].X = 1234;
  int frames = 0;
  while (w->SplashFrame != 0 && frames < 500) {
    DrawSplash(*w);
    ++frames;
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(w->Splash[7].X, 1234);
  EXPECT_EQ(w->Splash[7].Y, 801);
}

TEST_F(StepsTest, GravityEveryFifthFrame) {
  StartDogSplash(*w);
  SplashParticle& p = w->Splash[0];
  // Y grows downwards, so 700 starts the particle above the water and -4 sends it up. Below the
  // water line it would count as lost and its speed would not change.
  p.Y = 700;
  p.YSpeed = -4;
  for (int i = 0; i < 3; ++i) DrawSplash(*w);  // frames 2, 3, 4
  EXPECT_FLOAT_EQ(p.YSpeed, -4);
  DrawSplash(*w);  // frame 5
  EXPECT_FLOAT_EQ(p.YSpeed, -3);
}

// There is one particle array and one frame counter for both kinds of splash, so a new one takes
// over at frame 1. The dog's splash used 100 particles and a landing uses 50; the rest keep their
// old places and must stay still.
TEST_F(StepsTest, ANewSplashReplacesTheRunningOne) {
  StartDogSplash(*w);
  for (int i = 0; i < 10; ++i) DrawSplash(*w);
  DuckRecord d;
  d.X = 600;
  d.Y = 650;
  StartLandingSplash(*w, d);
  EXPECT_EQ(w->SplashFrame, 1);
  EXPECT_EQ(w->SplashLast, 50);
  EXPECT_EQ(w->SplashWaterLine, 700);
  const SplashParticle p60 = w->Splash[60];
  DrawSplash(*w);
  EXPECT_EQ(w->Splash[60].X, p60.X);  // above SplashLast: not moved
  EXPECT_EQ(w->Splash[60].Y, p60.Y);
}

// The count ends when it reaches 13, and ShellFrame goes back to 0. Guns 2 and 3 start at 1 and
// take 12 steps; ShellX moves by 70 on the steps that reach 6 to 13, eight moves or 560 in all.
// Gun 1 starts at 6 and takes 7 steps without touching ShellX.
TEST_F(StepsTest, ShellEjectionByGun) {
  struct {
    Integer gun;
    Integer start;
    int drawnFrom;  // first ShellFrame value that draws (ShellX moves for guns 2, 3)
  } cases[] = {{1, 6, 7}, {2, 1, 6}, {3, 1, 6}};
  for (const auto& c : cases) {
    w->Season.GunType = c.gun;
    w->ShellFrame = c.start;
    w->ShellX = 100;
    int steps = 0;
    while (w->ShellFrame != 0 && steps < 50) {
      const float before = w->ShellX;
      ShellEjectionStep(*w);
      ++steps;
      // ShellFrame reads 0 after the last step, so the frame number is worked out from the start
      // and the steps taken.
      const int n = c.start + steps;
      if (c.gun != 1) {
        EXPECT_EQ(w->ShellX - before, n >= 6 ? 70 : 0) << c.gun << " n " << n;
      }
    }
    EXPECT_EQ(c.start + steps, 13) << c.gun;
    if (c.gun == 1) {
      EXPECT_EQ(w->ShellX, 100);  // the over-and-under's shells fly their own way
    }
  }
  // With gun type 0 the count does not advance, even when it is left in the middle.
  w->Season.GunType = 0;
  w->ShellFrame = 4;
  ShellEjectionStep(*w);
  EXPECT_EQ(w->ShellFrame, 4);
}

// The pending shot is used up for all three guns, so one shot cannot start two shells. For gun 1
// ShellFrame stays at 0 here.
TEST_F(StepsTest, ShotFrameStartsTheShellOfPumpAndAutomaticOnly) {
  for (Integer gun : {1, 2, 3}) {
    w->Season.GunType = gun;
    w->ShellFrame = 0;
    w->ShotPending = 1;
    BeginShot(*w);
    EXPECT_EQ(w->ShotPending, 0);
    EXPECT_EQ(w->ShellFrame, gun == 1 ? 0 : 1) << gun;
  }
}

// The step has the sign of the recoil and is taken away from it: -3 - -1 = -2 and 2 - 1 = 1. Y
// reaches 0 on the second frame and X on the third; the fourth shows that neither runs on past 0.
TEST_F(StepsTest, RecoilDecaysOnePixelPerFrame) {
  w->RecoilX = -3;
  w->RecoilXStep = -1;
  w->RecoilY = 2;
  w->RecoilYStep = 1;
  RecoilDecayStep(*w);
  EXPECT_EQ(w->RecoilX, -2);
  EXPECT_EQ(w->RecoilY, 1);
  RecoilDecayStep(*w);
  RecoilDecayStep(*w);
  RecoilDecayStep(*w);
  EXPECT_EQ(w->RecoilX, 0);
  EXPECT_EQ(w->RecoilY, 0);
}

// ReloadUntil holds the time the banner ends, and 0 means there is no banner.
TEST_F(StepsTest, ReloadBannerClearsOncePast) {
  w->ReloadUntil = static_cast<float>(backend.now + 1);
  ReloadBannerStep(*w);
  EXPECT_NE(w->ReloadUntil, 0);
  backend.now += 1.1;
  ReloadBannerStep(*w);
  EXPECT_EQ(w->ReloadUntil, 0);
}

// The clock is read at 9.9 and 10.1 seconds, either side of the ten the dog needs. Slot 3 comes
// before slot 8, so that bird is brought and the other stays down. The bag entry has the same
// index as the duck, and the caller's count of birds gone goes up by one.
TEST_F(StepsTest, RetrieveCommandBringsTheFirstDownedBirdAfterTenSeconds) {
  w->GunLowered = kTrue;
  Bird(3, kBirdDown, 700, 680).Sex = 40;
  Bird(8, kBirdDown, 900, 680);
  w->RetrieveFirstDowned = kTrue;
  w->RetrieveStart = static_cast<float>(backend.now);
  Integer gone = 0;
  backend.now += 9.9;
  LoweredGunStep(*w, &gone);
  EXPECT_EQ(w->Ducks[3].State, kBirdDown);
  EXPECT_EQ(w->DogY, 800);  // out fetching
  backend.now += 0.2;
  LoweredGunStep(*w, &gone);
  EXPECT_EQ(w->RetrieveStart, 0);
  EXPECT_EQ(w->Ducks[3].State, kBirdRetrieved);
  EXPECT_EQ(w->Ducks[3].X, -100);
  EXPECT_EQ(w->Ducks[8].State, kBirdDown);
  EXPECT_EQ(w->GameBag[3].InBag, kTrue);
  EXPECT_EQ(w->GameBag[3].Species, 1);
  EXPECT_EQ(w->GameBag[3].Sex, 40);
  EXPECT_EQ(w->GameBag[8].InBag, 0);
  EXPECT_EQ(w->DogPose, 5);
  EXPECT_EQ(gone, 1);
  EXPECT_FALSE(w->RetrieveFirstDowned);
  EXPECT_TRUE(backend.Played("zodud"));
}

// With RetrieveFirstDowned off, the dog goes for the bird in RetrieveTarget. If that slot is no
// longer down when the time is up, the errand still ends, but without a bag entry, a sound or a
// change to the count.
TEST_F(StepsTest, RetrievalOfABirdNoLongerDownBringsNothing) {
  w->GunLowered = kTrue;
  Bird(4, kBirdFree, -100, -100);
  w->RetrieveTarget = 4;
  w->RetrieveFirstDowned = kFalse;
  w->RetrieveStart = static_cast<float>(backend.now);
  backend.now += 10;
  Integer gone = 0;
  LoweredGunStep(*w, &gone);
  EXPECT_EQ(w->RetrieveStart, 0);
  EXPECT_EQ(w->GameBag[4].InBag, 0);
  EXPECT_EQ(gone, 0);
  EXPECT_FALSE(backend.Played("zodud"));
}

TEST_F(StepsTest, RetrieverAndLoweredGunHeights) {
  w->GunLowered = kTrue;
  w->DogY = 800;
  w->LoweredGunY = 300;
  // No count is needed while no retrieval is due, so a null pointer will do.
  LoweredGunStep(*w, nullptr);
  EXPECT_EQ(w->DogY, 780);
  EXPECT_EQ(w->LoweredGunY, 320);
  // Both move 20 pixels a frame. The dog needs five frames from 800 to 700 and the gun four from
  // 300 to 380, so twenty more show that they stop there.
  for (int i = 0; i < 20; ++i) LoweredGunStep(*w, nullptr);
  EXPECT_EQ(w->DogY, 700);
  EXPECT_EQ(w->LoweredGunY, 380);
  for (int i = 0; i < 20; ++i) RaisedGunStep(*w);
  EXPECT_EQ(w->DogY, 800);
}

// One bird hangs at index 17. The cursor at 530, 349 is on it, and one pixel lower it is not; the
// other points lie off the bird.
TEST_F(StepsTest, SlingLabelsTheBirdUnderTheCursorOnly) {
  w->GameBag[17] = BagEntry{5, 0, kTrue};
  struct {
    int x, y;
    bool label;
  } cases[] = {{490, 250, false}, {634, 250, false}, {491, 300, false},
               {530, 349, true},  {530, 350, false}, {500, 300, false}};
  for (const auto& c : cases) {
    w->picPlay.pic.Clear(Rgb(1, 2, 3));
    w->SlingCursorX = c.x;
    w->SlingCursorY = c.y;
    DrawGameSling(*w);
    // The white leader runs up from the cursor at x 270.
    EXPECT_EQ(GetPixel(w->picPlay.pic, 270, c.y - 10) == kWhite, c.label) << c.x << "," << c.y;
    EXPECT_NE(GetPixel(w->picPlay.pic, 500, 10), Rgb(1, 2, 3));  // the tiles
  }
}

TEST_F(StepsTest, EmptySlingShowsOnlyTheTiles) {
  w->picPlay.pic.Clear(Rgb(1, 2, 3));
  w->SlingCursorX = 500;
  w->SlingCursorY = 20;
  DrawGameSling(*w);
  EXPECT_EQ(GetPixel(w->picPlay.pic, 270, 10), Rgb(1, 2, 3));
  // The strip repeats every 84 rows, so row 100 shows row 16 of the source and row 359 shows row
  // 23.
  for (int y : {0, 100, 359})
    EXPECT_EQ(GetPixel(w->picPlay.pic, 484, y), GetPixel(w->picAlpha.pic, 364, y % 84));
}

// The view is 640 wide on a landscape of 2400, so ViewX ends at 1760: 1700 + 100 is cut back to
// that. ViewY is held between 0 and 440 in the same way, and the last row moves freely.
TEST_F(StepsTest, ScrollClampsToTheLandscape) {
  struct {
    float vx, vy, sx, sy;
    float ex, ey;
  } cases[] = {{1700, 200, 100, 0, 1760, 200},
               {10, 10, -50, -50, 0, 0},
               {500, 430, 0, 30, 500, 440},
               {500, 300, 3, -2, 503, 298}};
  for (const auto& c : cases) {
    w->ViewX = c.vx;
    w->ViewY = c.vy;
    w->ScrollSpeedX = c.sx;
    w->ScrollSpeedY = c.sy;
    ScrollView(*w, nullptr);
    EXPECT_EQ(w->ViewX, c.ex);
    EXPECT_EQ(w->ViewY, c.ey);
  }
}

// The rocking state belongs to the caller and is carried from frame to frame. It stays at rest
// until the view is pushed to the bottom: 300 + 200 is cut to 440, and that sets the first drift
// step of -0.1.
TEST_F(StepsTest, BoatRocksOncePushedAgainstTheBottom) {
  BobState bob;
  w->ViewY = 300;
  ScrollView(*w, &bob);
  EXPECT_EQ(w->ViewY, 300);  // no rocking until pushed down
  w->ScrollSpeedY = 200;
  ScrollView(*w, &bob);
  EXPECT_EQ(w->ViewY, 440);
  EXPECT_DOUBLE_EQ(bob.BobDriftStep, -0.1);
  // With no scrolling left, the later changes in ViewY come from the rocking alone. The drift
  // turns back a little past 1 in either direction, hence the narrow bands.
  w->ScrollSpeedY = 0;
  double lowest = 0, highest = 0;
  for (int i = 0; i < 2000; ++i) {
    ScrollView(*w, &bob);
    lowest = std::min(lowest, bob.BobDrift);
    highest = std::max(highest, bob.BobDrift);
  }
  EXPECT_LT(w->ViewY, 440);
  EXPECT_LT(lowest, -1);
  EXPECT_GT(lowest, -1.25);
  EXPECT_GT(highest, 1);
  EXPECT_LT(highest, 1.1);
}

TEST_F(StepsTest, RainRecyclesAnywhereSnowWithinTheView) {
  // The maximum is the last index in use, so 0 leaves one particle to follow.
  w->WeatherParticleMax = 0;
  w->ViewX = 1000;
  w->Season.Weather = 1;
  for (int i = 0; i < 50; ++i) {
    // At Y 900 the particle has fallen out at the bottom and is placed anew on this draw. The new
    // place is random, so it is tried fifty times: rain starts at the top anywhere across the
    // 2400, snow between ViewX and ViewX + 640.
    w->WeatherParticles[0] = ParticleRecord{100, 900, 0, 1};
    DrawWeather(*w);
    EXPECT_EQ(w->WeatherParticles[0].Y, 0);
    EXPECT_GE(w->WeatherParticles[0].X, 0);
    EXPECT_LT(w->WeatherParticles[0].X, 2400);
  }
  w->Season.Weather = 2;
  for (int i = 0; i < 50; ++i) {
    w->WeatherParticles[0] = ParticleRecord{100, 900, 0, 1};
    DrawWeather(*w);
    EXPECT_GE(w->WeatherParticles[0].X, 1000);
    EXPECT_LT(w->WeatherParticles[0].X, 1640);
    EXPECT_LT(w->WeatherParticles[0].Y, 600);
  }
}

TEST_F(StepsTest, ScaleDuckArtTwoGivesTwoPixelCells) {
  Surface& sheet = w->picSpritesDuck.pic;
  sheet.Resize(1680, 160);
  // The cell of pose 1, wing frame 2, drake: a red square.
  FillRect(sheet, 160 + 80, 0, 40, 40, kRed);
  // Cells of 40 pixels shrink to 2, a scale of 2/40 = 0.05. The red cell at x 240 is the seventh,
  // so it lands at 6 x 2 = 12 and covers 12 and 13. Pixels 11 and 14 belong to its neighbours and
  // must not pick up any red.
  ScaleDuckArt(*w, 2);
  EXPECT_FLOAT_EQ(w->DuckArtScale, 0.05f);
  const Surface& s = w->picSpritesDuckStretch.pic;
  EXPECT_EQ(s.Width(), 1680);
  EXPECT_EQ(GetPixel(s, 12, 0), kRed);
  EXPECT_EQ(GetPixel(s, 13, 1), kRed);
  EXPECT_NE(GetPixel(s, 14, 0), kRed);
  EXPECT_NE(GetPixel(s, 11, 0), kRed);
  // At 40 the cell is back at its full size and place, 240 to 279, with no trace of the smaller
  // drawing in the way.
  ScaleDuckArt(*w, 40);
  EXPECT_EQ(GetPixel(s, 240, 0), kRed);
  EXPECT_EQ(GetPixel(s, 279, 39), kRed);
  EXPECT_NE(GetPixel(s, 280, 0), kRed);
}

}  // namespace
}  // namespace rw::test
