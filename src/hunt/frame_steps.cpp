// SPDX-License-Identifier: GPL-3.0-or-later
#include "hunt/frame_steps.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "hunt/view_canvas.h"
#include "journal/outing.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "tables/guns.h"
#include "tables/sheet_layout.h"
#include "tables/view.h"

namespace rw {
namespace {

// Cells of the hunting sprite sheet.
using sheet::kBannerH;
using sheet::kBannerW;
using sheet::kBannerX;
using sheet::kDogCell;
using sheet::kDogMaskY;
using sheet::kDogY;
using sheet::kGunH;
using sheet::kGunMaskX;
using sheet::kGunW;
using sheet::kGunX;
using sheet::kGunY;
using sheet::kPumpMaskX;
using sheet::kPumpX;
using sheet::kPumpY;
using sheet::kReloadBannerY;
using sheet::kRetrieveBannerY;
using sheet::kShellH;
using sheet::kShellW;

// The game sling: its tiles cover the view's columns from 484 to the edge.
constexpr int kSlingX = kSlingColumn, kSlingW = sheet::kSlingW, kSlingTileH = sheet::kSlingH;

const Surface& Sheet(FrmMain& w) {
  return w.picSpritesMain.pic;
}

void DrawGun(FrmMain& w, int x, int y) {
  View(w).Masked(x, y, kGunW, kGunH, Sheet(w), kGunMaskX, kGunY, kGunX, kGunY);
}

// DogPose picks the cell by column, so pose 5 reads from column 5 * kDogCell in both the mask and
// the art. The dog keeps to landscape column 1200; only DogY and the scrolling view move it on the
// screen.
void DrawRetriever(FrmMain& w) {
  int p = w.DogPose * kDogCell;
  View(w).Masked(CInt(1200 - w.ViewX), CInt(w.DogY - w.ViewY), kDogCell, kDogCell, Sheet(w), p,
                 kDogMaskY, p, kDogY);
}

// f is a pixel column in the sheet, not a frame number, so callers multiply their frame by kShellW
// first.
void DrawShell(FrmMain& w, int x, int y, int f) {
  View(w).Masked(x, y, kShellW, kShellH, Sheet(w), f, sheet::kShellMaskY, f, 0);
}

// The sex value doubles as a row offset into the bird sheets: 40 for a hen, and 0, as InitDucks
// sets it, for a drake.
const char* SexName(Integer sex) {
  return sex == 40 ? "Hen" : "Drake";
}

// The game's conversion to integer (nearest, halves to even), as CInt does
// it, without a library call for each of hundreds of particles: adding and
// taking away 1.5 x 2^52 rounds a double in the default rounding mode.
inline Integer ToInt(double v) {
  // Near this value doubles lie exactly 1 apart, so the addition drops the fraction and the
  // subtraction gives back the whole number: 2.5 becomes 2, 3.5 becomes 4. It holds for values
  // within about 2^51 of zero, and only while the compiler may not cancel the two operations
  // against each other.
  constexpr double kRound = 6755399441055744.0;
  return static_cast<Integer>(static_cast<int64_t>((v + kRound) - kRound));
}

const std::string& SpeciesName(const FrmMain& w, Integer species) {
  // Static because the function returns a reference: the empty name for a species outside the list
  // has to outlive the call.
  static const std::string none;
  if (species < 0 || species >= static_cast<int>(w.SpeciesNames.size())) return none;
  return w.SpeciesNames[species];
}

}  // namespace

void PlayCueNamed(const std::string& name) {
  SndPlaySound("\\audio\\" + name + ".wav", SoundMode::Async);
}

// ---- pacing -------------------------------------------------------------

void StartPace(FrmMain& w, FramePacer& pacer, double firstCount) {
  // firstCount must be a whole number below 60, since PaceStep tests for exactly 60. Starting at
  // 29, the first measurement comes after 31 steps and covers only those.
  pacer.PaceFrames = firstCount;
  w.FramePace = 1.0f;
  pacer.PaceStart = Timer();
}

void PaceStep(FrmMain& w, FramePacer& pacer) {
  pacer.PaceFrames += 1;
  // The elapsed time becomes the factor itself: 60 frames in 1.5 seconds give 1.5, so motion per
  // frame grows as the frame rate falls. Between measurements the factor stays constant.
  if (pacer.PaceFrames == 60) {
    Single now = Timer();
    w.FramePace = now - pacer.PaceStart;
    pacer.PaceStart = now;
    pacer.PaceFrames = 0;
  }
}

// ---- background ---------------------------------------------------------

void CopyViewToWork(FrmMain& w) {
  View(w).Copy(0, 0, kViewWidth, kViewHeight, w.picLandscape.pic, CInt(w.ViewX), CInt(w.ViewY));
}

// ---- birds on the ground ------------------------------------------------

bool AimInsideBird(const FrmMain& w, const DuckRecord& d) {
  return d.X < w.AimX && w.AimX < d.X + 40 && d.Y < w.AimY && w.AimY < d.Y + 40;
}

void DrawDownedBird(FrmMain& w, int slot) {
  DuckRecord& d = w.Ducks[slot];
  d.WingFrame = 0;
  d.Pose = 10;
  // Sex shifts both rows: a drake uses mask row 80 and art row 0, a hen mask row 120 and art row
  // 40.
  View(w).Masked(CInt(d.X - w.ViewX), CInt(d.Y - w.ViewY), 40, 40, w.picSpritesDuck.pic, 1600,
                 d.Sex + 80, 1600, d.Sex);
  if (w.GunLowered && AimInsideBird(w, d)) DrawRetrieveLabel(w, slot);
}

void DrawRetrieveLabel(FrmMain& w, int slot) {
  const DuckRecord& d = w.Ducks[slot];
  Canvas view = View(w);
  view.Text("Retrieve ", 280, 170);
  view.Text(SexName(d.Sex), 280, 190);
  view.Text(SpeciesName(w, d.Species), 280, 210);
  // The aim point is kept in landscape coordinates, while the text and its leader lines are placed
  // in view pixels, so the view position comes off first.
  int sx = CInt(w.AimX - w.ViewX);
  int sy = CInt(w.AimY - w.ViewY);
  view.OutlinedVertical(270, 170, sy);
  view.OutlinedHorizontal(270, sx, sy);
}

// ---- particles ----------------------------------------------------------

void DrawWeather(FrmMain& w) {
  const Integer weather = w.Season.Weather;
  if (weather != 1 && weather != 2) return;
  const float pace = w.FramePace;
  const int viewX = ToInt(w.ViewX), viewY = ToInt(w.ViewY);
  const bool wholeView = w.ViewX == viewX && w.ViewY == viewY;
  // WeatherParticleMax is the last index to use, not a count, so the loop includes it; the cap
  // keeps it inside the vector.
  const int last =
      std::min<int>(w.WeatherParticleMax, static_cast<int>(w.WeatherParticles.size()) - 1);
  Canvas view = View(w);
  const Surface& sheet = Sheet(w);
  for (int i = 0; i <= last; ++i) {
    ParticleRecord& p = w.WeatherParticles[i];
    // The view position is nearly always whole; then X - ViewX needs no
    // rounding of its own.
    if (weather == 1) {
      // These fall straight down, as streaks whose length follows their speed: at Speed 3 and pace
      // 1 a streak is 60 pixels tall and drops 30 rows a frame.
      p.Y = ToInt(p.Speed * 10 * pace + p.Y);
      int x = wholeView ? p.X - viewX : ToInt(p.X - w.ViewX);
      int y = wholeView ? p.Y - viewY : ToInt(p.Y - w.ViewY);
      view.Particle(x, y, 1, ToInt(p.Speed * 20), sheet, 536, 134);
      // Faster particles fall further before they start again: the limit is row 900 at Speed 2 and
      // row 1000 at Speed 3. The new column is drawn from 0..2399 whatever the view shows, and
      // adding pace keeps the speed above zero when the random part is 0.
      if (p.Y >= p.Speed * 100 + 700) {
        p.Y = 0;
        p.X = static_cast<Integer>(Floor(Rnd() * 2400));
        p.Speed = Floor(Rnd() * 3) + pace;
      }
    } else {
      p.Y = ToInt(p.Speed * pace + p.Y);
      p.X = ToInt(p.DriftX * pace + p.X);
      int x = wholeView ? p.X - viewX : ToInt(p.X - w.ViewX);
      int y = wholeView ? p.Y - viewY : ToInt(p.Y - w.ViewY);
      int size = ToInt(p.Speed);
      view.Particle(x, y, size, size, sheet, 538, 124);
      // Unlike the streaks, these come back near the view, within 640 columns of its left edge and
      // at a row in 0..599. At pace 1 the new drift is -1, 0 or 1, so they spread to both sides.
      if (p.Y >= p.Speed * 100 + 700) {
        p.Y = static_cast<Integer>(Floor(Rnd() * 600));
        p.X = ToInt(Floor(Rnd() * 640) + w.ViewX);
        p.Speed = Floor(Rnd() * 3) + pace;
        p.DriftX = ToInt(Floor(Rnd() * 3) - pace);
      }
    }
  }
}

void DrawFeathers(FrmMain& w) {
  // Frame 0 means no puff is running. StartFeatherPuff sets 1, and the puff is drawn 20 times: the
  // call that counts to 21 resets the frame but still draws.
  if (w.FeatherFrame == 0) return;
  w.FeatherFrame += 1;
  if (w.FeatherFrame > 20) w.FeatherFrame = 0;
  const float pace = w.FramePace;
  Canvas view = View(w);
  for (ParticleRecord& f : w.Feathers) {
    // One random number moves both sheet coordinates, so a feather takes its pixels from a point
    // on the diagonal between (94, 148) and (100, 154), chosen anew each frame.
    float t = Rnd() * 6;
    view.Particle(CInt(f.X - w.ViewX), CInt(f.Y - w.ViewY), 2, 2, Sheet(w), CInt(t + 94),
                  CInt(t + 148));
    f.X = CInt(f.DriftX * pace + f.X);
    f.Y = CInt(f.Speed * pace + f.Y);
  }
}

void DrawSplash(FrmMain& w) {
  if (w.SplashFrame == 0) return;
  w.SplashFrame += 1;
  const float pace = w.FramePace;
  // The sheet row advances with the age of the splash, so its look changes as it runs: with a base
  // of 150 the first drawn frame reads row 152 and the last row 251.
  const int row = w.SplashFrame + w.SplashRowBase;
  // Gravity acts on every fifth frame only, adding one pace to the downward speed.
  const bool gravity = w.SplashFrame % 5 == 0;
  const int last = std::min<int>(w.SplashLast, static_cast<int>(w.Splash.size()) - 1);
  Canvas view = View(w);
  for (int i = 0; i <= last; ++i) {
    SplashParticle& p = w.Splash[i];
    // A droplet below the water line is neither moved nor drawn again, so it stays gone until the
    // next splash resets it. The test comes before the move, so the step that crosses the line is
    // still drawn.
    if (w.SplashWaterLine >= p.Y) {
      p.X += p.XSpeed * pace;
      p.Y += p.YSpeed * pace;
      view.Particle(CInt(p.X - w.ViewX), CInt(p.Y - w.ViewY), p.Size, p.Size, Sheet(w), 541, row);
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
  // There is one set of droplets for bird and dog alike, so a new splash replaces one still
  // running. All are reset here, though SplashLast lets only indices 0..50 be drawn.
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
  // The line lies 20 rows below the starting point, which leaves the droplets room to rise and
  // fall back before they vanish.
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
  // The droplets start exactly on this line; DrawSplash counts a droplet on the line as still in
  // the air, so they can leave it upwards.
  w.SplashWaterLine = 800;
  w.SplashRowBase = 150;
}

// ---- the gun ------------------------------------------------------------

void BeginShot(FrmMain& w) {
  DrawGun(w, CInt(w.GunX), CInt(w.GunY));
  // The pump and the automatic throw out a shell at every shot; the
  // over-and-under keeps its shells until it is broken open to reload.
  const guns::Gun* gun = guns::Find(w.Season.GunType);
  if (!gun || gun->ejection != guns::Ejection::kBrokenOpen) w.ShellFrame = 1;
  // Cleared before GunStep calls resolveShot, so one trigger pull gives one shot frame and the
  // next frame goes on to the lowered or raised gun.
  w.ShotPending = 0;
}

// Both the slot range and the state are checked, as the target was chosen seconds before the dog
// returns. Changing the state at once means a second call for the same slot returns false and
// cannot count the bird twice.
bool BringInBird(FrmMain& w, int slot, Integer* birdsGone) {
  if (slot < 0 || slot >= static_cast<int>(w.Ducks.size())) return false;
  DuckRecord& d = w.Ducks[slot];
  if (d.State != kBirdDown) return false;
  d.State = kBirdRetrieved;
  w.DogPose = 5;
  d.X = -100;
  d.Y = -100;
  // The bag uses the same index as the ducks, and the invariant check wants InBag and the
  // retrieved state to agree, so both must change in this call.
  BagEntry& b = w.GameBag[slot];
  b.Species = d.Species;
  b.Sex = d.Sex;
  b.InBag = kTrue;
  PlayCueNamed("zodud" + std::to_string(Floor(Rnd() * 2) + 1));
  if (birdsGone) *birdsGone += 1;
  JournalBirdBagged(d);
  LogLine("bird_bagged").Int("slot", slot).Int("species", d.Species).Int("sex", d.Sex);
  return true;
}

void LoweredGunStep(FrmMain& w, Integer* birdsGone) {
  // RetrieveStart is the timer value at which the dog was sent, and zero means it is not out.
  if (w.RetrieveStart != 0) {
    View(w).Copy(300, 300, kBannerW, kBannerH, Sheet(w), kBannerX, kRetrieveBannerY);
    // Held at 820 while the dog is away; the step further down takes off 20 in the same frame, so
    // it is drawn at 800. Once the retrieve is over, it rises by 20 a frame to 700.
    w.DogY = 820;
    if (Timer() - w.RetrieveStart >= 10) {
      w.RetrieveStart = 0;
      bool bagged = false;
      // Either the lowest slot holding a downed bird is fetched, or the one named in
      // RetrieveTarget. The flag is cleared afterwards so that it applies to a single retrieve.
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

// A pending shot comes before the gun's position, so even a lowered gun gets its shot frame. The
// gun is drawn before resolveShot runs, and both pointers may be null.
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
    View(w).Copy(115, 300, kBannerW, kBannerH, Sheet(w), kBannerX, kReloadBannerY);
  }
}

void ShellEjectionStep(FrmMain& w) {
  if (w.ShellFrame == 0) return;
  const guns::Gun* gun = guns::Find(w.Season.GunType);
  if (!gun) return;
  w.ShellFrame += 1;
  const int n = w.ShellFrame;
  // BeginShot leaves the count at 1, so the next calls, 2 to 5, draw nothing and the shell appears
  // with a short delay. Frame 13 is the last one drawn, as the reset below follows the drawing.
  if (n >= 6) {
    if (gun->ejection == guns::Ejection::kBrokenOpen) {
      // Both barrels' shells fly out of the broken gun in parabolas.
      DrawShell(w, n * (n + 10) + 240, 460 - 30 * n, (n - 7) * kShellW);
      // At frame 7 this shell is at (397, 270) and the other at (359, 250); the growing gap
      // between them comes from the 14 against the 10.
      DrawShell(w, n * (n + 14) + 250, 480 - 30 * n, (n - 6) * kShellW);
    } else {
      w.ShellX += 70;
      DrawShell(w, CInt(w.ShellX), CInt(w.ShellY - gun->shellRise * n), (n - 7) * kShellW);
      if (gun->pumpSlide) {
        View(w).Masked(CInt(243 - w.ScrollSpeedX), CInt(w.LoweredGunY - w.ScrollSpeedY), kGunW,
                       kGunH, Sheet(w), kPumpMaskX, kPumpY, kPumpX, kPumpY);
      }
    }
    if (n > 12) w.ShellFrame = 0;
  }
}

void RecoilDecayStep(FrmMain& w) {
  // The test is for exactly zero, so a recoil must be a whole multiple of its step and share its
  // sign: 40 with a step of 10 is gone after four frames.
  if (w.RecoilX != 0) w.RecoilX -= w.RecoilXStep;
  if (w.RecoilY != 0) w.RecoilY -= w.RecoilYStep;
}

// ---- overlays -----------------------------------------------------------

namespace {

// Whether the entry under the sling cursor gets its label, and which entry.
bool SlingLabelDue(const FrmMain& w, int& entry) {
  const int cx = w.SlingCursorX, cy = w.SlingCursorY;
  if (!(490 < cx && cx < 634 && cy < 350)) return false;
  bool anyBagged = false;
  for (const BagEntry& e : w.GameBag) anyBagged = anyBagged || e.InBag == kTrue;
  // Cells are 36 wide and 70 high, four to a row: a cursor at (530, 150) is in column 1 of row 2,
  // entry 9. Positions above the view can give a negative number, which falls back to entry 0.
  int h = (cx - 490) / 36 + 4 * (cy / 70);
  if (h > 19 || h < 0) h = 0;
  entry = h;
  return anyBagged && w.GameBag[h].InBag == kTrue;
}

void SlingLabel(Canvas& c, const BagEntry& under) {
  const int cx = c.w.SlingCursorX, cy = c.w.SlingCursorY;
  c.OutlinedVertical(270, cy, cy - 40);
  c.OutlinedHorizontal(270, cx, cy);
  c.Text(SexName(under.Sex), 280, cy - 40);
  c.Text(SpeciesName(c.w, under.Species), 280, cy - 20);
}

// The sling as the hunter sees it: the tiles, then the bag cell by cell,
// with the label of the bird under the cursor drawn after every bagged
// bird, so birds drawn later may cover parts of it.
void SlingOnto(Canvas& c) {
  FrmMain& w = c.w;
  const Surface& alpha = w.picAlpha.pic;
  for (int k = 0; k <= 4; ++k)
    c.Copy(kSlingX, kSlingTileH * k, kSlingW, kSlingTileH, alpha, sheet::kSlingX, 0);
  int entry = 0;
  const bool label = SlingLabelDue(w, entry);
  int cellX = 490, cellY = 0;
  for (int b = 0; b < 20; ++b) {
    const BagEntry& e = w.GameBag[b];
    if (e.InBag == kTrue) {
      int sx = (e.Species - 1) * 40;
      // Species count from 1, so species 3 starts at column 80. With Sex doubled, a drake reads
      // art row 84 and mask row 244, a hen rows 164 and 324. The 40 x 80 birds are larger than the
      // 36 x 70 cell spacing, so later ones overlap earlier neighbours and the drawing order
      // shows.
      c.Masked(cellX, cellY, 40, 80, alpha, sx, 2 * e.Sex + 244, sx, 2 * e.Sex + 84);
      if (label) SlingLabel(c, w.GameBag[entry]);
    }
    cellX += 36;
    if ((b + 1) % 4 == 0) {
      cellY += 70;
      cellX = 490;
    }
  }
}

bool SameBag(const std::array<BagEntry, 20>& a, const std::array<BagEntry, 20>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Species != b[i].Species || a[i].Sex != b[i].Sex || a[i].InBag != b[i].InBag)
      return false;
  return true;
}

}  // namespace

bool SlingCoversItsColumns(const FrmMain& w) {
  const Surface& alpha = w.picAlpha.pic;
  return alpha.Width() >= sheet::kSlingX + kSlingW && alpha.Height() >= kSlingTileH;
}

void DrawGameSling(FrmMain& w) {
  Canvas view = View(w);
  // Has to come before any sling drawing on either path, because drawing into these columns is
  // left out until then.
  UncoverViewColumns(w);
  // Only tiles that cover their columns wholly leave nothing of the frame
  // below them to show through.
  if (!SlingCoversItsColumns(w)) {
    SlingOnto(view);
    return;
  }
  // The sling's columns are composed again only when they change (left of
  // them only the label's leader and text are drawn, the same pixels every
  // time).
  const Surface& alpha = w.picAlpha.pic;
  SlingCache& cache = SlingCacheOf(w);
  bool rebuilt = false;
  // The key must hold whatever the sling's look depends on: the sheet, the bag and the cursor. A
  // new input to SlingOnto needs a field here too, or the old columns stay on show.
  if (cache.alpha != alpha.Data() || !SameBag(cache.bag, w.GameBag) ||
      cache.cursorX != w.SlingCursorX || cache.cursorY != w.SlingCursorY) {
    rebuilt = true;
    cache.alpha = alpha.Data();
    cache.bag = w.GameBag;
    cache.cursorX = w.SlingCursorX;
    cache.cursorY = w.SlingCursorY;
    if (cache.scratch.pic.Width() != kViewWidth || cache.scratch.pic.Height() != kViewHeight)
      cache.scratch.pic.Resize(kViewWidth, kViewHeight);
    // The scratch canvas has the full view size so that SlingOnto can use its usual view
    // coordinates; only the sling's columns are then cut out and kept.
    Canvas scratch{w, cache.scratch, kViewHeight};
    SlingOnto(scratch);
    cache.columns.Resize(kSlingW, kViewHeight);
    Blt(cache.columns, 0, 0, kSlingW, kViewHeight, cache.scratch.pic, kSlingX, 0, Rop::Copy);
  }
  int entry = 0;
  // Drawn before the columns are copied, so whatever reaches into the sling is covered by the
  // cached copy, which already holds the label in its proper order among the birds.
  if (SlingLabelDue(w, entry)) SlingLabel(view, w.GameBag[entry]);
  // Unchanged since the last frame, only the rows drawn over since then
  // need the sling again.
  int top = 0, bottom = kViewHeight;
  // After a rebuild the whole height is copied without asking what is still good, since the kept
  // columns show the old sling. Otherwise rows 100 to 139 drawn over, say, give top 100 and bottom
  // 140, and 40 rows are copied.
  if (!rebuilt && KeptSlingColumns(w, top, bottom)) {
    if (bottom > top) view.Copy(kSlingX, top, kSlingW, bottom - top, cache.columns, 0, top);
  } else {
    view.Copy(kSlingX, 0, kSlingW, kViewHeight, cache.columns, 0, 0);
  }
  KeepSlingColumns(w);
}

Pixel GaugeColourFor(Integer flockScale, Pixel previous) {
  // The length moves in steps of 4: scale 12 gives 48 and red, 13 gives 52 and yellow, 22 gives 88
  // and green. Only a negative scale keeps the previous colour.
  const int length = 4 * flockScale;
  if (length >= 0 && length <= 48) return Rgb(255, 0, 0);
  if (length >= 49 && length <= 87) return Rgb(255, 255, 0);
  if (length > 87) return Rgb(0, 255, 0);
  return previous;
}

void DrawRangeGauge(FrmMain& w, Pixel& gaugeColour) {
  Canvas s = View(w);
  s.LineTo(346, 357, 508, 357, kBlack);
  s.LineTo(347, 346, 347, 356, kBlack);
  s.LineTo(507, 346, 507, 357, kBlack);
  s.LineTo(434, 347, 434, 357, kBlack);
  s.LineTo(346, 356, 507, 356, kWhite);
  s.LineTo(346, 346, 346, 356, kWhite);
  s.LineTo(506, 346, 506, 356, kWhite);
  s.LineTo(434, 346, 434, 356, kWhite);
  const int length = 4 * w.FlockScale;
  gaugeColour = GaugeColourFor(w.FlockScale, gaugeColour);
  s.LineTo(347, 350, 346 + length, 350, gaugeColour);
  s.LineTo(347, 351, 346 + length, 351, gaugeColour);
  s.LineTo(347, 352, 346 + length, 352, kBlack);
}

void DrawRefusedReload(FrmMain& w) {
  if (Timer() < w.ReloadRefusedUntil) {
    Canvas view = View(w);
    view.Text("Retrieve downed ducks", 178, 100);
    view.Text("before Reloading", 210, 120);
  }
}

// ---- present, yield, scroll ---------------------------------------------

void PresentFrame(FrmMain& w) {
  FlushViewDrawing(w);
}

void YieldFrame(FrmMain& w) {
  DoEvents(w);
  Sleep(1);
}

void ScrollView(FrmMain& w, BobState* bob) {
  w.ViewX = w.RecoilX + (w.ScrollSpeedX + w.ViewX);
  w.ViewY = w.ScrollSpeedY + w.ViewY + w.RecoilY;
  if (bob) {
    // The drift turns round once it passes 1 or -1; at pace 1 a swing from one side to the other
    // takes about 100 frames. The pace is taken in only at a turn, and with drift and step both
    // zero nothing rocks until a step is set.
    if (bob->BobDrift > 1) bob->BobDriftStep = -0.02 * w.FramePace;
    if (bob->BobDrift < -1) bob->BobDriftStep = 0.02 * w.FramePace;
    bob->BobDrift += bob->BobDriftStep;
    w.ViewY = static_cast<Single>(w.ViewY + bob->BobDrift);
  }
  // The clamp comes after scroll, recoil and rocking, so none of them can carry the view off the
  // landscape; CheckHuntInvariants tests these same limits.
  if (w.ViewX < 0) w.ViewX = 0;
  if (w.ViewX > view::kMaxX) w.ViewX = view::kMaxX;
  if (w.ViewY < 0) w.ViewY = 0;
  if (w.ViewY > view::kMaxY) {
    w.ViewY = view::kMaxY;
    // At the lower limit the boat is sent back up, at five times the usual step for pace 1, until
    // the drift passes -1 and the normal turn takes over.
    if (bob) bob->BobDriftStep = -0.1;
  }
}

}  // namespace rw
