// Laying out a menu screen: its picture, then its six hotspots.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/log.h"
#include "frontend/frontend.h"
#include "frontend/screens.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/safe_file.h"
#include "rules/rules.h"
#include "tables/guns.h"

namespace rw {
namespace {

// The places of the hotspots, screen by screen; a hotspot a screen does
// not name is parked outside the picture.
const HotspotPlace kLayout[] = {
    // home
    {0, 2, 266, 51, 33, "Exit Reedwing"},
    {1, 498, 418, 137, 55, "Start Hunting"},
    {2, 112, 108, 79, 189, "Select Player Options and Destination"},
    {3, 392, 94, 235, 185, "Select Shotgun"},
    {4, 388, 418, 90, 52, "Arcade Hunting"},
    // truck cab
    {0, 432, 136, 141, 61, "Exit the Suburban"},
    {1, 410, 260, 175, 91, "Change Player Options"},
    {2, 246, 332, 212, 89, "Select a Destination"},
    {3, 76, 120, 38, 38, "Tune the Radio..."},
    // tailgate
    {0, 292, 430, 71, 49, "Close the Tailgate"},
    {1, 182, 142, 390, 33, guns::kTable[1].tailgateTip},
    {2, 170, 176, 402, 29, guns::kTable[2].tailgateTip},
    {3, 162, 204, 390, 30, guns::kTable[3].tailgateTip},
    // destination booklet
    {0, 2, 226, 103, 43, "Close the Destination Booklet"},
    {1, 134, 36, 191, 171, "Pass Shooting Hunting"},
    {2, 130, 224, 185, 169, "Field Hunting"},
    {3, 388, 44, 187, 165, "Pothole Hunting"},
    {4, 382, 234, 189, 171, "Big Water Hunting"},
    // laptop
    {0, 144, 432, 87, 27, "Close Laptop"},
    {1, 96, 50, 145, 29, "New Season/Player"},
    {2, 96, 78, 145, 29, "Game Options"},
    {3, 96, 108, 145, 29, "Online Gameplay Help"},
    {4, 96, 138, 145, 29, "Vendor Web Links"},
    {5, 96, 168, 145, 29, "View Duck Guide"},
    // options, web links, help
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back"},
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back"},
    {2, 114, 166, 88, 115, "Visit Zivod Arozuvazu"},
    {3, 104, 290, 110, 51, "Visit Dareridaz"},
    {4, 434, 162, 85, 82, "Visit Tallgrass Games"},
    {5, 442, 296, 72, 70, "Visit Brackwater Software"},
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back to Laptop"},
    {2, 456, 348, 30, 30, "Page Down"},
    {3, 494, 348, 30, 30, "Page Up"},
    // citation, new season, barbecue, season over, duck guide
    {0, 18, 180, 61, 33, "Close Laptop"},
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 170, 31, "Start Season"},
    {0, 42, 388, 70, 42, "Back to the Truck"},
    {0, 20, 166, 63, 41, "To the Truck"},
    {1, 432, 168, 198, 39, "Start a New Season"},
    {0, 142, 428, 61, 33, "Close Laptop"},
    {1, 96, 348, 147, 31, "Back"},
};

// Where each screen's rows start in kLayout and how many it has.
struct LayoutRange {
  Integer state;
  int first, count;
};
constexpr LayoutRange kRanges[] = {
    {kScreenHome, 0, 5},       {kScreenCab, 5, 4},       {kScreenTailgate, 9, 4},
    {kScreenBooklet, 13, 5},   {kScreenLaptop, 18, 6},   {kScreenOptions, 24, 2},
    {kScreenWebLinks, 26, 6},  {kScreenHelp, 32, 4},     {kScreenCitation, 36, 1},
    {kScreenNewSeason, 37, 2}, {kScreenBarbecue, 39, 1}, {kScreenSeasonOver, 40, 2},
    {kScreenDuckGuide, 42, 2},
};

void Place(Control& c, int left, int top, int width, int height) {
  c.left = left;
  c.top = top;
  c.width = width;
  c.height = height;
}

void Park(Control& c) {
  Place(c, -10, -10, 1, 1);
}

// A number of the file as a pixel position, rounded as the platform rounds
// and held within what a position can be.
int ToPixel(double v) {
  return CInt(std::clamp(v, -32768.0, 32767.0));
}

// The blind map's hotspots from its location data file; false (after the
// message) when the file cannot serve.
bool LayoutBlindMap(FrmMain& w) {
  Place(w.lblMainScreen[0], 18, 180, 61, 33);
  Park(w.lblMainScreen[5]);
  std::string game = "\\l" + std::to_string(w.Season.LocationType) + ".txt";
  auto numbers = ReadLocationFile(ResolvePath(game));
  if (!numbers) {
    LogLine("file").Str("op", "unreadable").Str("path", game);
    MsgBox(w, "There is no valid Data File for Location " + std::to_string(w.Season.LocationType),
           MsgButtons::Ok, MsgIcon::None);
    return false;
  }
  for (int i = 1; i <= 4; ++i)
    Place(w.lblMainScreen[i], ToPixel((*numbers)[2 * (i - 1)]),
          ToPixel((*numbers)[2 * (i - 1) + 1]), 38, 38);
  w.lblMainScreen[0].tooltip = "Close Laptop";
  for (int i = 1; i <= 4; ++i) w.lblMainScreen[i].tooltip = "Blind " + std::to_string(i);
  return true;
}

}  // namespace

