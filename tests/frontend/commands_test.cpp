// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands called in the test process: the rule order of "Start
// Hunting", the cost of a new destination, the blind map's way back, the
// new-season flows, the options keys and the help book.
#include <filesystem>
#include <string>

#include "fixture.h"
#include "frontend/screens.h"
#include "platform/profile.h"
#include "rules/rules.h"
#include "season/season.h"
#include "shell/shell.h"

namespace rw::testing {
namespace {

using Commands = MenuFixture;

// An empty text is found in every line, so a check made with one would pass whatever had been
// logged.
bool Has(const std::string& line, const std::string& text) {
  return line.find(text) != std::string::npos;
}

// Each row breaks several rules at once or sits right at a limit, so that the screen reached shows
// which rule was asked first. Day 17 of month 3 counts as over while day 16 still hunts, and two
// citations do not stop an outing where three do.
TEST_F(Commands, StartHuntingTakesTheFirstRuleThatApplies) {
  struct Case {
    const char* name;
    int citations, month, day, location, gun;
    int want;
  };
  const Case cases[] = {
      {"three citations", 3, 0, 10, 2, 1, kScreenNewSeason},
      {"season over beats a missing location", 0, 3, 17, 0, 0, kScreenSeasonOver},
      {"last hunting day", 0, 3, 16, 2, 1, kScreenBlindMap},
      {"location before gun", 0, 1, 5, 0, 0, kScreenBooklet},
      {"gun missing", 0, 1, 5, 4, 0, kScreenTailgate},
      {"ready", 2, 1, 5, 4, 3, kScreenBlindMap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Season("Al", c.month, c.day, c.location, c.gun);
    w().Season.Citations = static_cast<Integer>(c.citations);
    // Set before the press so that the blind map cases can show it being cleared; starting from
    // false, that check would prove nothing.
    w().OutingOver = kTrue;
    Show(kScreenHome);
    Mark();
    Press(1);
    EXPECT_EQ(w().ScreenState, c.want);
    // This one is an ASSERT because the next line indexes the list, which is undefined on an empty
    // one.
    ASSERT_FALSE(Sounds().empty());
    EXPECT_EQ(Sounds()[0], "\\audio\\if.wav");
    if (c.want == kScreenBlindMap) {
      EXPECT_EQ(w().OutingOver, 0);
    }
    // The three-citations case opens the name box. All cases share one window, so the box is
    // hidden by hand before the next one.
    w().txtPlayerName.visible = false;
  }
}

// The press itself spends the day, before any name is given: day 5 becomes 6 at the first press
// and 7 at the second, with no new season started in between.
TEST_F(Commands, ThreeCitationsCostADayEachTimeAndOpenTheNameBox) {
  Season("Al", 1, 5, 2, 1);
  w().Season.Citations = 3;
  Show(kScreenHome);
  Press(1);
  EXPECT_EQ(w().ScreenState, kScreenNewSeason);
  EXPECT_EQ(w().Season.SeasonDay, 6);
  EXPECT_TRUE(w().txtPlayerName.visible);
  EXPECT_EQ(w().window.Focus(), &w().txtPlayerName);
  // Leaving without a season and pressing again costs another day.
  Press(0);
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  EXPECT_FALSE(w().txtPlayerName.visible);
  // Closing the name screen leads to the laptop, where hotspot 1 means something else. The home
  // screen has to be laid out again before the second press.
  Show(kScreenHome);
  Press(1);
  EXPECT_EQ(w().Season.SeasonDay, 7);
}

// The charge for three citations is still made, taking day 17 to 18, but the season-over screen
// then takes the place of the name screen. The new season is offered there by hotspot 1 instead.
TEST_F(Commands, ThreeCitationsOnTheLastDayShowTheSeasonOverWithoutANameBox) {
  Season("Al", 3, 17, 2, 1);
  w().Season.Citations = 3;
  Show(kScreenHome);
  Press(1);
  EXPECT_EQ(w().Season.SeasonDay, 18);
  EXPECT_EQ(w().ScreenState, kScreenSeasonOver);
  EXPECT_FALSE(w().txtPlayerName.visible);
  EXPECT_EQ(w().lblMainScreen[1].tooltip, "Start a New Season");
}

// The same hotspot number means different things as the screens change: on the cab, 2 opens the
// booklet, and in the booklet, 2 is field hunting. There the number pressed becomes the location
// type. The day goes 10, 10 for field again, 11 for big water, and stays 11 when the booklet is
// just closed.
TEST_F(Commands, ANewDestinationCostsADayTheSameOneDoesNot) {
  Season("Al", 0, 10, 2, 1);
  // Values unlike the ones expected later, so that the reset to 2 and 0 shows. It happens even
  // when the same destination is picked and no day is spent.
  w().FlockScale = 9;
  w().DecoyAttraction = 40;
  Show(kScreenCab);
  Press(2);
  EXPECT_EQ(w().ScreenState, kScreenBooklet);
  EXPECT_EQ(w().PreviousLocationType, 2);
  Press(2);  // field again
  EXPECT_EQ(w().ScreenState, kScreenCab);
  EXPECT_EQ(w().Season.SeasonDay, 10);
  EXPECT_EQ(w().FlockScale, 2);
  EXPECT_EQ(w().DecoyAttraction, 0);
  Press(2);
  Press(4);  // big water
  EXPECT_EQ(w().Season.LocationType, 4);
  EXPECT_EQ(w().Season.SeasonDay, 11);
  Press(2);
  Mark();
  Press(0);  // closing the booklet changes nothing
  EXPECT_EQ(w().ScreenState, kScreenCab);
  EXPECT_EQ(w().Season.LocationType, 4);
  EXPECT_EQ(w().Season.SeasonDay, 11);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"\\audio\\if.wav"});
}

// The move to a new place takes day 17 to 18, yet the booklet returns to the cab as usual. The
// season-over screen comes up at Start Hunting, reached here by hotspot 0 out of the cab and then
// hotspot 1.
TEST_F(Commands, ADestinationThatEndsTheSeasonStillShowsTheCab) {
  Season("Al", 3, 17, 2, 1);
  Show(kScreenCab);
  Press(2);
  Press(3);
  EXPECT_EQ(w().Season.SeasonDay, 18);
  EXPECT_EQ(w().ScreenState, kScreenCab);
  Press(0);
  Press(1);
  EXPECT_EQ(w().ScreenState, kScreenSeasonOver);
}

// The way back depends on two things: whether an outing has ended, and what is in the bag. Two
// birds of species 9 are over the limit and add one citation, but they count for nothing while
// OutingOver is false. One each of species 3 and 4 are within it and go to the barbecue.
TEST_F(Commands, TheBlindMapsWayBack) {
  struct Case {
    const char* name;
    bool outingOver;
    int bagSpecies[8];  // 0 = empty slot
    int want, citations;
  };
  const Case cases[] = {
      {"before any outing, even with a bag over its limits", false, {9, 9}, kScreenHome, 0},
      {"after an outing with birds", true, {3, 4}, kScreenBarbecue, 0},
      {"after an outing with a bag over its limits", true, {9, 9}, kScreenCitation, 1},
      {"after an outing with nothing", true, {}, kScreenHome, 0},
  };
  // Location 2 takes its blinds from this file, four pairs of numbers. Without a valid one the map
  // would put up a message box.
  PutFile("l2.txt", "10,20,30,40,50,60,70,80\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Season("Al", 1, 5, 2, 1);
    w().Season.Citations = 0;
    w().CitationsAtStart = 0;
    Show(kScreenBlindMap);
    // Slots with species 0 are skipped here, not emptied, so each case relies on the bag having
    // been reset at the end of the one before.
    for (int i = 0; i < 8; ++i)
      if (c.bagSpecies[i]) w().GameBag[i] = BagEntry{static_cast<Integer>(c.bagSpecies[i]), 0, -1};
    w().OutingOver = c.outingOver ? kTrue : kFalse;
    Press(0);
    EXPECT_EQ(w().ScreenState, c.want);
    EXPECT_EQ(w().Season.Citations, c.citations);
    // Without this the last case, which puts nothing in the bag, would still hold the two birds of
    // species 9.
    ResetGameBag(w());
  }
}

// A comma, a line end, blanks or a run of them all part two numbers, so "300," and "220" on the
// next line make one pair. Reading stops being strict after the eighth number: the words that
// follow do not spoil the file.
TEST_F(Commands, ThePotholeMapReadsItsBlindsFromMixedSeparators) {
  PutFile("l3.txt", " 100 ,200\n300,\r\n220\n\n40,60\r\n500\n400\nanything after the eighth\n");
  Season("Al", 1, 5, 3, 1);
  Show(kScreenBlindMap);
  // The numbers pair up in file order as left and top, and pair i belongs to hotspot i. Hotspot 0
  // stays the way back, and hotspot 5 has no blind and is parked at -10.
  const int want[4][2] = {{100, 200}, {300, 220}, {40, 60}, {500, 400}};
  for (int i = 1; i <= 4; ++i) {
    const Control& h = w().lblMainScreen[i];
    EXPECT_EQ(h.left, want[i - 1][0]);
    EXPECT_EQ(h.top, want[i - 1][1]);
    EXPECT_EQ(h.width, 38);
    EXPECT_EQ(h.height, 38);
    EXPECT_EQ(h.tooltip, "Blind " + std::to_string(i));
  }
  EXPECT_EQ(w().lblMainScreen[0].left, 18);
  EXPECT_EQ(w().lblMainScreen[0].tooltip, "Close Laptop");
  EXPECT_EQ(w().lblMainScreen[5].left, -10);
  EXPECT_TRUE(AllHotspotsVisible());
}

// A bad file is refused as a whole. In the row with "forty" two good pairs come first, yet blinds
// 1 and 2 stay hidden like the others. The map still opens after its one message, so the player
// can get out by hotspot 0.
TEST_F(Commands, ALocationFileThatCannotServeLeavesOnlyTheWayBack) {
  const std::string withNul("1,2,3,4\0,5,6,7,8", 16);
  // The null entry stands for a file that does not exist, which is why the loop tests the pointer
  // before using it.
  const char* files[] = {nullptr, "", "100,200,300", "100,200,300,220,forty,60,500,400",
                         withNul.c_str()};
  for (const char* f : files) {
    SCOPED_TRACE(f ? f : "(missing)");
    if (f) {
      PutFile("l3.txt", f);
    } else {
      RemoveFile("l3.txt");
    }
    Season("Al", 1, 5, 3, 1);
    Mark();
    Show(kScreenBlindMap);
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Has(boxes[0], "There is no valid Data File for Location 3"));
    EXPECT_EQ(w().ScreenState, kScreenBlindMap);
    EXPECT_TRUE(w().lblMainScreen[0].visible);
    EXPECT_EQ(w().lblMainScreen[0].tooltip, "Close Laptop");
    for (int i = 1; i < 6; ++i) EXPECT_FALSE(w().lblMainScreen[i].visible) << i;
    Press(0);
    EXPECT_EQ(w().ScreenState, kScreenHome);
  }
}

