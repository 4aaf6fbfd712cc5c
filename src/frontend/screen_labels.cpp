// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out a menu screen: its picture, then its six hotspots.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "engine/log.h"
#include "frontend/frontend.h"
#include "frontend/screen_table.h"
#include "frontend/screens.h"
#include "platform/paths.h"
#include "platform/runtime.h"
#include "platform/safe_file.h"
#include "rules/rules.h"

namespace rw {
namespace {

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
  const ScreenSpec* screen = FindScreen(state);
  if (!screen || screen->hotspots.empty()) return std::nullopt;
  return std::vector<HotspotPlace>(screen->hotspots.begin(), screen->hotspots.end());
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
