// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/window.h"

#include <gtest/gtest.h>

#include "engine/text_render.h"
#include "param_name.h"
#include "window_fixture.h"

namespace rw::test {
namespace {

using Names = std::vector<std::string>;

// ---- hit testing ---------------------------------------------------------------

struct HitCase {
  // Printed when a check fails, and also the source of the test's name.
  const char* what;
  int x, y;
  int disable;  // index of a hunting label to disable, -1 none
  int hide;     // index of a hunting label to hide, -1 none
  // The name as the fixture logs it, with the index in parentheses for the labels.
  const char* expected;
};

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

// Each case starts from a new fixture, changes at most one label and presses once. Exactly one
// event must be logged, so a press that reached both a label and the picture beneath it would
// fail.
TEST_P(HitTestTable, MouseDownReachesTheRightControl) {
  const HitCase& c = GetParam();
  WindowFixture f;
  if (c.disable >= 0) f.lblHuntingScreen[c.disable].enabled = false;
  if (c.hide >= 0) f.lblHuntingScreen[c.hide].visible = false;
  f.Down(c.x, c.y);
  ASSERT_EQ(f.log.size(), 1u) << c.what;
  EXPECT_EQ(f.log[0].who, c.expected) << c.what;
  EXPECT_EQ(f.log[0].what, "down");
}

// The edges follow from the fixture's rectangles: label 9 starts at 388 and is 113 wide, so 500 is
// its last column and 501 already belongs to picPlay. A disabled or hidden label does not swallow
// the press; it goes to the picture below.
INSTANTIATE_TEST_SUITE_P(
    HuntingScreen, HitTestTable,
    ::testing::Values(HitCase{"view", 300, 100, -1, -1, "picPlay"},
                      HitCase{"map label below row 360", 50, 390, -1, -1, "lblHuntingScreen(0)"},
                      HitCase{"truck label, first pixel", 8, 424, -1, -1, "lblHuntingScreen(1)"},
                      HitCase{"panel between labels", 240, 370, -1, -1, "picPlay"},
                      HitCase{"call 4, last row", 500, 457, -1, -1, "lblHuntingScreen(9)"},
                      HitCase{"just past call 4", 501, 457, -1, -1, "picPlay"},
                      HitCase{"disabled decoys label falls through", 150, 400, 3, -1, "picPlay"},
                      HitCase{"disabled call label falls through", 400, 385, 6, -1, "picPlay"},
                      HitCase{"hidden reload label falls through", 250, 400, -1, 2, "picPlay"}),
    [](const auto& info) { return ParamName(info.param.what); });

TEST(WindowHitTest, LabelCoordinatesAreRelativeToTheLabel) {
  WindowFixture f;
  f.Down(50, 390, kButtonRight);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0].button, kButtonRight);  // labels take any button
  // 50 - 10 and 390 - 374, from the left and top of label 0.
  EXPECT_FLOAT_EQ(f.log[0].x, 40);
  EXPECT_FLOAT_EQ(f.log[0].y, 16);
}

TEST(WindowHitTest, ControlsOfAHiddenSurfaceTakeNothing) {
  WindowFixture f;  // picMain hidden, picPlay shown
  // Moves the hotspot under the pointer, to columns 432 to 629 and rows 168 to 206, so that only
  // the hidden picture can keep the press from it.
  f.lblMainScreen[1].left = 432;
  f.lblMainScreen[1].top = 168;
  f.lblMainScreen[1].width = 198;
  f.lblMainScreen[1].height = 39;
  f.Down(500, 180);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0].who, "picPlay");
  f.ShowMenu();
  // Completes the first press; whatever it logs is dropped before the second.
  f.Up(500, 180);
  f.log.clear();
  f.Down(500, 180);
  ASSERT_EQ(f.log.size(), 1u);
  EXPECT_EQ(f.log[0].who, "lblMainScreen(1)");
}