// Saying Yes only opens the name screen. The old season has to survive until a new one is really
// started, so both the name in memory and the bytes on disk are compared afterwards.
TEST_F(Commands, TheRestartQuestion) {
  Season("Old Timer", 1, 5, 2, 1);
  // The question depends on a saved season, so the file must be there before the laptop's hotspot
  // is pressed.
  DataSave(w());
  std::string before;
  {
    std::ifstream in(game() / "season.dat", std::ios::binary);
    before.assign(std::istreambuf_iterator<char>(in), {});
  }
  Show(kScreenLaptop);
  // No: nothing changes, the laptop keeps its hotspots.
  backend_->QueueAnswer(MsgAnswer::No);
  Mark();
  Press(1);
  auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Has(boxes[0], "Your current Season will be restarted. Continue ?"));
  EXPECT_TRUE(Has(boxes[0], "\"buttons\":\"yesno\""));
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  EXPECT_TRUE(AllHotspotsVisible());
  EXPECT_EQ(w().lblMainScreen[1].tooltip, "New Season/Player");
  // Yes: the name screen, the old season still in force and on disk.
  backend_->QueueAnswer(MsgAnswer::Yes);
  Press(1);
  EXPECT_EQ(w().ScreenState, kScreenNewSeason);
  EXPECT_TRUE(w().txtPlayerName.visible);
  // The name is held at a fixed length and padded with blanks, so just the nine letters of "Old
  // Timer" are compared.
  EXPECT_EQ(NameText(w().Season).substr(0, 9), "Old Timer");
  std::ifstream in(game() / "season.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

// The box's own default, as Enter or an unanswered box takes it, is No: a
// season is never thrown away by a slip.
TEST_F(Commands, TheRestartQuestionDefaultsToNo) {
  Season("Old Timer", 1, 5, 2, 1);
  DataSave(w());
  Show(kScreenLaptop);
  Mark();
  // No answer has been queued, so the box falls back on its default and logs it.
  Press(1);
  auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Has(boxes[0], "\"answer\":\"no\"")) << boxes[0];
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  EXPECT_FALSE(w().txtPlayerName.visible);
}

