// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/screen_table.h"

#include <array>
#include <cstddef>
#include <string>

#include "tables/guns.h"

namespace rw {
namespace {

// Supplies the fixed data behind the menu screens and the lookup that finds it. A row of kScreens
// ties a screen state to a function that builds its bitmap name from the game state, a span over
// one of the hotspot arrays, and the handler for a press. ScreenArtFile and ScreenLayout fetch a
// row through FindScreen; SetupScreenArt then loads the picture and SetupScreenLabels places the
// hotspots. The tables are constant, so what varies with the season enters only through the name
// functions.
std::string Num(int v) {
  return std::to_string(v);
}

// The number goes into the file name undecorated: GroundCover 2 makes the home screen's picture
// \Art\if02.bmp.
std::string Cover(const GameState& g) {
  return Num(g.Season.GroundCover);
}

// The places of the hotspots, screen by screen; a hotspot a screen does
// not name is parked outside the picture.
constexpr HotspotPlace kHomeSpots[] = {
    {0, 2, 266, 51, 33, "Exit Reedwing"},
    {1, 498, 418, 137, 55, "Start Hunting"},
    {2, 112, 108, 79, 189, "Select Player Options and Destination"},
    {3, 392, 94, 235, 185, "Select Shotgun"},
    {4, 388, 418, 90, 52, "Arcade Hunting"},
};
constexpr HotspotPlace kCabSpots[] = {
    {0, 432, 136, 141, 61, "Exit the Suburban"},
    {1, 410, 260, 175, 91, "Change Player Options"},
    {2, 246, 332, 212, 89, "Select a Destination"},
    {3, 76, 120, 38, 38, "Tune the Radio..."},
};
// The latch, then each gun's row in the case.
constexpr auto kTailgateSpots = [] {
  // One slot more than there are guns, because slot 0 is the latch. SetupScreenLabels uses the
  // index field to address lblMainScreen without a check, so the six hotspots leave room for five
  // guns at most.
  std::array<HotspotPlace, guns::kCount + 1> spots{};
  spots[0] = {0, 292, 430, 71, 49, "Close the Tailgate"};
  // Starts at 1 so that hotspot number and gun table index agree: hotspot 3 takes its rectangle
  // and tooltip from guns::kTable[3].
  for (int i = 1; i <= guns::kCount; ++i) {
    const guns::Gun& g = guns::kTable[static_cast<std::size_t>(i)];
    spots[static_cast<std::size_t>(i)] = {
        i, g.caseRow.left, g.caseRow.top, g.caseRow.width, g.caseRow.height, g.tailgateTip};
  }
  return spots;
}();
// Hotspots 1 to 4 follow the LocationType numbering that HomeStatusLines uses, 1 being pass
// shooting and 4 big water.
constexpr HotspotPlace kBookletSpots[] = {
    {0, 2, 226, 103, 43, "Close the Destination Booklet"},
    {1, 134, 36, 191, 171, "Pass Shooting Hunting"},
    {2, 130, 224, 185, 169, "Field Hunting"},
    {3, 388, 44, 187, 165, "Pothole Hunting"},
    {4, 382, 234, 189, 171, "Big Water Hunting"},
};
constexpr HotspotPlace kLaptopSpots[] = {
    {0, 144, 432, 87, 27, "Close Laptop"},     {1, 96, 50, 145, 29, "New Season/Player"},
    {2, 96, 78, 145, 29, "Game Options"},      {3, 96, 108, 145, 29, "Online Gameplay Help"},
    {4, 96, 138, 145, 29, "Vendor Web Links"}, {5, 96, 168, 145, 29, "View Duck Guide"},
};
constexpr HotspotPlace kOptionsSpots[] = {
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back"},
};
// Indexes 2 to 5 are also the numbers WebLinkAddress takes, so reordering them here means changing
// the addresses too.
constexpr HotspotPlace kWebLinksSpots[] = {
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back"},
    {2, 114, 166, 88, 115, "Visit Zivod Arozuvazu"},
    {3, 104, 290, 110, 51, "Visit Dareridaz"},
    {4, 434, 162, 85, 82, "Visit Tallgrass Games"},
    {5, 442, 296, 72, 70, "Visit Brackwater Software"},
};
constexpr HotspotPlace kHelpSpots[] = {
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back to Laptop"},
    {2, 456, 348, 30, 30, "Page Down"},
    {3, 494, 348, 30, 30, "Page Up"},
};
// The same rectangle that LayoutBlindMap gives its own hotspot 0.
constexpr HotspotPlace kCitationSpots[] = {
    {0, 18, 180, 61, 33, "Close Laptop"},
};
constexpr HotspotPlace kNewSeasonSpots[] = {
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 170, 31, "Start Season"},
};
constexpr HotspotPlace kBarbecueSpots[] = {
    {0, 42, 388, 70, 42, "Back to the Truck"},
};
constexpr HotspotPlace kSeasonOverSpots[] = {
    {0, 20, 166, 63, 41, "To the Truck"},
    {1, 432, 168, 198, 39, "Start a New Season"},
};
constexpr HotspotPlace kDuckGuideSpots[] = {
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back"},
};

// The name functions capture nothing, which is what lets them convert to the plain function
// pointers of ScreenSpec. The spans own nothing, so the arrays they view must keep static
// lifetime.
const ScreenSpec kScreens[] = {
    {kScreenHome, [](const GameState& g) { return "\\Art\\if0" + Cover(g) + ".bmp"; }, kHomeSpots,
     press::Home},
    {kScreenCab, [](const GameState& g) { return "\\Art\\if1" + Cover(g) + ".bmp"; }, kCabSpots,
     press::Cab},
    {kScreenTailgate, [](const GameState& g) { return "\\Art\\if2" + Cover(g) + ".bmp"; },
     kTailgateSpots, press::Tailgate},
    {kScreenBooklet, [](const GameState& g) { return "\\Art\\if3" + Cover(g) + ".bmp"; },
     kBookletSpots, press::Booklet},
    {kScreenBlindMap,
     [](const GameState& g) {
       // Two numbers follow the 4: cover 1 at location 3 gives \Art\if413.bmp. The empty hotspot
       // list below makes ScreenLayout return nothing, which sends SetupScreenLabels on to its
       // blind map branch.
       return "\\Art\\if4" + Cover(g) + Num(g.Season.LocationType) + ".bmp";
     },
     {},
     press::BlindMap},
    {kScreenLaptop,
     [](const GameState& g) { return "\\Art\\if5" + Num(g.Season.SeasonMonth) + ".bmp"; },
     kLaptopSpots, press::Laptop},
    {kScreenOptions, [](const GameState&) { return std::string("\\Art\\if60.bmp"); }, kOptionsSpots,
     press::Options},
    {kScreenWebLinks, [](const GameState&) { return std::string("\\Art\\if70.bmp"); },
     kWebLinksSpots, press::WebLinks},
    {kScreenHelp, [](const GameState& g) { return "\\Art\\if8" + Num(g.HelpPage) + ".bmp"; },
     kHelpSpots, press::Help},
    {kScreenCitation, [](const GameState& g) { return "\\Art\\if9" + Cover(g) + ".bmp"; },
     kCitationSpots, press::Citation},
    // The decoy screen draws its own picture and hotspots (src/decoys).
    {kScreenDecoys, nullptr, {}, press::DecoyScreen},
    {kScreenNewSeason, [](const GameState&) { return std::string("\\Art\\ifp.bmp"); },
     kNewSeasonSpots, press::NewSeason},
    {kScreenBarbecue, [](const GameState& g) { return "\\Art\\ifbbq" + Cover(g) + ".bmp"; },
     kBarbecueSpots, press::Barbecue},
    {kScreenSeasonOver, [](const GameState&) { return std::string("\\Art\\ifno.bmp"); },
     kSeasonOverSpots, press::SeasonOver},
    {kScreenDuckGuide, [](const GameState&) { return std::string("\\Art\\ifdg.bmp"); },
     kDuckGuideSpots, press::DuckGuide},
};

}  // namespace

const ScreenSpec* FindScreen(Integer state) {
  // The first matching row wins, so a second row for the same state would never be reached.
  for (const ScreenSpec& s : kScreens)
    if (s.state == state) return &s;
  // An unknown state is an ordinary result: ScreenArtFile turns it into an empty name and
  // ScreenLayout into no layout.
  return nullptr;
}

}  // namespace rw
