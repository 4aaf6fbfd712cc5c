// SPDX-License-Identifier: GPL-3.0-or-later
// Whole outings at a pothole blind with the built art and sounds, on the
// headless backend. A player in the test looks at the game between two
// frames (it is asked for input once per frame) and answers with the mouse
// as a hunter would: it calls the flock in, keeps it in view, shoots when
// the gauge is green, sends the dog and looks into the game sling.
// Screenshots of the moments that matter go to tests/hunt_outing_shots/
// of the build tree.
#include "outing/outing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/log.h"
#include "hunt/frame_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "shell/shell.h"
#include "state/frm_main.h"
#include "support/scratch_game.h"
#include "tables/species.h"

namespace rw::test {
namespace {

namespace fs = std::filesystem;

// The headless backend whose input comes from the player in the test: once
// per pass of the event pump with the clock moved since the last (the frame
// loop pumps before its sleep and again after it), it is asked what to do.
class PlayerBackend : public HeadlessBackend {
 public:
  PlayerBackend(std::vector<ScriptLine> hold, std::string dir)
      : HeadlessBackend(std::move(hold), std::move(dir), HeadlessOptions{}) {}
  std::function<void()> player;
  std::deque<InputEvent> pending;

  bool PollEvent(InputEvent& ev) override {
    if (pending.empty()) {
      if (endOfPass_) {
        endOfPass_ = false;
        return false;
      }
      if (Now() == askedAt_) return false;
      askedAt_ = Now();
      if (player) player();
      if (pending.empty()) return false;
    }
    ev = pending.front();
    pending.pop_front();
    endOfPass_ = pending.empty();
    return true;
  }

 private:
  bool endOfPass_ = false;
  double askedAt_ = -1;
};

class OutingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(REEDWING_GAME_DIR) / "art" / "g2.bmp"))
      GTEST_SKIP() << "the game's art is not built";
    fs::create_directories(shots_);
    SetGameDir((root_ / "game").string());
    SetConfigDir((root_ / "config").string());
    SetDataDir((root_ / "data").string());
    SetDrive('R', (root_ / "game" / "media").string());

    ScriptLine hold;
    hold.op = ScriptLine::Op::Wait;
    hold.seconds = 1e7;
    backend_ = std::make_unique<PlayerBackend>(std::vector<ScriptLine>{hold}, root_.string());
    SetBackend(backend_.get());
    SetLogClock([] { return Clock(); });
    OpenLog((root_ / "log.jsonl").string());
    SetFixedSeed(11);

    w_ = std::make_unique<FrmMain>();
    FrmMain& w = *w_;
    for (const species::Species& s : species::kTable) w.SpeciesNames[s.index] = s.name;
    PrepareHotspotLabels(w);
    w.MediaRoot = "R:";
    SetName(w.Season, "Tester");
    w.Season.LocationType = kLocationPothole;
    w.Season.Blind = 1;
    w.Season.GroundCover = 0;
    w.Season.GunType = 2;
    w.Season.GunSensitivity = 5;
    w.Season.InvertY = 1;
    w.Season.SeasonMonth = 1;
    w.Season.SeasonDay = 10;
    // As the blind map leaves the window when the hunter enters a blind.
    w.ShellsInGun = 0;
    w.ScreenState = kScreenHunting;
    w.ViewX = 185;
    w.ViewY = 169;
    w.picMain.visible = false;
    w.picPlay.visible = true;
    backend_->player = [this] { Turn(); };
  }

  void TearDown() override {
    w_.reset();
    CloseLog();
    SetBackend(nullptr);
    SetGameDir("");
    SetConfigDir("");
    SetDataDir("");
    SetDrive('R', "");
  }

  FrmMain& w() { return *w_; }

  // ---- the player's hands ----
  void Move(int x, int y, int shift = 0) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseMove;
    ev.x = x;
    ev.y = y;
    ev.shift = shift;
    backend_->pending.push_back(ev);
  }
  void Click(int button, int x, int y) {
    Move(x, y);
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseDown;
    ev.x = x;
    ev.y = y;
    ev.button = button;
    backend_->pending.push_back(ev);
    ev.kind = InputEvent::Kind::MouseUp;
    backend_->pending.push_back(ev);
  }
  // A hotspot of the panel, by index.
  void Panel(int index) {
    const Control& c = w().lblHuntingScreen[index];
    Click(kButtonLeft, c.left + c.width / 2, c.top + c.height / 2);
  }
  // Swings the view towards a landscape point so that it stands at (vx, vy)
  // of the view; true once it is there.
  bool Steer(float x, float y, int vx, int vy) {
    const float wantX = std::clamp(x - vx, 0.0f, 1760.0f);
    const float wantY = std::clamp(y - vy, 0.0f, 440.0f);
    const float dx = std::clamp(wantX - w().ViewX, -30.0f, 30.0f);
    const float dy = std::clamp(wantY - w().ViewY, -30.0f, 30.0f);
    Move(CInt(320 + dx * 5), std::clamp<int>(CInt(180 + dy * 5), 0, 359));
    return std::abs(dx) < 1 && std::abs(dy) < 1;
  }
  void Shot(const std::string& name) {
    w().window.Compose(w().frame, Clock());
    ASSERT_TRUE(backend_->SavePng((shots_ / name).string(), w().frame));
  }
  float Now() const { return static_cast<float>(Clock()); }

  // The player's turn between two frames; what it does depends on the test.
  virtual void Turn() {
    if (turn) turn();
  }
  std::function<void()> turn;

  int Flying(float& cx, float& cy) {
    int n = 0;
    cx = cy = 0;
    for (const DuckRecord& d : w().Ducks)
      if (d.State == kBirdFlying) {
        cx += d.X + d.Size / 2.0f;
        cy += d.Y + d.Size / 2.0f;
        ++n;
      }
    if (n) cx /= n, cy /= n;
    return n;
  }
  int Lying() {
    for (int i = 0; i < 20; ++i)
      if (w().Ducks[i].State == kBirdDown) return i;
    return -1;
  }
  int Count(const std::string& event) {
    std::ifstream in(root_ / "log.jsonl");
    std::string line;
    int n = 0;
    while (std::getline(in, line))
      n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
    return n;
  }

  test::ScratchGame scratch_{{}, "rw_outing"};
  const fs::path root_ = scratch_.root();
  // In the build tree, beside the test programs, whatever folder the test
  // runs in.
  fs::path shots_ = fs::path(REEDWING_GAME_DIR).parent_path() / "tests" / "hunt_outing_shots";
  std::unique_ptr<PlayerBackend> backend_;
  std::unique_ptr<FrmMain> w_;
};