TEST(WindowHitTest, AParkedHotspotOutsideItsSurfaceCannotBeClicked) {
  WindowFixture f;
  f.ShowMenu();  // every lblMainScreen sits parked at -10, -10, 1 x 1
  // This click lies outside the pictures and reaches nothing. The next one is on picMain but on
  // none of its labels, hence a single down and up in the log.
  f.Click(-10, -10);
  f.Click(0, 0);
  EXPECT_EQ(f.Seen(), (Names{"picMain down", "picMain up"}));
}

TEST(WindowHitTest, ChildrenLieAboveTheirSurfaceWhateverTheWindowOrder) {
  // The surface added after its label still lies beneath it.
  Window w;
  Control label, surface;
  label.kind = ControlKind::Label;
  label.container = &surface;
  label.left = 10;
  label.top = 10;
  label.width = 20;
  label.height = 20;
  surface.kind = ControlKind::Picture;
  surface.width = 640;
  surface.height = 480;
  w.Add(label);
  w.Add(surface);
  EXPECT_EQ(w.HitTest(15, 15), &label);
  EXPECT_EQ(w.HitTest(40, 40), &surface);
  // Past the 640 columns of the surface there is no control, and the answer is null.
  EXPECT_EQ(w.HitTest(700, 40), nullptr);
}

TEST(WindowHitTest, WindowedControlsLieAboveLabels) {
  WindowFixture f;
  f.ShowMenu();
  // A label added after the check box, over it.
  f.lblGunSens.left = 150;
  f.lblGunSens.top = 160;
  // The check box covers columns 150 to 183 and the moved label 150 to 186, so 160 lies in both
  // and 185 in the label alone.
  EXPECT_EQ(f.window.HitTest(160, 170), &f.chkInvertY);
  EXPECT_EQ(f.window.HitTest(185, 170), &f.lblGunSens);  // right of the box, inside the label
}

TEST(WindowHitTest, CursorFollowsEachControlsShape) {
  WindowFixture f;
  EXPECT_EQ(f.window.CursorAt(300, 100), CursorShape::Hunting);
  EXPECT_EQ(f.window.CursorAt(50, 390), CursorShape::Hand);
  EXPECT_EQ(f.window.CursorAt(700, 100), CursorShape::Arrow);
  f.lblHuntingScreen[0].enabled = false;
  // A disabled label is passed over for the cursor as it is for presses, so the picture's shape
  // shows.
  EXPECT_EQ(f.window.CursorAt(50, 390), CursorShape::Hunting);
}

// ---- capture -------------------------------------------------------------------

TEST(WindowCapture, TheControlPressedGetsMovesAndUpUntilAllButtonsAreUp) {
  WindowFixture f;
  f.Down(50, 390);                 // on the map label
  f.Move(300, 100, kButtonLeft);   // over the view, still held
  f.Down(300, 100, kButtonRight);  // a second button joins
  f.Up(300, 100, kButtonLeft);     // one still held: still captured
  f.Move(310, 100, kButtonRight);
  f.Up(310, 100, kButtonRight);  // all up: released
  f.Move(320, 100);
  // Six events go to the label although all but the first happen over the view. Only the move
  // after the last release is placed by position.
  EXPECT_EQ(f.Seen(),
            (Names{"lblHuntingScreen(0) down", "lblHuntingScreen(0) move",
                   "lblHuntingScreen(0) down", "lblHuntingScreen(0) up", "lblHuntingScreen(0) move",
                   "lblHuntingScreen(0) up", "picPlay move"}));
  // Coordinates stay relative to the captured label, outside it too.
  EXPECT_FLOAT_EQ(f.log[1].x, 290);
  // 100 - 374: the pointer is above the label, so y is negative.
  EXPECT_FLOAT_EQ(f.log[1].y, -274);
}

