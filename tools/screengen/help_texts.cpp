// SPDX-License-Identifier: GPL-3.0-or-later
// The ten help pages, h0.txt .. h9.txt: plain text for the help screen's
// scrolling box (426 x 128). Paragraphs are wrapped to short lines so they
// read the same whether or not the box wraps words itself.
#include <sstream>
#include <string>
#include <vector>

#include "screens.h"

namespace screens {

namespace {

// Turns the help pages held in this file into wrapped plain text, one file per page. AddHelpTexts
// walks kPages in order and passes each page's paragraphs to Wrap, which breaks them at this many
// characters and decides where blank lines go. A paragraph that begins with "- " is a list item,
// and that prefix alone controls both its indent and its spacing. A page's position in the table
// gives its file number.
constexpr size_t kLineWidth = 56;

// Wraps each paragraph; lines starting with "- " stay lines of their own.
std::string Wrap(const std::vector<std::string>& paragraphs) {
  std::string out;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    std::istringstream words(paragraphs[p]);
    std::string word, line;
    // Reading word by word collapses runs of spaces in a paragraph. The dash of a list item is
    // read as a word of its own and gets its space back when the next word is joined.
    while (words >> word) {
      // The 1 stands for the joining space: a line of 50 characters still takes a word of 5,
      // making exactly 56, but a word of 6 starts a new line. The check for an empty line lets a
      // word longer than the limit stand on its own instead of pushing out a blank line first.
      if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
        out += line + "\n";
        line = "  ";  // hanging indent inside a list item
        if (paragraphs[p].rfind("- ", 0) != 0) line.clear();
      }
      // A line holding just the two-space indent counts as fresh, like an empty one, so its first
      // word is added without another space. This comparison must match the indent set above, or
      // wrapped item lines would be indented by three.
      line += (line.empty() || line == "  " ? "" : " ") + word;
    }
    // The loop writes a line only when the next word overflows it, so the last line of each
    // paragraph is still pending here.
    out += line + "\n";
    // Searching backwards from position 0 can match only at the very start, so this is a plain
    // test for the "- " prefix.
    const bool nextIsItem = p + 1 < paragraphs.size() && paragraphs[p + 1].rfind("- ", 0) == 0;
    const bool isItem = paragraphs[p].rfind("- ", 0) == 0;
    // Paragraphs are parted by a blank line, with two exceptions: between neighbouring items, and
    // between a lead-in ending in a colon and its first item. So "Keys:" sits tight on its list,
    // while a lead-in ending in a full stop gets a gap. Nothing extra follows the last paragraph.
    // Calling back() requires a paragraph that is not empty.
    if (p + 1 < paragraphs.size() && !(isItem && nextIsItem) &&
        !(nextIsItem && paragraphs[p].back() == ':'))
      out += "\n";
  }
  return out;
}

