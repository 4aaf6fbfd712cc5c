// The ten help pages, h0.txt .. h9.txt: plain text for the help screen's
// scrolling box (426 x 128). Paragraphs are wrapped to short lines so they
// read the same whether or not the box wraps words itself.
#include <sstream>
#include <string>
#include <vector>

#include "screens.h"

namespace screens {

namespace {

constexpr size_t kLineWidth = 56;

// Wraps each paragraph; lines starting with "- " stay lines of their own.
std::string Wrap(const std::vector<std::string>& paragraphs) {
  std::string out;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    std::istringstream words(paragraphs[p]);
    std::string word, line;
    while (words >> word) {
      if (!line.empty() && line.size() + 1 + word.size() > kLineWidth) {
        out += line + "\n";
        line = "  ";  // hanging indent inside a list item
        if (paragraphs[p].rfind("- ", 0) != 0) line.clear();
      }
      line += (line.empty() || line == "  " ? "" : " ") + word;
    }
    out += line + "\n";
    const bool nextIsItem = p + 1 < paragraphs.size() && paragraphs[p + 1].rfind("- ", 0) == 0;
    const bool isItem = paragraphs[p].rfind("- ", 0) == 0;
    if (p + 1 < paragraphs.size() && !(isItem && nextIsItem) &&
        !(nextIsItem && paragraphs[p].back() == ':'))
      out += "\n";
  }
  return out;
}

const std::vector<std::vector<std::string>> kPages = {
    // 0 Getting started
    {"Welcome to Reedwing, a season of duck and goose hunting on the marsh.",
     "You start at the truck. Click the truck's door to climb into the cab: the laptop there holds "
     "the season "
     "menu and the options, and the booklet on the seat lets you choose where to hunt. Click the "
     "open tailgate "
     "to choose your shotgun.",
     "Once a place and a gun are chosen, click Start Hunting and pick one of the four blinds on "
     "the map. Arcade "
     "Hunting skips all of that and puts you straight into fast shooting.",
     "Turn these pages with the arrow buttons below: the up arrow for the next page, the down "
     "arrow for the page "
     "before."},
    // 1 The truck and the season
    {"A season runs from October 3 to January 16. Each time you start Reedwing a new hunting day "
     "begins, and "
     "driving to a different kind of hunting costs a day too. The calendar on the laptop marks "
     "today.",
     "At the truck:", "- The door: into the cab.", "- The tailgate: the gun case.",
     "- The Exit sign at the left edge: leave the game. Your season is saved when you leave this "
     "way.",
     "In the cab:", "- The laptop: season menu, options, help, web links and the duck guide.",
     "- The booklet: pass shooting, field, pothole or big water.",
     "- The radio: a tune for the drive.",
     "New Season/Player on the laptop starts over under a new name. From January 17 the season is "
     "over until you "
     "start a new one."},
    // 2 Guns and reloading
    {"Three shotguns lie in the case at the tailgate:",
     "- Over & Under: 2 shots, fastest firing, fast reload.",
     "- Pump Action: 3 shots, slow firing, slow reload.",
     "- Automatic: 3 shots, fast firing, fast reload.",
     "A hunt from a blind starts with an empty gun. Click Reload on the panel under the view to "
     "fill it; the "
     "number of shells in the gun shows on the Reload button. While the gun is being reloaded you "
     "cannot shoot.",
     "You cannot reload while a downed bird is waiting to be fetched: send the retriever first. "
     "Shells never run "
     "out, and a gun that still holds a shell may be reloaded at any time."},
    // 3 Aiming and the swing
    {"Click the right mouse button to raise the gun and again to lower it. With the gun raised the "
     "pointer is "
     "hidden and the gun follows the mouse; click the left button to shoot.",
     "Moving the mouse away from the middle of the view swings the view: the further out, the "
     "faster it turns. "
     "Keep the mouse near the middle to hold still, or hold Shift to move the gun without "
     "swinging.",
     "Lower the gun to use the buttons on the panel. You cannot raise it while the retriever is "
     "out or while the "
     "game sling is shown.",
     "The swing speed is the Gun Sensitivity on the Game Options page: a higher number swings more "
     "slowly."},
    // 4 Duck calls
    {"Four calls hang on the panel. They work on the flock you are hunting, and calling too often "
     "sends it "
     "away, so leave a few seconds between calls.",
     "- Hail Call: turns a distant flock towards you. Blown at a flock that is already close, it "
     "scares it off.",
     "- Feed Chuckle: can bring a close flock in. The better your decoy spread, the more often it "
     "works; with a "
     "poor spread the birds turn away.",
     "- Greeting Call: brings birds in only over a very good decoy spread.",
     "- Comeback Call: stops a flock that is leaving and makes it hold. It never counts as calling "
     "too often.",
     "A shot always flares the flock for a few seconds. Pass shooting has no calls and no decoys."},
    // 5 Decoys and wind
    {"In the field, on a pothole and on big water you can set out decoys: click Decoys on the "
     "panel. You look "
     "down on the water or field in front of the blind.",
     "Click Drake or Hen, then left click to place a decoy, up to 48 of them, and right click on a "
     "decoy to take "
     "it up. Remove All takes up the whole spread.",
     "The white arrow shows the wind blowing towards the middle of your spread. The attraction "
     "point lies on the "
     "far side of the spread: keep it open, because every decoy close to it costs attraction.",
     "More decoys help, and so does a fair mix of drakes and hens; a spread of one kind only "
     "attracts nothing. "
     "The bar shows the result: green is good, yellow fair, red poor.",
     "Back to the Blind returns to the hunt. The spread stays out until you leave the blind by Map "
     "or Truck."},
    // 6 The retriever and the game sling
    {"Your black retriever waits beside the blind. Every downed bird must be fetched.",
     "Click Retrieve to send the dog for the first bird down, or lower the gun and left click a "
     "downed bird. The "
     "dog is out about ten seconds and comes back with the bird for your bag.",
     "Game Sling shows the birds in today's bag; click it again to put it away. While the sling is "
     "shown the "
     "view holds still and the gun stays down.",
     "Birds left lying when you leave the blind bring a citation."},
    // 7 Regulations and bag limits
    {"The game warden checks your bag each time you leave a blind. The daily limits are:",
     "- 6 ducks in all, and among them no more than:", "- 5 mallards, of which 2 may be hens",
     "- 2 pintails", "- 2 redheads", "- 1 canvasback", "- 2 wood ducks",
     "- and besides the ducks: 4 Canada geese and 10 snow geese.",
     "Every downed bird must be retrieved.",
     "Breaking any of these rules earns one citation for that outing. At three citations your "
     "licence is "
     "suspended: the season ends and you must start a new one.",
     "A day with birds in the bag ends at the barbecue. The duck guide on the laptop shows every "
     "species, drake "
     "and hen."},
    // 8 Weather and ground cover
    {"Every day brings its own weather. The laptop shows it: the ground is dry, wet or snowy, and "
     "the sky clear, "
     "rainy or snowing.",
     "October is dry or wet. From November on, snow may cover the ground, and the dark of the year "
     "brings more "
     "rain and snow.",
     "The wind turns with each day; see it on the decoy screen before you set out your spread.",
     "The weather sets the music of the hunt and what you see from the blind, and the truck, the "
     "booklet and the "
     "maps change with the ground cover."},
    // 9 Arcade hunting and keys
    {"Arcade Hunting, the sign beside Start Hunting, is shooting for the fun of it: birds cross a "
     "pass-shooting "
     "marsh with no season, no bag limits and no warden. If no gun is chosen, the over and under "
     "is used. The gun "
     "keeps the shells it had, so reload first. Map or Truck brings you back to the truck.",
     "Keys:",
     "- Esc: while hunting, start over with a new flock, or, once you have been to the decoy "
     "screen, open it again; on the decoy screen, back to the blind.",
     "- Shift: hold to aim without swinging the view.",
     "- , or <: a higher sensitivity number (a slower swing).",
     "- . or >: a lower sensitivity number (a faster swing).",
     "- Y: while hunting, flip the up and down direction of aiming.",
     "- Right mouse button: raise or lower the gun."},
};

}  // namespace

void AddHelpTexts(std::vector<TextFile>& texts) {
  for (size_t p = 0; p < kPages.size(); ++p)
    texts.push_back({"h" + std::to_string(p) + ".txt", Wrap(kPages[p])});
}

}  // namespace screens