TEST(WindowCapture, AModalLoopInsideAMouseDownSeesTheButtonComeUp) {
  // A hotspot's command runs a whole frame loop from its mouse-down: the
  // events processed inside it must reach the surface, not the label.
  WindowFixture f;
  // Replaces the fixture's handler, so it has to log the press itself.
  f.lblHuntingScreen[0].onMouseDown = [&f](int, int, float, float) {
    f.log.push_back({"lblHuntingScreen(0)", "down", 1, 0, 0, 0});
    // The window must have set the capture before it called this handler, or the release would not
    // go to the label by way of it. The release ends the capture while the outer press is still
    // being handled.
    f.Up(50, 390);
    f.Move(300, 100);
    f.Down(300, 100, kButtonRight);
    f.Up(300, 100, kButtonRight);
  };
  f.Down(50, 390);
  // Must reach picPlay: once the handler returns, the window may not take up the capture again
  // that the nested release ended.
  f.Move(320, 120);
  EXPECT_EQ(f.Seen(), (Names{"lblHuntingScreen(0) down", "lblHuntingScreen(0) up", "picPlay move",
                             "picPlay down", "picPlay up", "picPlay move"}));
}

TEST(WindowCapture, AControlHiddenWhileHeldLosesTheCapture) {
  WindowFixture f;
  f.Down(50, 390);
  // Only a field changes and the window is not told, so it has to look at the captured control
  // when the next event comes.
  f.lblHuntingScreen[0].visible = false;
  f.Move(300, 100, kButtonLeft);
  f.Up(300, 100);
  EXPECT_EQ(f.Seen(), (Names{"lblHuntingScreen(0) down", "picPlay move", "picPlay up"}));
}

TEST(WindowCapture, AReleaseTakenByAMessageBoxEndsTheCapture) {
  // The hotspot's command shows a message box; its own loop takes the
  // button's release. The next move (no button held) or the next press
  // belongs to whatever lies under the pointer.
  {
    WindowFixture f;
    f.Down(50, 390);
    // No button is held according to the event, so the window can tell that the release was
    // missed.
    f.Move(300, 100, 0);
    f.Down(300, 100);
    EXPECT_EQ(f.Seen(), (Names{"lblHuntingScreen(0) down", "picPlay move", "picPlay down"}));
  }
  {
    WindowFixture f;
    f.Down(50, 390);
    // The left button cannot go down twice without coming up between, so this press ends the old
    // capture. A press of the other button, as in the first capture test, keeps it.
    f.Down(300, 100);
    f.Up(300, 100);
    EXPECT_EQ(f.Seen(), (Names{"lblHuntingScreen(0) down", "picPlay down", "picPlay up"}));
  }
}

// ---- check boxes -----------------------------------------------------------------

TEST(WindowCheckBox, ALeftClickTogglesThenClickThenMouseUpSeeTheNewValue) {
  WindowFixture f;
  f.ShowMenu();
  f.Click(160, 170);
  EXPECT_EQ(f.Seen(), (Names{"chkInvertY down", "chkInvertY click", "chkInvertY up"}));
  EXPECT_EQ(f.chkInvertY.value, 1);
  // The values logged show the order: still 0 at the press, then 1 in both click and up, so the
  // toggle comes with the release and before either handler.
  EXPECT_EQ(f.log[0].value, 0);
  EXPECT_EQ(f.log[1].value, 1);
  EXPECT_EQ(f.log[2].value, 1);
  f.Click(160, 170);
  EXPECT_EQ(f.chkInvertY.value, 0);
}

TEST(WindowCheckBox, RightClicksAndReleasesOutsideDoNotToggle) {
  WindowFixture f;
  f.ShowMenu();
  f.Click(160, 170, kButtonRight);
  f.Down(160, 170);
  f.Move(400, 400, kButtonLeft);
  // The box still has the capture, but the release counts as a click only inside its rectangle.
  f.Up(400, 400);  // dragged off before letting go
  EXPECT_EQ(f.chkInvertY.value, 0);
  for (const Event& e : f.log) EXPECT_NE(e.what, "click");
}

TEST(WindowCheckBox, SetValueRunsClickOnlyOnAChange) {
  WindowFixture f;
  // Three calls but two clicks: 0 to 1, no change, 1 to 0. Setting the value from code runs the
  // same handler as the mouse does.
  SetValue(f.chkInvertY, 1);
  SetValue(f.chkInvertY, 1);
  SetValue(f.chkInvertY, 0);
  EXPECT_EQ(f.Seen(), (Names{"chkInvertY click", "chkInvertY click"}));
}

// ---- the scroll bar ----------------------------------------------------------------