TEST_F(OutingTest, CallShootRetrieveAndFindTheBirdInTheSling) {
  w().DecoyAttraction = 100;  // a good spread, as the decoy screen would rate it
  enum Phase { kLoad, kCall, kAim, kFalling, kDown, kRefused, kPick, kFetch, kSling, kHome };
  Phase phase = kLoad;
  int frames = 0, waitFrames = 0, target = -1, shots = 0;
  float lastCall = -100;
  bool sawGreen = false, sawFall = false, sawSplash = false, sawRefusal = false;
  bool sawBanner = false, sawLabel = false;
  turn = [&] {
    FrmMain& g = w();
    if (!g.InFrameLoop) return;
    if (++frames > 64 * 900) {  // fifteen minutes of game time at most
      Panel(1);
      return;
    }
    if (waitFrames > 0) {
      --waitFrames;
      return;
    }
    float cx, cy;
    switch (phase) {
      case kLoad:
        Panel(2);  // reload
        phase = kCall;
        break;
      case kCall:
      case kAim: {
        if (Flying(cx, cy) == 0) {
          Move(320, 180);
          break;
        }
        if (!g.GunLowered && g.FlockScale < 22) {
          // The flock went off: down with the gun, and call again.
          Click(kButtonRight, 320, 180);
          phase = kCall;
          break;
        }
        // Call the flock in while it is out of range.
        if (g.FlockScale < 26 && Now() - lastCall > 10.5f && g.GunLowered) {
          Panel(8);
          lastCall = Now();
          break;
        }
        const bool settled = Steer(cx, cy, 320, 250);
        if (g.FlockScale < 24 || !settled || g.ReloadUntil != 0) break;
        if (g.GunLowered) {
          Click(kButtonRight, 320, 180);  // raise the gun
          phase = kAim;
          break;
        }
        sawGreen = true;
        if (shots == 0) Shot("1_in_range.png");
        // A turn at a scale step would spoil the aim: not just before one.
        if (g.FlockStepTime - Now() < 0.1f) break;
        for (int i = 0; i < 20; ++i) {
          const DuckRecord& d = g.Ducks[i];
          if (d.State != kBirdFlying) continue;
          // The shot is resolved in the next frame, at the box the bird
          // will have after the move that follows that frame's own.
          const float tx = d.X + 2 * d.XSpeed + d.Size / 2.0f;
          const float ty = d.Y + 2 * d.YSpeed + d.Size / 2.0f;
          const int sx = CInt(tx - g.ViewX), sy = CInt(ty - g.ViewY);
          if (sx < 0 || sx >= 640 || sy < 180 || sy >= 360) continue;
          Click(kButtonLeft, sx, sy);
          target = i;
          ++shots;
          phase = kFalling;
          waitFrames = 3;
          break;
        }
        break;
      }
      case kFalling: {
        Move(320, 180);  // hold the view still
        const int down = Lying();
        bool falling = false;
        for (const DuckRecord& d : g.Ducks) falling = falling || d.State == kBirdFalling;
        if (falling && !sawFall) {
          sawFall = true;
          Shot("2_falling.png");
        }
        if (down >= 0) {
          target = down;
          sawSplash = g.SplashFrame != 0;
          phase = kDown;
          waitFrames = 6;
        } else if (!falling) {
          // Missed: lower, reload and try the next flock.
          Click(kButtonRight, 320, 180);
          phase = kLoad;
          waitFrames = 10;
        }
        break;
      }
      case kDown: {
        const DuckRecord& d = g.Ducks[target];
        if (!Steer(d.X + 20, d.Y + 20, 300, 250)) break;
        Shot("3_down_with_splash.png");
        Click(kButtonRight, 320, 180);  // lower the gun
        phase = kRefused;
        waitFrames = 2;
        break;
      }
      case kRefused:
        Panel(2);  // reload with the bird still lying out there
        phase = kPick;
        waitFrames = 2;
        break;
      case kPick: {
        if (g.ReloadRefusedUntil > Now() && !sawRefusal) {
          sawRefusal = true;
          Shot("4_reload_refused.png");
        }
        const DuckRecord& d = g.Ducks[target];
        if (!Steer(d.X + 20, d.Y + 20, 300, 250)) break;
        // Shift holds the view still while the pointer goes onto the bird.
        Move(CInt(d.X + 20 - g.ViewX), CInt(d.Y + 20 - g.ViewY), kShiftMask);
        if (g.AimX > d.X && g.AimX < d.X + 40 && g.AimY > d.Y && g.AimY < d.Y + 40) {
          sawLabel = true;
          Shot("5_retrieve_label.png");
          Click(kButtonLeft, CInt(d.X + 20 - g.ViewX), CInt(d.Y + 20 - g.ViewY));
          phase = kFetch;
          waitFrames = 30;
        }
        break;
      }
      case kFetch:
        if (g.RetrieveStart != 0) {
          if (!sawBanner) Shot("6_dog_out.png");
          sawBanner = true;
          Steer(1250, 760, 320, 300);  // look at the blind for the dog's return
          break;
        }
        if (g.DogY > 700) break;  // the dog is coming up with the bird
        Shot("7_dog_back.png");
        Panel(5);  // game sling
        phase = kSling;
        waitFrames = 2;
        break;
      case kSling: {
        const int cellX = 490 + 36 * (target % 4) + 18, cellY = 70 * (target / 4) + 35;
        Move(cellX, cellY);
        waitFrames = 2;
        phase = kHome;
        break;
      }
      case kHome:
        Shot("8_sling.png");
        Panel(5);
        Panel(1);  // to the truck
        turn = nullptr;
        break;
    }
  };

  GoHunting(w());

  EXPECT_TRUE(sawGreen) << "the flock never came into range";
  EXPECT_TRUE(sawFall);
  ASSERT_GE(target, 0);
  EXPECT_TRUE(sawSplash) << "a bird landing on the pothole splashes";
  EXPECT_TRUE(sawRefusal);
  EXPECT_TRUE(sawLabel);
  EXPECT_TRUE(sawBanner);
  EXPECT_EQ(w().Ducks[target].State, kBirdRetrieved);
  EXPECT_EQ(w().GameBag[target].InBag, kTrue);
  EXPECT_EQ(w().GameBag[target].Species, w().Ducks[target].Species);
  EXPECT_GE(Count("reload_refused"), 1);
  EXPECT_EQ(Count("bird_bagged"), 1);
  // Home by the truck with a bird in the bag: the barbecue.
  EXPECT_TRUE(w().OutingOver);
  EXPECT_EQ(w().ScreenState, kScreenBarbecue);
  EXPECT_FALSE(w().InFrameLoop);
  EXPECT_EQ(w().cursorCount, 0);
}