std::optional<std::vector<HotspotPlace>> ScreenLayout(Integer state) {
  for (const LayoutRange& r : kRanges)
    if (r.state == state)
      return std::vector<HotspotPlace>(kLayout + r.first, kLayout + r.first + r.count);
  return std::nullopt;
}

std::optional<std::array<double, 8>> ReadLocationFile(const std::string& hostPath) {
  // Eight numbers fit in far less; a huge file is not read through, and a
  // FIFO or device of that name is refused.
  constexpr size_t kMaxBytes = 64 * 1024;
  std::string text;
  if (ReadFileBounded(hostPath, kMaxBytes, text).status != ReadStatus::Ok) return std::nullopt;
  if (text.empty()) return std::nullopt;

  // Numbers are separated by commas or line breaks, with blanks around them
  // ignored; anything after the eighth is never looked at.
  std::array<double, 8> out{};
  size_t at = 0;
  int n = 0;
  auto isSep = [](char c) { return c == ',' || c == '\n' || c == '\r' || c == ' ' || c == '\t'; };
  while (n < 8) {
    while (at < text.size() && isSep(text[at])) ++at;
    if (at >= text.size()) return std::nullopt;
    size_t end = at;
    while (end < text.size() && !isSep(text[end])) ++end;
    std::string token = text.substr(at, end - at);
    // Plain decimal numbers only (no hexadecimal, no "inf").
    if (token.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
    char* stop = nullptr;
    double v = std::strtod(token.c_str(), &stop);
    if (stop != token.c_str() + token.size() || !std::isfinite(v)) return std::nullopt;
    out[n++] = v;
    at = end;
  }
  return out;
}

void SetupScreenLabels(FrmMain& w) {
  SetupScreenArt(w);

  for (Control& h : w.lblMainScreen) {
    h.tooltip.clear();
    h.visible = false;
  }
  w.lblCal.visible = false;
  // The decoy screen's attraction bar lies over the arcade hotspot; it is
  // shown only while the decoy screen runs, never on a menu screen.
  w.lblAttraction.visible = false;

  if (w.ScreenState == kScreenHome) ResetGameBag(w);

  if (auto layout = ScreenLayout(w.ScreenState)) {
    for (Control& h : w.lblMainScreen) Park(h);
    for (const HotspotPlace& p : *layout) {
      Control& h = w.lblMainScreen[p.index];
      Place(h, p.left, p.top, p.width, p.height);
      h.tooltip = p.tooltip;
    }
    if (w.ScreenState == kScreenLaptop) {
      w.lblCal.visible = true;
      w.lblCal.backStyle = kOpaque;
    }
  } else if (w.ScreenState == kScreenBlindMap) {
    for (int i = 1; i <= 4; ++i) Park(w.lblMainScreen[i]);
    if (!LayoutBlindMap(w)) {
      // No blinds to show, but never a screen without a way back.
      w.lblMainScreen[0].tooltip = "Close Laptop";
      w.lblMainScreen[0].visible = true;
      LogLine("layout")
          .Str("note", "blind map without a valid location file")
          .Int("LocationType", w.Season.LocationType);
      return;
    }
  }

  for (Control& h : w.lblMainScreen) h.visible = true;
}

}  // namespace rw