TEST(WindowScrollBar, ArrowsStepAndStopAtTheLimits) {
  WindowFixture f;
  f.ShowMenu();
  // Assigning the field runs no handler, unlike SetValue, so the changes counted below come from
  // the clicks alone.
  f.hscGunSens.value = 3;
  for (int i = 0; i < 4; ++i) f.Click(255, 270);  // left arrow
  EXPECT_EQ(f.hscGunSens.value, 1);
  int changes = 0;
  for (const Event& e : f.log) changes += e.what == "change";
  EXPECT_EQ(changes, 2);  // 3 -> 2 -> 1, then nothing more
  f.hscGunSens.value = 119;
  f.Click(285, 270);  // right arrow
  f.Click(285, 270);
  EXPECT_EQ(f.hscGunSens.value, 120);
}

TEST(WindowScrollBar, TrackClicksPageByLargeChange) {
  WindowFixture f;
  f.ShowMenu();
  f.hscGunSens.value = 60;
  // The bar is 41 wide and each arrow takes 17, which leaves a track of 7 pixels from 267 to 273.
  // The value 60 is about the middle of 1 to 120 and so sits near 270; 272 is to its right and 268
  // to its left.
  f.Click(272, 270);  // track, right of the value's place
  EXPECT_EQ(f.hscGunSens.value, 70);
  f.Click(268, 270);  // left of it
  EXPECT_EQ(f.hscGunSens.value, 60);
}

TEST(WindowScrollBar, AHeldArrowRepeatsUntilReleased) {
  WindowFixture f;
  f.ShowMenu();
  f.Down(285, 270);
  // The first step comes with the press itself, 5 to 6, without waiting for a timer.
  EXPECT_EQ(f.hscGunSens.value, 6);
  // Repeating starts 0.2 seconds after the press, so the run at 0.1 below changes nothing.
  EXPECT_DOUBLE_EQ(f.window.NextDeadline(f.now), f.now + 0.2);
  f.window.RunTimers(f.now + 0.1);
  EXPECT_EQ(f.hscGunSens.value, 6);
  // Runs at 0.2, 0.26, 0.32, 0.38 and 0.44 seconds after the press, with one step each: 6 + 5 =
  // 11.
  for (int i = 0; i < 5; ++i) f.window.RunTimers(f.now + 0.2 + 0.06 * i);
  EXPECT_EQ(f.hscGunSens.value, 11);
  f.Up(285, 270);
  // Long past any repeat, so a hold that outlived the release would show here.
  f.window.RunTimers(f.now + 2);
  EXPECT_EQ(f.hscGunSens.value, 11);
}

TEST(WindowScrollBar, DraggingTheThumbFollowsThePointerWithinTheRange) {
  WindowFixture f;
  f.ShowMenu();
  f.hscGunSens.width = 200;  // wide enough for a thumb: track 250+17 .. 450-17
  f.hscGunSens.value = 1;
  f.Down(275, 270);  // on the thumb at the left end
  // Far beyond the bar on the right and then on the left: the drag goes on outside the control,
  // and the value stops at the limits.
  f.Move(600, 270, kButtonLeft);
  EXPECT_EQ(f.hscGunSens.value, 120);
  f.Move(100, 270, kButtonLeft);
  EXPECT_EQ(f.hscGunSens.value, 1);
  f.Move(350, 270, kButtonLeft);
  // 350 is the middle of the track from 267 to 433, so the value is near the middle of its range.
  // Where the thumb was gripped and rounding may shift it by one.
  EXPECT_NEAR(f.hscGunSens.value, 60, 1);
  f.Up(350, 270);
  // No button is held any more, so the thumb must not follow.
  f.Move(400, 270);
  EXPECT_NEAR(f.hscGunSens.value, 60, 1);
}

TEST(WindowScrollBar, SetValueClampsAndRunsChangeOnlyOnAChange) {
  WindowFixture f;
  // 500 is cut to 120, a change from 5; 120 again changes nothing; -4 is raised to 1. That makes
  // two change events for three calls.
  SetValue(f.hscGunSens, 500);
  SetValue(f.hscGunSens, 120);
  SetValue(f.hscGunSens, -4);
  EXPECT_EQ(f.hscGunSens.value, 1);
  EXPECT_EQ(f.Seen(), (Names{"hscGunSens change", "hscGunSens change"}));
}