TEST_F(OutingTest, OverCallingSendsTheFlockAway) {
  int frames = 0, step = 0, leftBefore = 0, overCalls = 0;
  turn = [&] {
    FrmMain& g = w();
    if (!g.InFrameLoop) return;
    if (++frames > 64 * 120) {
      Panel(0);  // give up: to the map
      return;
    }
    if (step == 0 && frames > 64) {
      leftBefore = Count("flock_left");
      Panel(6);  // call 1: a distant flock comes
      step = 1;
    } else if (step == 1) {
      EXPECT_EQ(g.FlockDirection, 1);
      step = 2;
    } else if (step == 2) {
      if (Count("flock_left") > leftBefore) {
        step = 3;
        return;
      }
      // Calling on and on, each call too soon after the last.
      if (overCalls > 0) {
        EXPECT_EQ(g.FlockDirection, -1);
      }
      Panel(6);
      ++overCalls;
    } else if (step == 3) {
      // The frame after: a new flock far off, the gauge back to red.
      Shot("9_after_the_flock_left.png");
      EXPECT_EQ(g.FlockScale, 2);
      Panel(0);
      step = 4;
    }
  };
  GoHunting(w());
  EXPECT_EQ(step, 4) << "the flock never left";
  EXPECT_LT(overCalls, 64 * 5);  // gone within a few scale steps
  EXPECT_EQ(w().ScreenState, kScreenBlindMap);
  EXPECT_GE(Count("flock_new"), 2);  // and another came
}

