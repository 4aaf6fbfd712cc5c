// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/frm_main.h"

#include "audio/audio.h"
#include "decoys/decoys.h"
#include "frontend/frontend.h"
#include "season/season.h"
#include "shell/alpha.h"
#include "shell/shell.h"
#include "shooting/shooting.h"

namespace rw {
namespace {

void Place(Control& c, int left, int top, int width, int height) {
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
}

// Gives the control's box and its pixel surface the same size, at the top-left corner of the
// window. The last two arguments are easy to swap: first whether it is shown, then whether it is
// sized to its picture.
void MakeSurface(Control& c, const char* name, int width, int height, bool visible,
                 bool sizedToPicture) {
  c.name = name;
  c.kind = ControlKind::Picture;
  Place(c, 0, 0, width, height);
  c.visible = visible;
  c.sizedToPicture = sizedToPicture;
  c.backColor = kBlack;
  c.pic.Resize(width, height);
}

// Sets only identity, container, place and caption. Visibility, colours, font and handlers keep
// the defaults of Control, so callers change them after this call. An index of -1 marks a label
// that is not part of an array.
void MakeLabel(Control& c, const char* name, int index, Control* container, int left, int top,
               int width, int height, const char* caption) {
  c.name = name;
  c.index = index;
  c.kind = ControlKind::Label;
  c.container = container;
  Place(c, left, top, width, height);
  c.caption = caption;
}

}  // namespace

// Builds each control with its starting state and handlers, then adds them to the window in
// drawing-surface-first order. The handlers capture this, so the object must stay at one address
// for as long as they can run; RunGame holds it through a unique_ptr and does not move it.
FrmMain::FrmMain() {
  // All eight surfaces start hidden, so nothing of them shows until other code makes one visible.
  MakeSurface(picMain, "picMain", 640, 480, false, true);
  MakeSurface(picPlay, "picPlay", 640, 480, false, false);
  picPlay.cursor = CursorShape::Hunting;
  MakeSurface(picWork, "picWork", 640, 360, false, false);
  MakeSurface(picLandscape, "picLandscape", 640, 752, false, true);
  picLandscape.keepOriginal = true;
  MakeSurface(picSpritesMain, "picSpritesMain", 600, 600, false, true);
  MakeSurface(picSpritesDuck, "picSpritesDuck", 1680, 160, false, true);
  // The scaled sheet keeps its size; the stretch fills its top-left corner.
  MakeSurface(picSpritesDuckStretch, "picSpritesDuckStretch", 1680, 160, false, false);
  MakeSurface(picAlpha, "picAlpha", 520, 404, false, false);
  // Comes after MakeSurface because it replaces the pixels made there. Whether or not the picture
  // decodes, the surface ends at 520 x 404, matching the control's size.
  LoadBuiltInAlpha(picAlpha.pic);

  // The hunting panel: green design-time labels that start-up makes into
  // invisible click areas.
  static const int kHunt[10][4] = {{10, 374, 109, 49},  {8, 424, 113, 45},   {236, 378, 105, 91},
                                   {126, 378, 103, 91}, {512, 374, 115, 47}, {512, 422, 113, 47},
                                   {388, 382, 113, 19}, {388, 401, 113, 19}, {388, 420, 113, 19},
                                   {388, 439, 113, 19}};
  static const char* kHuntCaptions[10] = {"Map",        "Truck", "Reload", "Decoys", "Retrieve",
                                          "Game Sling", "Calls", "Calls",  "Calls",  "Calls"};
  // Each row of kHunt is left, top, width, height, and shares its index with kHuntCaptions. Rows 6
  // to 9 are all captioned "Calls" and lie 19 pixels apart (382, 401, 420, 439), so only the index
  // tells them from each other. Reordering one table means reordering the other and whatever the
  // handler does by index.
  for (int i = 0; i < 10; ++i) {
    Control& c = lblHuntingScreen[i];
    MakeLabel(c, "lblHuntingScreen", i, &picPlay, kHunt[i][0], kHunt[i][1], kHunt[i][2],
              kHunt[i][3], kHuntCaptions[i]);
    c.backColor = Rgb(0, 255, 0);
    c.cursor = CursorShape::Hand;
    // The index is captured by value, since the loop variable is gone by the time a press arrives.
    c.onMouseDown = [this, i](int button, int shift, float x, float y) {
      lblHuntingScreen_MouseDown(*this, i, button, shift, x, y);
    };
  }
  MakeLabel(lblRounds, "lblRounds", -1, &picPlay, 258, 430, 11, 16, "0");
  lblRounds.foreColor = kWhite;
  lblRounds.alignment = kAlignCenter;
  lblRounds.fontSize = 9.75;
  lblRounds.backStyle = kTransparent;

  static const int kHot[6][4] = {{20, 166, 63, 41}, {432, 168, 198, 39}, {544, 34, 88, 115},
                                 {76, 120, 38, 35}, {42, 388, 69, 42},   {438, 82, 72, 70}};
  static const char* kHotTags[6] = {"Exit", "Play", "Weapons", "Options", "Locations", "Locations"};
  static const char* kHotTips[6] = {"Exit the Game",     "Go Hunting",
                                    "Change Weapons",    "Change Game Options",
                                    "Choose a Location", "Choose a Location"};
  // The three hotspot tables run in parallel by index. Entries 4 and 5 are two separate areas with
  // the same "Locations" tag and tooltip. The caption is empty, so what a hotspot means is carried
  // by its tag and index.
  for (int i = 0; i < 6; ++i) {
    Control& c = lblMainScreen[i];
    MakeLabel(c, "lblMainScreen", i, &picMain, kHot[i][0], kHot[i][1], kHot[i][2], kHot[i][3], "");
    c.tag = kHotTags[i];
    c.tooltip = kHotTips[i];
    c.cursor = CursorShape::Hand;
    // No screen is laid out until start-up's first layout shows them: a
    // press or a resting pointer during the splash finds only the logo.
    c.visible = false;
    c.onMouseDown = [this, i](int button, int shift, float x, float y) {
      // A press on a hotspot of the screen being replaced is dropped.
      if (revealing) return;
      lblMainScreen_MouseDown(*this, i, button, shift, x, y);
    };
  }
  static const char* kInfo[3] = {"Gun", "Player", "Location"};
  static const int kInfoTop[3] = {394, 423, 454};
  // Index 0 is the gun, 1 the player and 2 the location; the captions are only starting text.
  for (int i = 0; i < 3; ++i) {
    MakeLabel(lblInfo[i], "lblInfo", i, &picMain, 74, kInfoTop[i], 191, 13, kInfo[i]);
    lblInfo[i].backStyle = kTransparent;
    lblInfo[i].fontBold = false;
  }
  MakeLabel(lblCal, "lblCal", -1, &picMain, 100, 228, 18, 18, "");
  lblCal.backColor = kBlack;
  MakeLabel(lblAttraction, "lblAttraction", -1, &picMain, 378, 442, 98, 17, "");
  MakeLabel(lblDecoys, "lblDecoys", -1, &picMain, 202, 438, 19, 16, "48");
  lblDecoys.foreColor = kWhite;
  lblDecoys.backStyle = kTransparent;
  lblDecoys.fontSize = 9.75;
  lblDecoys.visible = false;

  txtPlayerName.name = "txtPlayerName";
  txtPlayerName.kind = ControlKind::TextBox;
  txtPlayerName.container = &picMain;
  Place(txtPlayerName, 114, 88, 395, 23);
  txtPlayerName.visible = false;
  txtPlayerName.fontBold = true;

  chkFullScreen.name = "chkFullScreen";
  chkFullScreen.kind = ControlKind::CheckBox;
  chkFullScreen.container = &picMain;
  Place(chkFullScreen, 150, 114, 34, 34);
  chkFullScreen.tooltip = "Toggle Full Screen Mode";
  chkFullScreen.visible = false;
  // The handler takes the new mode from chkFullScreen.value, not from the arguments, so the box
  // must already hold its new state when the release is reported.
  chkFullScreen.onMouseUp = [this](int button, int shift, float x, float y) {
    chkFullScreen_MouseUp(*this, button, shift, x, y);
  };

  chkInvertY.name = "chkInvertY";
  chkInvertY.kind = ControlKind::CheckBox;
  chkInvertY.container = &picMain;
  Place(chkInvertY, 150, 160, 34, 34);
  chkInvertY.tooltip = "Invert Y-Axis of Mouse";
  chkInvertY.visible = false;
  chkInvertY.onClick = [this] { chkInvertY_Click(*this); };
  setupScreenLabels = [this] { SetupScreenLabels(*this); };
  // The cancel result stays in this local and is dropped: whoever calls queryUnload gets no answer
  // back through it.
  queryUnload = [this] {
    int cancel = 0;
    Form_QueryUnload(*this, cancel, 0);
  };

  hscGunSens.name = "hscGunSens";
  hscGunSens.kind = ControlKind::ScrollBar;
  hscGunSens.container = &picMain;
  Place(hscGunSens, 250, 262, 41, 17);
  hscGunSens.minValue = 1;
  hscGunSens.maxValue = 120;
  hscGunSens.value = 5;
  hscGunSens.largeChange = 10;
  hscGunSens.visible = false;
  // Attached after the range and starting value are set, so the handler cannot run on a
  // half-prepared bar. The starting value 5 lies within 1 to 120.
  hscGunSens.onChange = [this] { hscGunSens_Change(*this); };

  MakeLabel(lblGunSens, "lblGunSens", -1, &picMain, 148, 210, 37, 24, "130");
  lblGunSens.border = true;
  lblGunSens.alignment = kAlignCenter;
  lblGunSens.fontSize = 12;
  lblGunSens.visible = false;

  txtStats.name = "txtStats";
  txtStats.kind = ControlKind::TextBox;
  txtStats.container = &picMain;
  Place(txtStats, 8, 0, 37, 21);
  txtStats.multiLine = true;
  txtStats.scrollBar = true;
  txtStats.visible = false;
  txtStats.fontBold = false;

  tmrAmbient.name = "tmrAmbient";
  tmrAmbient.kind = ControlKind::Timer;
  tmrAmbient.interval = 5000;
  // Built stopped: the interval and handler are in place, but the timer has to be enabled
  // elsewhere before it runs.
  tmrAmbient.enabled = false;
  tmrAmbient.visible = false;
  tmrAmbient.onTimer = [this] { tmrAmbient_Timer(*this); };

  // Of the surfaces, only picMain and picPlay get mouse handlers here; the others hold pictures to
  // draw from or work on.
  picMain.onMouseDown = [this](int b, int s, float x, float y) {
    picMain_MouseDown(*this, b, s, x, y);
  };
  picMain.onMouseMove = [this](int b, int s, float x, float y) {
    picMain_MouseMove(*this, b, s, x, y);
  };
  picPlay.onMouseDown = [this](int b, int s, float x, float y) {
    picPlay_MouseDown(*this, b, s, x, y);
  };
  picPlay.onMouseMove = [this](int b, int s, float x, float y) {
    picPlay_MouseMove(*this, b, s, x, y);
  };

  // Keys are handled by the window and not by a surface, so the same two handlers serve whichever
  // screen is showing. The key press passes its character by reference, which lets a handler
  // change it in place.
  window.onKeyDown = [this](int key, int shift) { Form_KeyDown(*this, key, shift); };
  window.onKeyPress = [this](int& ch) { Form_KeyPress(*this, ch); };

  // Window order: the surfaces, then the controls on them.
  for (Control* c : {&picMain, &picPlay, &picWork, &picLandscape, &picSpritesMain, &picSpritesDuck,
                     &picSpritesDuckStretch, &picAlpha})
    window.Add(*c);
  // VisibleHotspots walks the window's list of controls, so a clickable control that is never
  // added cannot be reached by the gamepad's D-pad. Arrays are added in index order.
  for (Control& c : lblHuntingScreen) window.Add(c);
  window.Add(lblRounds);
  for (Control& c : lblMainScreen) window.Add(c);
  for (Control& c : lblInfo) window.Add(c);
  for (Control* c : {&lblCal, &lblAttraction, &lblDecoys, &txtPlayerName, &chkFullScreen,
                     &chkInvertY, &hscGunSens, &lblGunSens, &txtStats, &tmrAmbient})
    window.Add(*c);

  // The frame has the same 640 x 480 size as picMain and picPlay, and as the full-screen mode.
  frame.Resize(640, 480);
  // Message texts are joined from these strings, as in chkFullScreen_MouseUp, so they must be set
  // before any handler runs.
  vbCr = "\r";
  vbLf = "\n";
  vbCrLf = "\r\n";
}

}  // namespace rw