// ---- keys and text boxes ---------------------------------------------------------------

struct KeyFixture : WindowFixture {
  // Makes the name box ready for typing: its picture is shown and it has the focus. The handlers
  // record what the window previews before the box gets it.
  KeyFixture() {
    ShowMenu();
    window.keyPreview = true;
    window.SetFocus(&txtPlayerName);
    window.onKeyPress = [this](int& ch) {
      pressed.push_back(ch);
      // The code is passed by reference, and 0 drops the character. It is recorded first, so a
      // test sees the swallowed key as well.
      if (ch == '#') ch = 0;
    };
    window.onKeyDown = [this](int key, int) { downs.push_back(key); };
  }
  std::vector<int> pressed, downs;
};

TEST(WindowKeys, PreviewSeesEveryKeyFirstAndMaySwallowIt) {
  KeyFixture f;
  f.Type("J.#R");
  EXPECT_EQ(f.txtPlayerName.text, "J.R");
  EXPECT_EQ(f.pressed, (std::vector<int>{'J', '.', '#', 'R'}));
}

TEST(WindowKeys, EnterIsOneKeyPressWhetherOrNotTheBackendSendsItsCharacter) {
  KeyFixture f;
  // The key-down alone has to yield the key press 13, because no character event follows it.
  f.Key(kKeyEnter);
  // A backend that also sends the character right after the key.
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = kKeyEnter;
  InputEvent ch;
  ch.kind = InputEvent::Kind::Char;
  ch.ch = kKeyEnter;
  f.window.Dispatch(down, f.now);
  // Belongs to the Enter just sent and must not count again: two Enters give two key presses, not
  // three.
  f.window.Dispatch(ch, f.now);
  EXPECT_EQ(f.pressed, (std::vector<int>{13, 13}));
  EXPECT_EQ(f.downs, (std::vector<int>{13, 13}));
  EXPECT_EQ(f.txtPlayerName.text, "");
}

TEST(WindowKeys, TextBoxEditing) {
  KeyFixture f;
  f.Type("Gose");
  // From 4 back to 2, between the o and the s, so that the next letter makes Goose.
  f.Key(kKeyLeft);
  f.Key(kKeyLeft);
  f.Type("o");  // Goose
  f.Key(kKeyHome);
  f.Key(kKeyDelete);  // oose
  f.Type("M");        // Moose
  f.Key(kKeyEnd);
  f.Key(kKeyBackspace);
  f.Key(kKeyBackspace);  // Moo
  f.Key(kKeyRight);      // already at the end
  f.Type("n");
  EXPECT_EQ(f.txtPlayerName.text, "Moon");
  EXPECT_EQ(f.txtPlayerName.caret, 4);
  f.Key(kKeyHome);
  f.Key(kKeyBackspace);  // nothing before the caret
  EXPECT_EQ(f.txtPlayerName.text, "Moon");
}

TEST(WindowKeys, AHiddenBoxTakesNoCharactersButThePreviewStillSeesThem) {
  KeyFixture f;
  f.txtPlayerName.visible = false;
  // The box still has the focus, so its visibility has to be checked for each character; the
  // preview runs regardless.
  f.Type(",");
  EXPECT_EQ(f.txtPlayerName.text, "");
  EXPECT_EQ(f.pressed, (std::vector<int>{','}));
}

TEST(WindowKeys, ANewTextFromTheGamePutsTheCaretAtItsEnd) {
  KeyFixture f;
  f.Type("Ann");
  f.Key(kKeyHome);
  // The caret stands at 0 from the Home key. The window has to notice by itself that the text is a
  // different one, or typing would give sBob.
  f.txtPlayerName.text = "Bob";  // the game sets the text
  f.Type("s");
  EXPECT_EQ(f.txtPlayerName.text, "Bobs");
}