// There is a season in memory here but DataSave is not called: it is the file, not the running
// season, that brings up the question.
TEST_F(Commands, WithoutASeasonFileNoQuestionIsAsked) {
  Season("Al", 1, 5, 2, 1);
  Show(kScreenLaptop);
  Mark();
  Press(1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w().ScreenState, kScreenNewSeason);
}

// Hotspot 1 starts the season and hotspot 0 gives up. Starting writes the file; a refused name
// leaves no file behind and keeps the player on the screen for another try.
TEST_F(Commands, TheNameScreen) {
  Show(kScreenNewSeason);
  EXPECT_TRUE(w().txtPlayerName.visible);
  // An empty name (or blanks alone) is refused and both hotspots stay.
  for (const char* name : {"", "   "}) {
    w().txtPlayerName.text = name;
    Mark();
    Press(1);
    auto boxes = Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Has(boxes[0], "Please enter a name..."));
    EXPECT_EQ(w().ScreenState, kScreenNewSeason);
    EXPECT_TRUE(AllHotspotsVisible());
    EXPECT_EQ(w().lblMainScreen[1].tooltip, "Start Season");
    EXPECT_FALSE(fs::exists(game() / "season.dat"));
  }
  // A long name by the hotspot is cut without a word.
  w().txtPlayerName.text = "Abcdefghijklmnopqrst";
  Mark();
  Press(1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  // Twenty letters were typed and the first 18 are kept. The text box itself is not shortened, as
  // the second visit below shows.
  EXPECT_EQ(NameText(w().Season), "Abcdefghijklmnopqr");
  EXPECT_FALSE(w().txtPlayerName.visible);
  EXPECT_TRUE(fs::exists(game() / "season.dat"));
  // Closing keeps the season; the box keeps what was typed.
  w().Season.Citations = 2;
  Show(kScreenNewSeason);
  EXPECT_EQ(w().txtPlayerName.text, "Abcdefghijklmnopqrst");
  Mark();
  // Citations were set to 2 beforehand: a season started by mistake would be seen by their being
  // lost.
  Press(0);
  auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Has(boxes[0], "Season will Not be started..."));
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  EXPECT_EQ(w().Season.Citations, 2);
  EXPECT_FALSE(w().txtPlayerName.visible);
}

