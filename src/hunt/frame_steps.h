// SPDX-License-Identifier: GPL-3.0-or-later
// The steps every hunting frame loop shares: pacing, the view copy, the
// downed birds, rain and snow, feathers, splashes, the gun with its shot,
// retriever, reload banner, shells and recoil, the game sling, the range
// gauge, the refused-reload message, the present, the yield and the scroll.
//
// A frame loop calls them in its own order; each step reads and writes the
// shared state of the window and draws in view pixels.
//
// Every frame is composed straight into the view: the top 640 x 360 pixels
// of picPlay. Nothing reaches the screen before the yield, so the player
// still never sees a half-drawn frame, and the frame costs one copy less.
// Draw into the view only through View(w) (view_canvas.h) and ViewBltMasked:
// they keep to the 360 rows of the view and never touch the control panel
// below.
#pragma once

#include "engine/surface.h"
#include "state/frm_main.h"
#include "tables/view.h"

namespace rw {

// ---- the view -----------------------------------------------------------

constexpr int kViewWidth = view::kWidth;
constexpr int kViewHeight = view::kHeight;

// The surface the view rows live on (picPlay's picture).
Surface& ViewSurface(FrmMain& w);
// A masked sprite onto the view, cut at its bottom (View(w).Masked).
void ViewBltMasked(FrmMain& w, int x, int y, int width, int height, const Surface& sheet, int mx,
                   int my, int sx, int sy);

// From here until FlushViewDrawing (or PresentFrame) the drawing onto the
// view is kept back and then done band by band of rows, while each band is
// still in the processor's cache: the same pixels, at less cost.
void BeginViewDrawing(FrmMain& w);
void FlushViewDrawing(FrmMain& w);

// The game sling covers the view from this column to its right edge.
constexpr int kSlingColumn = 484;
// Whether the sling's tiles cover those columns wholly. While a frame is
// kept back with the sling shown, what would be drawn there before the
// sling is left out; the sling ends that with UncoverViewColumns.
bool SlingCoversItsColumns(const FrmMain& w);
void UncoverViewColumns(FrmMain& w);

// Whether the view's sling columns still hold the sling as it was last
// copied there; then dirtyTop .. dirtyBottom - 1 are the rows drawn over
// since (none when equal). Keep marks them just copied; Forget (at the start
// of a frame loop, the surface may have been loaded anew) gives them up.
bool KeptSlingColumns(FrmMain& w, int& dirtyTop, int& dirtyBottom);
void KeepSlingColumns(FrmMain& w);
void ForgetSlingColumns(FrmMain& w);

// ---- pacing -------------------------------------------------------------

// FramePace is the time the last 60 frames took; every per-frame motion is
// multiplied by it where it is set.
struct FramePacer {
  double PaceFrames = 0;
  Single PaceStart = 0;
};
// FramePace = 1.0 and the count starts at firstCount (29 in the field,
// pothole and big-water loop, so its first measurement comes sooner).
void StartPace(FrmMain& w, FramePacer& pacer, double firstCount);
void PaceStep(FrmMain& w, FramePacer& pacer);

// ---- background ---------------------------------------------------------

// The 640 x 360 view of the landscape at (ViewX, ViewY).
void CopyViewToWork(FrmMain& w);

// ---- birds on the ground ------------------------------------------------

// A bird lying down (state 5), at natural size, with the "Retrieve" label
// when the lowered gun's pointer is on it.
void DrawDownedBird(FrmMain& w, int slot);
// The pointer label naming a downed bird.
void DrawRetrieveLabel(FrmMain& w, int slot);
// Whether the aim point lies strictly inside the 40 x 40 box of a bird.
bool AimInsideBird(const FrmMain& w, const DuckRecord& d);

// ---- particles ----------------------------------------------------------

void DrawWeather(FrmMain& w);
void DrawFeathers(FrmMain& w);
void DrawSplash(FrmMain& w);
// A hit bird: a fresh puff of 11 feathers at the bird.
void StartFeatherPuff(FrmMain& w, const DuckRecord& d);
// A bird landing on water: a 51-particle splash.
void StartLandingSplash(FrmMain& w, const DuckRecord& d);
// The retriever jumping into the water: a 101-particle splash.
void StartDogSplash(FrmMain& w);

// ---- the gun ------------------------------------------------------------

// The shot frame: the gun without recoil, the shell ejection of the pump
// and the automatic, and the pending shot cleared. The loop then tests its
// birds with its own hit test.
void BeginShot(FrmMain& w);
// Gun lowered: retrieval (banner, completion after 10 s), the retriever
// coming up, the gun sinking. birdsGone counts a retrieved bird for the
// flock (null where the loop keeps no such count).
void LoweredGunStep(FrmMain& w, Integer* birdsGone);
// Gun raised: the retriever going down, the gun with its recoil.
void RaisedGunStep(FrmMain& w);
// The whole gun step: the shot frame when a shot is pending (then
// resolveShot tests the birds), else the lowered or the raised gun.
void GunStep(FrmMain& w, void (*resolveShot)(FrmMain& w), Integer* birdsGone);
// Brings bird slot into the bag if it lies down; false when it does not.
bool BringInBird(FrmMain& w, int slot, Integer* birdsGone);

void ReloadBannerStep(FrmMain& w);
void ShellEjectionStep(FrmMain& w);
void RecoilDecayStep(FrmMain& w);

// ---- overlays -----------------------------------------------------------

void DrawGameSling(FrmMain& w);
// The range gauge under the view; gaugeColour keeps its colour between
// frames (a bar of no known length keeps the last one).
void DrawRangeGauge(FrmMain& w, Pixel& gaugeColour);
// The colour the gauge takes for a flock scale (unchanged outside its range).
Pixel GaugeColourFor(Integer flockScale, Pixel previous);
void DrawRefusedReload(FrmMain& w);

// ---- present, yield, scroll ---------------------------------------------

// The end of composing a frame: whatever drawing was kept back is done.
// The frame stands in the view rows of picPlay, so nothing is copied.
void PresentFrame(FrmMain& w);
// Pending events (mouse, keys, label clicks) and the one-millisecond sleep.
void YieldFrame(FrmMain& w);

// The big-water boat rocking; absent elsewhere.
struct BobState {
  double BobDrift = 0;
  double BobDriftStep = 0;
};
// Scroll speeds and recoil onto the view, the rocking (when bob is given),
// then the clamp to the landscape.
void ScrollView(FrmMain& w, BobState* bob);

// ---- the game's file names ----------------------------------------------

// Plays audio\<name>.wav of the game folder without waiting (a menu
// screen's sounds go by their file: PlayCueFile).
void PlayCueNamed(const std::string& name);

}  // namespace rw