TEST(WindowKeys, ClickingABoxGivesItTheFocusAndPlacesTheCaret) {
  KeyFixture f;
  // Takes away the focus that the fixture gave, so that only the click can bring it back.
  f.window.SetFocus(nullptr);
  f.txtPlayerName.text = "Mallard";
  // The box begins at 114, so the caret goes to 0 and the A lands in front.
  f.Click(116, 95);  // left of the first character
  EXPECT_EQ(f.window.Focus(), &f.txtPlayerName);
  f.Type("A");
  EXPECT_EQ(f.txtPlayerName.text, "AMallard");
}

TEST(WindowKeys, TheHelpBoxOnlyScrolls) {
  KeyFixture f;
  f.txtStats.visible = true;
  f.txtStats.text = "Sample Help Text";
  // Having the focus does not make this box editable: neither characters nor Backspace may change
  // its text.
  f.window.SetFocus(&f.txtStats);
  f.Type("xyz");
  f.Key(kKeyBackspace);
  EXPECT_EQ(f.txtStats.text, "Sample Help Text");
}

// ---- the help text box ------------------------------------------------------------------

std::string ManyLines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "Line " + std::to_string(i) + "\r\n";
  return s;
}

TEST(WindowHelpBox, WheelAndItsScrollBarScrollWithinTheText) {
  WindowFixture f;
  f.ShowMenu();
  f.txtStats.visible = true;
  f.txtStats.text = ManyLines(40);  // 41 lines with the empty one after the last break
  Surface frame;
  f.window.Compose(frame, f.now);
  // The wheel acts on the control under the pointer, so the pointer has to be on the box first.
  f.Move(200, 250);
  f.Wheel(-1);
  // One click of the wheel moves three lines.
  EXPECT_EQ(f.txtStats.scrollLine, 3);
  f.Wheel(-100);
  const int last = f.txtStats.scrollLine;
  // How many lines fit depends on the font, so the end position is only bounded: it must stop
  // short of the 41 lines, however far the wheel turns.
  EXPECT_GT(last, 30);
  EXPECT_LT(last, 41);
  f.Wheel(2);
  EXPECT_EQ(f.txtStats.scrollLine, last - 6);
  // The bar sits inside the border on the right: up arrow at the top.
  f.Click(515, 220);
  // An arrow moves a single line, against three for the wheel.
  EXPECT_EQ(f.txtStats.scrollLine, last - 7);
  f.Click(515, 330);  // down arrow
  EXPECT_EQ(f.txtStats.scrollLine, last - 6);
  f.Click(515, 225 + 12);  // track above the thumb: a page up
  EXPECT_LT(f.txtStats.scrollLine, last - 6);
  // A new page starts at its top.
  f.txtStats.text = ManyLines(30);
  // Nothing announces the new text, so the window must have noticed it by the time the frame is
  // composed.
  f.window.Compose(frame, f.now);
  EXPECT_EQ(f.txtStats.scrollLine, 0);
}

TEST(WindowHelpBox, ShortTextDoesNotScroll) {
  WindowFixture f;
  f.ShowMenu();
  f.txtStats.visible = true;
  f.txtStats.text = "Sample Help Text";
  f.Move(200, 250);
  // The text fits the box, so neither the wheel nor the down arrow has anywhere to go.
  f.Wheel(-3);
  f.Click(515, 330);
  EXPECT_EQ(f.txtStats.scrollLine, 0);
}

// ---- timers ---------------------------------------------------------------------------

TEST(WindowTimers, FirstTickOneIntervalAfterEnablingThenEveryInterval) {
  WindowFixture f;
  f.window.RunTimers(100);
  f.tmrAmbient.enabled = true;
  f.window.RunTimers(101);  // noticed: due at 106
  // The 5 seconds count from 101, the first run that saw the timer enabled, and not from the
  // moment the field was set.
  EXPECT_DOUBLE_EQ(f.window.NextDeadline(101), 106);
  f.window.RunTimers(105.9);
  EXPECT_TRUE(f.log.empty());
  f.window.RunTimers(106);
  EXPECT_EQ(f.log.size(), 1u);
  f.window.RunTimers(111);
  EXPECT_EQ(f.log.size(), 2u);
  // Late by several intervals: one tick, the next a full interval on.
  f.window.RunTimers(130);
  EXPECT_EQ(f.log.size(), 3u);
  f.window.RunTimers(134.9);
  EXPECT_EQ(f.log.size(), 3u);
  // 130 + 5. The ticks missed between 111 and 130 are not made up, and the old rhythm of 106, 111
  // and 116 is given up for one that starts at the late tick.
  f.window.RunTimers(135);
  EXPECT_EQ(f.log.size(), 4u);
}