// Enter does the work of the Start Season hotspot with one difference: a name over 18 characters
// is cut with a message, where the hotspot cuts it silently.
TEST_F(Commands, EnterConfirmsTheName) {
  Show(kScreenNewSeason);
  w().txtPlayerName.text = "";
  int key = 13;
  Mark();
  Form_KeyPress(w(), key);
  // The handler takes the key by reference and sets it to 0 once it has used it, so nothing
  // further acts on the Enter.
  EXPECT_EQ(key, 0);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(w().ScreenState, kScreenNewSeason);

  w().txtPlayerName.text = "Abcdefghijklmnopqrst";
  key = 13;
  Mark();
  Form_KeyPress(w(), key);
  auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Has(boxes[0], "Player names can be up to 18 characters... truncating."));
  EXPECT_EQ(NameText(w().Season), "Abcdefghijklmnopqr");
  EXPECT_EQ(w().Season.SeasonDay, 3);
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  EXPECT_FALSE(w().txtPlayerName.visible);

  // Enter on any other screen is just a key.
  key = 13;
  Form_KeyPress(w(), key);
  EXPECT_EQ(key, 13);
}

// A comma or "<" raises the value by one and a full stop or ">" lowers it, within 1 to 120. Each
// change reaches the season, the caption, the slider and the settings file together.
TEST_F(Commands, SensitivityKeysOnEveryScreen) {
  Season("Al", 1, 5, 2, 1);
  auto gun = [] { return GetPrivateProfileInt("Player", "Gun", -1, kSettingsFile); };
  struct Case {
    int start, key, want;
  };
  const Case cases[] = {{10, ',', 11},   {10, '<', 11}, {10, '.', 9},    {10, '>', 9},
                        {120, ',', 120}, {1, '.', 1},   {119, '<', 120}, {2, '>', 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.key)) + " from " + std::to_string(c.start));
    w().Season.GunSensitivity = static_cast<Integer>(c.start);
    // A marker outside the range. From 120 a comma leaves the value at 120, and only the marker's
    // being overwritten shows that the setting was still written.
    WritePrivateProfileString("Player", "Gun", "-5", kSettingsFile);
    int key = c.key;
    Form_KeyPress(w(), key);
    EXPECT_EQ(key, c.key);  // the key goes on to the box
    EXPECT_EQ(w().Season.GunSensitivity, c.want);
    EXPECT_EQ(w().lblGunSens.caption, std::to_string(c.want));
    EXPECT_EQ(w().hscGunSens.value, c.want);
    EXPECT_EQ(gun(), c.want);  // written even when the value could not move
  }
}