TEST_F(OutingTest, RainAndSnowFallOverTheFieldThenHomeEmptyHanded) {
  w().Season.LocationType = kLocationField;
  for (Integer weather : {1, 2}) {
    w().Season.Weather = weather;
    w().WeatherParticleMax = 300;
    for (int i = 0; i <= 300; ++i) {
      ParticleRecord& p = w().WeatherParticles[i];
      p.X = static_cast<Integer>(Floor(Rnd() * 2000));
      p.Y = static_cast<Integer>(Floor(Rnd() * 800));
      p.Speed = static_cast<Single>(Floor(Rnd() * 3) + 1);
      p.DriftX = static_cast<Integer>(Floor(Rnd() * 3) - 1);
    }
    const std::vector<ParticleRecord> before(w().WeatherParticles.begin(),
                                             w().WeatherParticles.end());
    int frames = 0;
    turn = [&] {
      if (!w().InFrameLoop) return;
      if (++frames == 128) {
        Shot(weather == 1 ? "10_rain.png" : "11_snow.png");
        Panel(1);  // the truck
      } else if (frames > 64 * 60) {
        ADD_FAILURE() << "the truck did not take the hunter home";
        Panel(1);
      }
    };
    // Into the blind again, as the map does it.
    w().ScreenState = kScreenHunting;
    w().picMain.visible = false;
    w().picPlay.visible = true;
    GoHunting(w());
    int moved = 0;
    for (int i = 0; i <= 300; ++i) {
      const ParticleRecord& p = w().WeatherParticles[i];
      moved += p.Y != before[i].Y;
      EXPECT_LT(p.Y, p.Speed * 100 + 700 + 60) << i;
    }
    EXPECT_GT(moved, 290) << weather;
    EXPECT_FALSE(w().WeatherParticles[301].Y != 0) << "beyond the count nothing moves";
    // Nothing shot, nothing cited: straight home.
    EXPECT_EQ(w().ScreenState, kScreenHome);
  }
}

TEST_F(OutingTest, DecoyDetourPutsTheSpreadOnTheWater) {
  int frames = 0, placed = 0;
  bool detour = false, back = false, shot = false;
  turn = [&] {
    FrmMain& g = w();
    if (g.ScreenState == kScreenDecoys && !g.InFrameLoop && !back) {
      // On the decoy screen: a few drakes and hens, then back to the blind.
      detour = true;
      if (placed < 6) {
        if (placed == 3) Click(kButtonLeft, 120, 430);  // the hen decoys
        Click(kButtonLeft, 250 + 30 * placed, 200);
        ++placed;
      } else {
        Click(kButtonLeft, 560, 420);
        back = true;
      }
      return;
    }
    if (!g.InFrameLoop) return;
    ++frames;
    if (frames > 64 * 120 && frames < 400) {
      ADD_FAILURE() << "stuck";
      Panel(0);
    } else if (!detour && frames == 20) {
      Panel(3);
    } else if (back && !shot) {
      EXPECT_EQ(g.DecoyCount, 6);
      // Look where the decoys float, in front of the blind.
      if (!Steer(1150, 760, 320, 320)) return;
      Shot("12_decoys_on_the_water.png");
      shot = true;
      Panel(0);
    }
  };
  GoHunting(w());
  EXPECT_TRUE(detour);
  EXPECT_TRUE(back);
  EXPECT_EQ(w().DecoyCount, 0);  // taken up on leaving
  EXPECT_EQ(w().ScreenState, kScreenBlindMap);
  EXPECT_FALSE(w().lblDecoys.visible);
  EXPECT_FALSE(w().lblAttraction.visible);
  EXPECT_TRUE(w().lblHuntingScreen[3].enabled);
}