TEST(WindowTimers, DisablingStopsAndReEnablingStartsAFreshInterval) {
  WindowFixture f;
  f.tmrAmbient.enabled = true;
  f.window.RunTimers(100);
  f.tmrAmbient.enabled = false;
  // This run sees the timer off and forgets the tick due at 105. Enabled again, it counts anew
  // from the run at 111, so it is due at 116.
  f.window.RunTimers(103);
  f.window.RunTimers(110);
  EXPECT_TRUE(f.log.empty());
  f.tmrAmbient.enabled = true;
  f.window.RunTimers(111);
  f.window.RunTimers(115.5);
  EXPECT_TRUE(f.log.empty());
  f.window.RunTimers(116);
  EXPECT_EQ(f.log.size(), 1u);
  f.tmrAmbient.interval = 0;  // no interval: never fires
  f.window.RunTimers(200);
  EXPECT_EQ(f.log.size(), 1u);
}

TEST(WindowTimers, AnIdleWindowWaitsAtMostAMinute) {
  WindowFixture f;
  // No timer is enabled and nothing else is pending, so the answer is the upper limit, 100 + 60.
  EXPECT_DOUBLE_EQ(f.window.NextDeadline(100), 160);
}

// ---- composition ---------------------------------------------------------------------

int CountDiffering(const Surface& s, int x0, int y0, int w, int h, Pixel background) {
  // Serves both ways: a count of 0 shows that a rectangle was left alone, a larger one that
  // something was drawn there.
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) n += GetPixel(s, x, y) != background;
  return n;
}

TEST(WindowCompose, ALabelCaptionIsDrawnInsideItsRectangleOnly) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  WindowFixture f;
  Control& rounds = f.lblHuntingScreen[2];
  rounds.caption = "3";
  rounds.foreColor = kWhite;
  rounds.alignment = kAlignCenter;
  rounds.fontSize = 9.75;
  Surface frame;
  f.window.Compose(frame, f.now);
  EXPECT_GT(CountDiffering(frame, 236, 378, 105, 91, kBlack), 10);
  // Label 2 starts at 236, 378. This checks everything above it, and the next line the strip to
  // its left, down to the bottom of the frame.
  EXPECT_EQ(CountDiffering(frame, 0, 0, 640, 378, kBlack), 0);
  EXPECT_EQ(CountDiffering(frame, 0, 378, 236, 102, kBlack), 0);
  // A hidden surface shows none of its controls.
  f.lblGunSens.caption = "130";
  f.lblGunSens.backStyle = kOpaque;
  f.lblGunSens.backColor = kWhite;
  f.window.Compose(frame, f.now);
  // The label is visible and opaque white itself, but its picture picMain is hidden.
  EXPECT_EQ(CountDiffering(frame, 148, 210, 37, 24, kBlack), 0);
}

TEST(WindowCompose, SurfacesAndOpaqueLabelsAreCopiedInPlace) {
  WindowFixture f;
  f.ShowMenu();
  f.picMain.pic.Clear(Rgb(10, 20, 30));
  f.lblGunSens.backStyle = kOpaque;
  f.lblGunSens.backColor = Rgb(200, 0, 0);
  // Has no size yet; Compose must bring it to that of the window.
  Surface frame;
  f.window.Compose(frame, f.now);
  ASSERT_EQ(frame.Width(), 640);
  ASSERT_EQ(frame.Height(), 480);
  EXPECT_EQ(GetPixel(frame, 5, 5), Rgb(10, 20, 30));
  EXPECT_EQ(GetPixel(frame, 160, 220), Rgb(200, 0, 0));
  // The label covers columns 148 to 184, so 147 and 185 are the nearest pixels outside it and keep
  // the picture's colour.
  EXPECT_EQ(GetPixel(frame, 147, 220), Rgb(10, 20, 30));
  EXPECT_EQ(GetPixel(frame, 185, 220), Rgb(10, 20, 30));
  // The transparent hotspots leave the picture as it is.
  f.lblMainScreen[0].left = 20;
  f.lblMainScreen[0].top = 166;
  f.lblMainScreen[0].width = 63;
  f.lblMainScreen[0].height = 41;
  f.window.Compose(frame, f.now);
  EXPECT_EQ(CountDiffering(frame, 20, 166, 63, 41, Rgb(10, 20, 30)), 0);
}