// Each inner list is a page and each comma-separated entry a paragraph. Neighbouring literals
// without a comma join into one string, so a dropped comma merges two paragraphs. The order must
// match kTitles and the cases of Illustrate in help_pictures.cpp, which use the same page numbers.
// The table is built during static initialisation, so it must not be read from another file's
// static initialiser.
const std::vector<std::vector<std::string>> kPages = {
    // 0 Getting started
    {"Welcome to the marsh. A season runs from October 3 to January 16, and every time you "
     "start Reedwing a new hunting day begins.",
     "At the truck, the door takes you into the cab: the laptop holds the season menu and the "
     "options, and the booklet on the seat picks the hunt: pass shooting, field, pothole or big "
     "water. The tailgate opens the gun case. Then Start Hunting, and pick a blind on the map.",
     "Leave by the Exit sign at the left of the truck: only the Exit sign saves your season. "
     "Close the window any other way and today is lost.",
     "Turn these pages with the arrows below: the right arrow for the next page, the left arrow "
     "for the page before."},
    // 1 Guns and reloading
    {"Three shotguns lie in the case at the tailgate:",
     "- Over & Under: 2 shells, quick to fire, quick to load.",
     "- Pump Action: 3 shells, slow to fire, slow to load.",
     "- Automatic: 3 shells, quick to fire, quick to load.",
     "You walk into the blind with an empty gun: click Reload on the panel before the first "
     "flock. The Reload button shows the shells in the gun. While you load, you cannot shoot.",
     "Shells never run out. You cannot load while a downed bird waits: send the dog first."},
    // 2 Shooting at the muzzle
    {"Right click raises the gun, right click again lowers it. With the gun up it follows the "
     "mouse and a left click fires.",
     "The shot goes where the bead at the muzzle is, nowhere else. The gun never comes up past "
     "the middle of the view, so a bird high in the sky cannot be hit: swing the view up until "
     "the bird sits low, and bring it down onto the bead.",
     "The mouse towards the edge of the view swings it, faster the further out. Hold Shift to "
     "hold the view still and move only the gun: that is how you take the shot.",
     "Lower the gun to use the panel's buttons."},
    // 3 The range gauge
    {"Under the view, right of the middle, a thin bar shows how close the flock is. It grows as "
     "the birds come in.",
     "- Red: far off. Call them.", "- Yellow: coming in, still out of range. Wait.",
     "- Green, past the tick: in range. Only now can a shot bring a bird down.",
     "A shot at a red or yellow flock only flares it. Let them come: the gauge turns green, then "
     "shoot. Pass shooting has no gauge."},
    // 4 Duck calls
    {"Four calls hang on the panel. Each works on the flock you are watching, and each needs a "
     "rest before the next: call too soon and you over-call, and the birds turn away.",
     "- Hail Call: turns a far-off flock towards you. On a flock already close it scares them.",
     "- Feed Chuckle: brings a flock that is already near on in, as often as your decoy spread "
     "is good; over a poor spread it sends them off.",
     "- Greeting Call: brings birds in, but only over a green spread.",
     "- Comeback Call: stops a flock that is leaving and makes it hold. It never over-calls.",
     "Hail a few seconds apart; give the chuckle and the greeting five to ten seconds. A shot "
     "always flares the flock for a while."},
    // 5 Decoys
    {"In the field, on a pothole and on big water, click Decoys to set out a spread on the water "
     "or stubble in front of the blind. Click Drake or Hen, left click to set one, right click "
     "to pick one up.",
     "The bar scores the spread. Full marks take all 48 decoys, drakes and hens even, and none "
     "near the attraction point, the open spot marked on the far side of the spread where the "
     "birds want to land. Every decoy close to it costs you, and a spread of one kind scores "
     "nothing.",
     "Green is a good spread, yellow fair, red poor. The calls that bring birds in need green."},
    // 6 The retriever and the game sling
    {"Your black retriever waits beside the blind. Every bird you knock down must be fetched.",
     "Click Retrieve to send the dog for the first bird down, or lower the gun and click a "
     "downed bird. The dog is out about ten seconds and comes back with it for your bag. While "
     "he is out the gun stays down.",
     "Game Sling shows today's bag; click it again to put it away. While the sling is out the "
     "view holds still.",
     "A bird left lying when you leave the blind earns a citation."},
    // 7 Bag limits and the warden
    {"The warden checks your bag every time you leave a blind. The daily bag limits:",
     "- 6 ducks in all, and of those no more than:", "- 5 mallards, only 2 of them hens",
     "- 2 pintails, 2 redheads, 2 wood ducks, 1 canvasback",
     "- besides the ducks: 4 Canada geese and 10 snow geese.",
     "And retrieve every bird you shoot down.",
     "Break any rule and the outing earns one citation. At three your licence is suspended: the "
     "season ends and you must start a new one. The duck guide on the laptop shows every "
     "species, drake and hen, so know your bird before you shoot."},
    // 8 Weather and ground cover
    {"Every day brings its own weather; the laptop shows it. The ground is dry, wet or snowy, "
     "and the sky clear, rainy or snowing.",
     "October is dry or wet. From November snow may lie on the ground, and the year's dark end "
     "brings more rain and snow.",
     "The wind turns with each day: look at it on the decoy screen before you set the spread, "
     "because it decides where the attraction point lies."},
    // 9 Arcade hunting and keys
    {"Arcade Hunting, the sign beside Start Hunting, is shooting for the fun of it: birds cross a "
     "marsh with no season, no bag limits and no warden. Without a chosen gun you get the over "
     "and under. Load first. Map or Truck takes you back.",
     "Keys:", "- Shift: hold to keep the view still while you aim.",
     "- Esc: while hunting, a new flock, or back to the decoy screen once you have used it; on "
     "the decoy screen, back to the blind.",
     "- , or <: a higher sensitivity number (a slower swing).",
     "- . or >: a lower sensitivity number (a faster swing).",
     "- Y: while hunting, turn the up and down of aiming over.",
     "- Right mouse button: raise or lower the gun."},
};

}  // namespace

// Appends to the caller's list and leaves existing entries in place.
void AddHelpTexts(std::vector<TextFile>& texts) {
  // The number of files follows the table, while AddHelpPictures loops to a fixed 10 and the page
  // label also says 10. An added page therefore needs changes there as well.
  for (size_t p = 0; p < kPages.size(); ++p)
    texts.push_back({"h" + std::to_string(p) + ".txt", Wrap(kPages[p])});
}

}  // namespace screens