// The sensitivity keys are not switched off while a name is typed. "J.R." holds two full stops, so
// 10 drops to 8, and each character still goes on to the name box.
TEST_F(Commands, AFullStopInTheNameLowersTheSensitivity) {
  Show(kScreenNewSeason);
  w().Season.GunSensitivity = 10;
  for (char ch : std::string("J.R.")) {
    int key = ch;
    Form_KeyPress(w(), key);
    EXPECT_EQ(key, ch);
  }
  EXPECT_EQ(w().Season.GunSensitivity, 8);
}

// InvertY is a sign, 1 or -1, and the key flips it: 1 stays 1 outside the frame loop, then goes to
// -1 and back to 1 inside it. Either case of the letter works.
TEST_F(Commands, TheInvertKeyWorksOnlyWhileHunting) {
  Season("Al", 1, 5, 2, 1);
  auto invert = [] { return GetPrivateProfileInt("Player", "InvertY", 0, kSettingsFile); };
  int key = 'y';
  Form_KeyPress(w(), key);
  EXPECT_EQ(w().Season.InvertY, 1);
  // Reading back 0, the default given in the lambda above, shows that neither 1 nor -1 was
  // written.
  EXPECT_EQ(invert(), 0);
  w().InFrameLoop = kTrue;
  key = 'Y';
  Form_KeyPress(w(), key);
  EXPECT_EQ(w().Season.InvertY, -1);
  EXPECT_EQ(invert(), -1);
  EXPECT_EQ(w().chkInvertY.value, 0);  // the box is not touched
  key = 'y';
  Form_KeyPress(w(), key);
  EXPECT_EQ(w().Season.InvertY, 1);
  EXPECT_EQ(invert(), 1);
}

TEST_F(Commands, TheOptionsScreenShowsTheCurrentSensitivity) {
  Season("Al", 1, 5, 2, 1);
  w().Season.GunSensitivity = 57;
  Show(kScreenLaptop);
  Press(2);
  EXPECT_EQ(w().ScreenState, kScreenOptions);
  EXPECT_TRUE(w().chkFullScreen.visible);
  EXPECT_TRUE(w().chkInvertY.visible);
  EXPECT_TRUE(w().hscGunSens.visible);
  EXPECT_TRUE(w().lblGunSens.visible);
  EXPECT_EQ(w().hscGunSens.value, 57);
  EXPECT_EQ(w().lblGunSens.width, 87);
  EXPECT_EQ(w().lblGunSens.caption, "57");
  EXPECT_EQ(w().lblGunSens.backStyle, kOpaque);
  EXPECT_FALSE(w().lblCal.visible);
  // The slider and the box change the season at once.
  w().hscGunSens.value = 80;
  // The handler takes the new value from the control, so the control is set first and the handler
  // called after it.
  hscGunSens_Change(w());
  EXPECT_EQ(w().Season.GunSensitivity, 80);
  EXPECT_EQ(w().lblGunSens.caption, "80");
  EXPECT_EQ(w().lblGunSens.width, 87);  // the bar waits for the next visit
  w().chkInvertY.value = 1;
  chkInvertY_Click(w());
  // A ticked box means -1 in the season, not 1.
  EXPECT_EQ(w().Season.InvertY, -1);
  Press(1);
  EXPECT_EQ(w().ScreenState, kScreenLaptop);
  // The options controls lie on the window beside the hotspots, not in the picture, so leaving the
  // screen has to hide them and bring the calendar marker back.
  for (Control* c : {&w().chkFullScreen, &w().chkInvertY, &w().hscGunSens, &w().lblGunSens})
    EXPECT_FALSE(c->visible) << c->name;
  EXPECT_TRUE(w().lblCal.visible);
}