TEST(WindowCompose, CheckBoxShowsItsPictureForItsValue) {
  WindowFixture f;
  f.ShowMenu();
  f.chkInvertY.pictureOff.Resize(28, 28);
  f.chkInvertY.pictureOff.Clear(Rgb(0, 0, 255));
  f.chkInvertY.pictureOn.Resize(28, 28);
  f.chkInvertY.pictureOn.Clear(Rgb(0, 255, 0));
  Surface frame;
  f.window.Compose(frame, f.now);
  // The middle of the 34 x 34 box at 150, 160. A 28 x 28 picture covers it whether drawn from the
  // corner or centred.
  EXPECT_EQ(GetPixel(frame, 167, 177), Rgb(0, 0, 255));
  f.chkInvertY.value = 1;
  f.window.Compose(frame, f.now);
  EXPECT_EQ(GetPixel(frame, 167, 177), Rgb(0, 255, 0));
}

TEST(WindowCompose, TooltipAppearsAfterThePointerRestsAndGoesWhenItLeaves) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  WindowFixture f;
  f.ShowMenu();
  f.picMain.pic.Clear(kBlack);
  Surface frame;
  auto tipPixels = [&] {
    f.window.Compose(frame, f.now);
    // An area below and right of the pointer that holds no control, so on the black picture
    // whatever differs belongs to the tooltip.
    return CountDiffering(frame, 190, 185, 140, 20, kBlack);
  };
  f.Move(160, 165);
  f.now += 0.3;
  f.Move(161, 165);  // still moving: the wait starts again
  f.now += 0.5;
  EXPECT_EQ(tipPixels(), 0);
  // The wait is 0.6 seconds, of which 0.5 have passed since the second move. Had that move not
  // started it again, 0.8 would have passed and the tip would be up.
  EXPECT_NEAR(f.window.NextDeadline(f.now), f.now + 0.1, 1e-9);
  f.now += 0.15;
  EXPECT_GT(tipPixels(), 100);
  EXPECT_EQ(f.window.TooltipControl(f.now), &f.chkInvertY);
  // Only picMain lies here, which has no tooltip, so even a long rest shows nothing.
  f.Move(300, 300);
  f.now += 5;
  EXPECT_EQ(tipPixels(), 0);
  // A click puts it away until the pointer has left the control.
  f.Move(160, 165);
  f.now += 1;
  EXPECT_GT(tipPixels(), 100);
  f.Click(160, 165);
  // Undoes the toggle made by the click.
  f.chkInvertY.value = 0;
  f.now += 1;
  // The pointer has rested on the box for longer than the wait, yet the click still holds the tip
  // back.
  EXPECT_EQ(f.window.TooltipControl(f.now), nullptr);
}

TEST(WindowCompose, TheFocusedNameBoxShowsTextAndCaret) {
  if (!FontsAvailable()) GTEST_SKIP() << "no font installed";
  KeyFixture f;
  f.picMain.pic.Clear(kBlack);
  Surface frame;
  f.window.Compose(frame, f.now);
  // An empty focused box: white with the caret only.
  EXPECT_EQ(CountDiffering(frame, 114, 88, 395, 23, kWhite), LineHeight(8.25, true));
  f.Type("Canvasback");
  f.window.Compose(frame, f.now);
  EXPECT_GT(CountDiffering(frame, 114, 88, 395, 23, kWhite), 100);
}

}  // namespace
}  // namespace rw::test