TEST_F(OutingTest, APointerMovedDuringTheSleepAimsTheNextFrame) {
  // The pointer moves half a tick into the yield's sleep; the frame drawn
  // when the sleep ends already has the gun there, not the one after it.
  // Shift holds the view, so the aim is the view's place plus the pointer's.
  FrmMain& g = w();
  g.InFrameLoop = kTrue;
  const double movedAt = Clock() + 0.5 * kTick;
  bool moved = false;
  turn = [&] {
    if (!moved && Clock() >= movedAt) {
      Move(400, 250, kShiftMask);
      moved = true;
    }
  };
  HuntFrameLocals locals;
  FinishHuntFrame(g, locals);
  EXPECT_TRUE(moved);
  EXPECT_EQ(g.GunX, 330);
  EXPECT_EQ(g.GunY, 250);
  EXPECT_FLOAT_EQ(g.AimX, g.ViewX + 400);
}

TEST_F(OutingTest, EachGunThrowsItsShells) {
  // The over-and-under throws two shells when it is broken open to reload;
  // the pump and the automatic one at every shot, the pump with its slide.
  for (Integer gun : {1, 2, 3}) {
    w().Season.GunType = gun;
    int frames = 0, shotAt = -1;
    turn = [&] {
      FrmMain& g = w();
      if (!g.InFrameLoop) return;
      ++frames;
      if (frames == 2) Panel(2);  // reload
      if (gun == 1 && frames == 5) {
        EXPECT_EQ(g.ShellFrame, 9);  // 6 at the reload, one more each frame
        Shot("15_over_and_under_reload.png");
      }
      if (gun != 1 && frames == 10 && g.ReloadUntil == 0) ADD_FAILURE() << "no reload time";
      if (gun != 1 && g.ReloadUntil == 0 && frames > 10 && shotAt < 0) {
        if (g.GunLowered) {
          Click(kButtonRight, 330, 250);
        } else {
          Click(kButtonLeft, 330, 250);
          shotAt = frames;
        }
      }
      if (shotAt > 0 && frames == shotAt + 7) {
        EXPECT_EQ(g.ShellFrame, 8);
        Shot(gun == 2 ? "16_pump_shot.png" : "17_automatic_shot.png");
      }
      if ((gun == 1 && frames == 20) || (shotAt > 0 && frames == shotAt + 20)) {
        if (!g.GunLowered) Click(kButtonRight, 320, 200);
        Panel(0);
      }
      if (frames > 64 * 30) Panel(0);
    };
    w().ScreenState = kScreenHunting;
    w().picMain.visible = false;
    w().picPlay.visible = true;
    GoHunting(w());
    EXPECT_EQ(w().ShellFrame, 0) << gun;
    EXPECT_EQ(w().ShellsInGun, gun == 1 ? 2 : 2) << gun;
  }
}

TEST_F(OutingTest, PassShootingHasNoDecoysNorCalls) {
  w().Season.LocationType = kLocationPass;
  int frames = 0;
  bool checked = false;
  turn = [&] {
    FrmMain& g = w();
    if (!g.InFrameLoop) return;
    if (++frames == 30) {
      EXPECT_FALSE(g.lblHuntingScreen[3].enabled);
      for (int i = 6; i <= 9; ++i) EXPECT_FALSE(g.lblHuntingScreen[i].enabled) << i;
      EXPECT_TRUE(g.lblHuntingScreen[2].enabled);
      Panel(8);  // a click on a call does nothing: the hotspot is disabled
      Panel(3);
    } else if (frames == 32) {
      EXPECT_EQ(g.NextCallTime, 0);
      EXPECT_EQ(g.ScreenState, kScreenHunting);
      Shot("18_pass_shooting.png");
      checked = true;
      Panel(1);
    } else if (frames > 64 * 30) {
      Panel(1);
    }
  };
  GoHunting(w());
  EXPECT_TRUE(checked);
  EXPECT_TRUE(w().lblHuntingScreen[3].enabled);
  for (int i = 6; i <= 9; ++i) EXPECT_TRUE(w().lblHuntingScreen[i].enabled) << i;
  EXPECT_EQ(w().ScreenState, kScreenHome);
}

}  // namespace
}  // namespace rw::test