TEST_F(Commands, HelpPagingWithAMissingPage) {
  for (int page = 0; page <= 9; ++page)
    PutFile("h" + std::to_string(page) + ".txt", "Page " + std::to_string(page) + "\r\nline 2");
  RemoveFile("h5.txt");
  Season("Al", 1, 5, 2, 1);
  w().HelpPage = 7;  // opening always starts at the first page
  Show(kScreenLaptop);
  Press(3);
  EXPECT_EQ(w().ScreenState, kScreenHelp);
  EXPECT_EQ(w().HelpPage, 0);
  EXPECT_EQ(w().txtStats.text, "Page 0\r\nline 2");
  EXPECT_TRUE(w().txtStats.visible);
  EXPECT_EQ(w().txtStats.left, 98);
  EXPECT_EQ(w().txtStats.top, 212);
  EXPECT_EQ(w().txtStats.width, 426);
  EXPECT_EQ(w().txtStats.height, 128);
  Mark();
  Press(2);  // page down on the first page
  EXPECT_EQ(w().HelpPage, 0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"\\audio\\if.wav"});
  EXPECT_TRUE(AllHotspotsVisible());
  Mark();
  for (int page = 1; page <= 9; ++page) {
    Press(3);
    EXPECT_EQ(w().HelpPage, page);
    if (page == 5) {
      EXPECT_EQ(w().txtStats.text, "Sample Help Text");
    } else {
      EXPECT_EQ(w().txtStats.text, "Page " + std::to_string(page) + "\r\nline 2");
    }
  }
  // One box for all nine turns: the pages that exist bring up no message.
  auto boxes = Messages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Has(boxes[0], "Helpfile: " + game().string() + "/h5.txt is missing..."));
  Press(3);  // the last page stays
  EXPECT_EQ(w().HelpPage, 9);
  EXPECT_TRUE(AllHotspotsVisible());
  // The book closes to the cab, though it was opened from the laptop. HelpPage keeps its 9, which
  // does no harm because opening starts again at 0.
  Press(0);
  EXPECT_EQ(w().ScreenState, kScreenCab);
  EXPECT_FALSE(w().txtStats.visible);
  EXPECT_EQ(w().HelpPage, 9);
}

// Each page is read when it is turned to, so the files can be put in place while the book is open.
TEST_F(Commands, HelpPagesThatAreNotPlainText) {
  Season("Al", 1, 5, 2, 1);
  PutFile("h0.txt", "");
  Show(kScreenLaptop);
  Press(3);
  EXPECT_EQ(w().txtStats.text, "");  // an empty page is an empty box
  // The length of 16 is given because a plain literal would end at the zero byte. The zero and the
  // two control characters are dropped from the text, while the line end is kept.
  PutFile("h1.txt", std::string("bin\0ary\x01\x02 text\r\n", 16));
  Press(3);
  EXPECT_EQ(w().txtStats.text, "binary text\r\n");
  // Three megabytes must come out cut. The test leaves the exact limit open and asks for more than
  // 1000 characters but less than the whole file.
  PutFile("h2.txt", std::string(3 * 1024 * 1024, 'x'));
  Press(3);
  EXPECT_GT(w().txtStats.text.size(), 1000u);
  EXPECT_LT(w().txtStats.text.size(), 3u * 1024 * 1024);
  // A folder cannot be made while a file has its name, so any page already there goes first. The
  // folder is then treated as a missing page.
  fs::remove(game() / "h3.txt");
  fs::create_directories(game() / "h3.txt");  // a folder by the page's name
  Mark();
  Press(3);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(w().txtStats.text, "Sample Help Text");
}

TEST_F(Commands, TheCalendarMarkerOnlyOnTheLaptop) {
  Season("Al", 1, 5, 2, 1);
  for (int state : {kScreenHome, kScreenCab, kScreenLaptop, kScreenOptions, kScreenWebLinks,
                    kScreenHelp, kScreenDuckGuide, kScreenSeasonOver, kScreenNewSeason}) {
    Show(state);
    EXPECT_EQ(w().lblCal.visible, state == kScreenLaptop) << state;
    EXPECT_EQ(w().txtStats.visible, state == kScreenHelp) << state;
    w().txtPlayerName.visible = false;
  }
}

// A second layout must not add to the first: nothing drawn twice, no tooltip left over. The
// picture and the tooltips are therefore kept from the first pass and compared after the second.
TEST_F(Commands, LayingOutTwiceGivesTheSameScreen) {
  Season("Al", 1, 5, 2, 1);
  for (int state : {kScreenHome, kScreenCab, kScreenTailgate, kScreenBooklet, kScreenLaptop,
                    kScreenWebLinks, kScreenHelp, kScreenBarbecue, kScreenDuckGuide}) {
    SCOPED_TRACE(state);
    Show(state);
    Surface first = w().picMain.pic;
    std::vector<std::string> tips;
    for (const Control& h : w().lblMainScreen) tips.push_back(h.tooltip);
    Show(state);
    for (int i = 0; i < 6; ++i) {
      const Control& h = w().lblMainScreen[i];
      EXPECT_EQ(h.tooltip, tips[i]);
      EXPECT_TRUE(h.visible);
      // A hotspot the screen does not use is parked and says nothing.
      if (h.left == -10) {
        // A parked hotspot stays visible, as the check above asks, so its place is what keeps it
        // out of reach: at -10 and 1 wide it ends before the window's left edge.
        EXPECT_EQ(h.tooltip, "");
        EXPECT_EQ(h.width, 1);
        EXPECT_EQ(h.top, -10);
      }
    }
    EXPECT_EQ(first.Width(), w().picMain.pic.Width());
    EXPECT_TRUE(std::equal(first.Data(), first.Data() + first.Width() * first.Height(),
                           w().picMain.pic.Data()));
  }
}

TEST_F(Commands, TheRevealCopiesEveryRowAndTakesItsTime) {
  Control src, dest;
  src.pic.Resize(640, 480);
  // Every row gets a colour of its own, so a row skipped or copied to the wrong place shows. The
  // low byte alone would repeat after 256 rows: row 44 is 44, 0, 7 and row 300 is 44, 1, 7.
  for (int y = 0; y < 480; ++y) FillRect(src.pic, 0, y, 640, 1, Rgb(y & 255, y >> 8, 7));
  dest.pic.Resize(640, 480);
  double start = Clock();
  RevealScreen(w(), dest, src);
  EXPECT_GE(Clock() - start, 0.04);
  EXPECT_FALSE(w().revealing);
  EXPECT_TRUE(std::equal(src.pic.Data(), src.pic.Data() + 640 * 480, dest.pic.Data()));
}

// Hotspots 2 to 5 carry the links, so hotspot i logs entry i - 2. Opening one leaves the screen
// and its hotspots as they are, ready for the next.
TEST_F(Commands, TheWebLinksOpenAndStay) {
  Show(kScreenWebLinks);
  Mark();
  for (int i = 2; i <= 5; ++i) {
    Press(i);
    EXPECT_EQ(w().ScreenState, kScreenWebLinks);
    EXPECT_TRUE(AllHotspotsVisible());
  }
  auto urls = Events("url");
  ASSERT_EQ(urls.size(), 4u);
  for (int i = 2; i <= 5; ++i) {
    EXPECT_TRUE(Has(urls[i - 2], WebLinkAddress(i))) << urls[i - 2];
    // Asking rfind to look at position 0 alone makes this a test of the beginning. It also rules
    // out an empty address, which the check before it would let through.
    EXPECT_EQ(WebLinkAddress(i).rfind("file://", 0), 0u);
  }
  EXPECT_EQ(Sounds().size(), 4u);
}

// The status lines are gun, name, then place and date. Months count from 0 for October, so month 1
// is November, and a gun or location of 0 means none chosen yet.
TEST_F(Commands, ScreenArtAndHomeStatus) {
  Season("Al", 0, 3, 0, 0);
  auto lines = HomeStatusLines(w());
  EXPECT_EQ(lines[0], "None Selected");
  EXPECT_EQ(lines[1], "Al                ");
  EXPECT_EQ(lines[2], "No Location,  October 3");
  Season("Al", 1, 7, 2, 3);
  lines = HomeStatusLines(w());
  EXPECT_EQ(lines[0], "12-ga. Automatic");
  EXPECT_EQ(lines[2], "Field Hunting,  November 7");
  // A season never started shows no name.
  w().Season.PlayerName.fill('\0');
  EXPECT_EQ(HomeStatusLines(w())[1], "");

  w().Season.GroundCover = 2;
  w().Season.LocationType = 3;
  w().Season.GroundCover = 0;
  w().ScreenState = kScreenBlindMap;
  // The ground cover is part of the file name: cover 0 with location 3 gives if403 for the blind
  // map, while cover 2 gives if12 for the cab and ifbbq2 for the barbecue.
  EXPECT_EQ(ScreenArtFile(w()), "\\Art\\if403.bmp");
  w().Season.GroundCover = 2;
  w().ScreenState = kScreenCab;
  EXPECT_EQ(ScreenArtFile(w()), "\\Art\\if12.bmp");
  w().ScreenState = kScreenBarbecue;
  EXPECT_EQ(ScreenArtFile(w()), "\\Art\\ifbbq2.bmp");
  // States without a picture of their own, and the impossible -1, give an empty name instead of a
  // path to a file.
  for (int state : {10, 11, 12, 17, -1}) {
    w().ScreenState = static_cast<Integer>(state);
    EXPECT_EQ(ScreenArtFile(w()), "") << state;
  }
}

// The cab's picture must still be there, all 480 rows of it, after the change to a hunting state.
// The back buffer is 360 rows high, and both its surface and its control have to agree on that.
TEST_F(Commands, HuntingStatesLeaveThePictureButResetTheBackBuffer) {
  Season("Al", 1, 5, 2, 1);
  Show(kScreenCab);
  Surface before = w().picMain.pic;
  Show(kScreenDecoys);
  EXPECT_TRUE(std::equal(before.Data(), before.Data() + 640 * 480, w().picMain.pic.Data()));
  EXPECT_EQ(w().picWork.pic.Height(), 360);
  EXPECT_EQ(w().picWork.height, 360);
}

}  // namespace
}  // namespace rw::testing

namespace rw::testing {
namespace {

// The screens that end an outing, composed as the player sees them; the
// pictures are kept with REEDWING_KEEP=all for a look.
TEST_F(Commands, CitationBarbecueAndSeasonOverScreens) {
  Season("Al", 1, 5, 3, 1);
  w().Season.GroundCover = 1;
  struct Shot {
    const char* file;
    int state, citations;
    std::vector<BagEntry> bag;
    int leftBehind;
  };
  std::vector<BagEntry> mixed = {{1, 40, -1}, {5, 0, -1}, {8, 40, -1}, {2, 0, -1}, {11, 40, -1}};
  std::vector<BagEntry> full(20, BagEntry{13, 0, -1});
  // Even slots take species 1 to 10 in turn, from slot 0 up to slot 18, and the odd ones keep
  // species 13, so a full bag of 20 shows many kinds at once.
  for (int i = 0; i < 20; i += 2) full[i] = BagEntry{static_cast<Integer>(1 + i / 2), 40, -1};
  const Shot shots[] = {
      {"citation_limit.png", kScreenCitation, 1, {{9, 0, -1}, {9, 40, -1}}, 0},
      {"citation_retrieve.png", kScreenCitation, 2, {}, 2},
      {"citation_suspended.png", kScreenCitation, 3, std::vector<BagEntry>(7, {3, 0, -1}), 0},
      {"barbecue.png", kScreenBarbecue, 0, mixed, 0},
      {"barbecue_full.png", kScreenBarbecue, 0, full, 0},
      {"season_over.png", kScreenSeasonOver, 0, {}, 0},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    ResetGameBag(w());
    // Birds marked as down for one case would otherwise still be lying there in the next.
    for (auto& d : w().Ducks) d.State = 0;
    for (size_t i = 0; i < s.bag.size(); ++i) w().GameBag[i] = s.bag[i];
    // The downed birds go in the places after those the bag takes up. With the empty bag of the
    // retrieve case they are birds 0 and 1.
    for (int k = 0; k < s.leftBehind; ++k) w().Ducks[s.bag.size() + k].State = kBirdDown;
    w().Season.Citations = static_cast<Integer>(s.citations);
    Show(s.state);
    EXPECT_EQ(w().ScreenState, s.state);
    EXPECT_TRUE(AllHotspotsVisible());
    // The drawing lies over the screen's own picture.
    Surface art;
    // The picture has to load unless there is no art folder at all. In that case art stays empty
    // and the comparison below is passed over.
    ASSERT_TRUE(backend_->LoadImage(ResolvePath(ScreenArtFile(w())), art) ||
                !fs::exists(REEDWING_GAME_DIR "/art"));
    if (s.state != kScreenSeasonOver && !art.Empty()) {
      int differ = 0;
      for (int y = 60; y < 360; ++y)
        for (int x = 140; x < 600; ++x)
          differ += GetPixel(art, x, y) != GetPixel(w().picMain.pic, x, y);
      // The area compared has 460 by 300 points, 138000 in all. More than 500 of them must differ
      // from the bare picture, which shows that something was drawn over it.
      EXPECT_GT(differ, 500);
    }
    // Composing puts the whole window together into one frame, so the saved picture holds the
    // controls too and not just the main picture.
    w().window.Compose(w().frame, Clock());
    EXPECT_TRUE(backend_->SavePng((game().parent_path() / s.file).string(), w().frame));
  }
}

}  // namespace
}  // namespace rw::testing
