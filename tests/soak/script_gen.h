// SPDX-License-Identifier: GPL-3.0-or-later
// Random play for the headless game: from a seed, a script that drives one
// hunting style (or the menus) for a stretch of game time with moves,
// clicks of both buttons on the view, the panel labels, the decoy screen,
// keys, calls, reloads and the ways out of the blind and back in.
//
// The script cannot see the game, so after every step that may leave the
// blind it walks the way back in; a step that lands elsewhere is just one
// more random click somewhere.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace rw::soak {

enum class Style { Field, Pothole, BigWater, Pass, Arcade, Menus };

inline const char* StyleName(Style s) {
  switch (s) {
    case Style::Field:
      return "field";
    case Style::Pothole:
      return "pothole";
    case Style::BigWater:
      return "big_water";
    case Style::Pass:
      return "pass";
    case Style::Arcade:
      return "arcade";
    default:
      return "menus";
  }
}

// The game's location number of a hunting style (0 for arcade and menus).
inline int LocationOf(Style s) {
  switch (s) {
    case Style::Pass:
      return 1;
    case Style::Field:
      return 2;
    case Style::Pothole:
      return 3;
    case Style::BigWater:
      return 4;
    default:
      return 0;
  }
}

// A small generator of our own: the same seed gives the same script with
// every standard library.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 16);
  }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % uint32_t(hi - lo + 1)); }
  double Real(double lo, double hi) { return lo + (hi - lo) * (Next() / 4294967296.0); }
  bool Chance(double p) { return Real(0, 1) < p; }

 private:
  uint64_t state_;
};

struct Rect {
  int left, top, width, height;
};

// Every hotspot of every menu screen, and the option controls.
inline const std::vector<Rect>& MenuHotspots() {
  static const std::vector<Rect> spots = {
      {498, 418, 137, 55},
      {112, 108, 79, 189},
      {392, 94, 235, 185},
      {388, 418, 90, 52},
      {432, 136, 141, 61},
      {410, 260, 175, 91},
      {246, 332, 212, 89},
      {76, 120, 38, 38},
      {292, 430, 71, 49},
      {182, 142, 390, 33},
      {170, 176, 402, 29},
      {162, 204, 390, 30},
      {2, 226, 103, 43},
      {134, 36, 191, 171},
      {130, 224, 185, 169},
      {388, 44, 187, 165},
      {382, 234, 189, 171},
      {144, 432, 87, 27},
      {96, 50, 145, 29},
      {96, 78, 145, 29},
      {96, 108, 145, 29},
      {96, 138, 145, 29},
      {96, 168, 145, 29},
      {142, 428, 61, 33},
      {96, 348, 147, 31},
      {114, 166, 88, 115},
      {104, 290, 110, 51},
      {434, 162, 85, 82},
      {442, 296, 72, 70},
      {456, 348, 30, 30},
      {494, 348, 30, 30},
      {18, 180, 61, 33},
      {96, 348, 170, 31},
      {42, 388, 70, 42},
      {20, 166, 63, 41},
      {432, 168, 198, 39},
      // The blinds of the four maps, the option check boxes and the slider.
      {132, 118, 38, 38},
      {300, 292, 38, 38},
      {410, 96, 38, 38},
      {462, 262, 38, 38},
      {150, 114, 34, 34},
      {150, 160, 34, 34},
      {250, 262, 41, 17},
  };
  return spots;
}

// "Exit Reedwing" ends the program; the menus reach it only rarely.
inline bool OnExit(int x, int y) {
  return x >= 2 && x < 53 && y >= 266 && y < 299;
}

// The hunting panel's labels (Map and Truck left out: they leave).
inline const std::vector<Rect>& PanelLabels() {
  static const std::vector<Rect> labels = {
      {236, 378, 105, 91}, {126, 378, 103, 91}, {512, 374, 115, 47}, {512, 422, 113, 47},
      {388, 382, 113, 19}, {388, 401, 113, 19}, {388, 420, 113, 19}, {388, 439, 113, 19},
  };
  return labels;
}

class ScriptWriter {
 public:
  ScriptWriter(uint64_t seed, std::vector<std::pair<int, int>> blinds, double dumpEvery)
      : r_(seed), blinds_(std::move(blinds)), dumpEvery_(dumpEvery) {}

  double time() const { return t_; }
  std::string text() const { return out_.str(); }

  void Wait(double s) {
    out_ << "wait " << s << "\n";
    t_ += s;
    if (dumpEvery_ > 0 && t_ >= nextDump_) {
      out_ << "dump d" << dumpTimes_.size() << ".json\n";
      dumpTimes_.push_back(t_);
      nextDump_ = t_ + dumpEvery_;
    }
  }
  void Click(char button, int x, int y) {
    out_ << "click " << button << " " << x << " " << y << "\n";
  }
  void ClickIn(const Rect& rc) {
    Click('L', rc.left + r_.Int(1, rc.width - 2), rc.top + r_.Int(1, rc.height - 2));
  }
  void Line(const std::string& s) { out_ << s << "\n"; }
  const std::vector<double>& dumpTimes() const { return dumpTimes_; }

  // From the home screen to a blind of the style.
  void IntoTheBlind(Style style) {
    Wait(6);  // the splash
    // The tailgate and one of the three guns.
    Click('L', 500, 180);
    Wait(2);
    const int gun = r_.Int(1, 3);
    Click('L', 300, gun == 1 ? 158 : gun == 2 ? 190 : 219);
    Wait(2);
    if (style == Style::Arcade) {
      Click('L', 430, 444);
      Wait(3);
      return;
    }
    if (style == Style::Menus) return;
    Click('L', 150, 200);  // into the cab
    Wait(2);
    Click('L', 350, 370);  // the destination booklet
    Wait(2);
    static const int kKind[5][2] = {{0, 0}, {230, 120}, {220, 300}, {480, 126}, {476, 320}};
    const int loc = LocationOf(style);
    Click('L', kKind[loc][0], kKind[loc][1]);
    Wait(2);
    Click('L', 500, 165);  // out of the cab
    Wait(2);
    BackToTheBlind(style);
  }

  // From the home screen (or the map) into a random blind.
  void BackToTheBlind(Style style) {
    if (style == Style::Arcade) {
      Click('L', 430, 444);
      Wait(3);
      return;
    }
    Click('L', 560, 440);  // "Start Hunting": the blind map
    Wait(2.5);
    PickBlind();
  }

  void PickBlind() {
    const auto& b = blinds_[r_.Int(0, static_cast<int>(blinds_.size()) - 1)];
    Click('L', b.first + r_.Int(2, 36), b.second + r_.Int(2, 36));
    Wait(3);
  }

  // One random step in the blind. Now and then the way back in from the
  // home screen, in case a step went astray: in the blind it only shows
  // the game sling and fires.
  void HuntStep(Style style) {
    if (t_ >= nextRecovery_) {
      nextRecovery_ = t_ + r_.Real(15, 30);
      if (style == Style::Arcade) {
        Click('L', 430, 444);  // on the panel: a call, disabled in arcade
        Wait(3);
      } else {
        Click('L', 560, 440);
        Wait(2.5);
        PickBlind();
      }
    }
    const double p = r_.Real(0, 100);
    const int vx = r_.Int(0, 639), vy = r_.Int(0, 359);
    if (p < 30) {
      out_ << "move " << vx << " " << vy << "\n";
    } else if (p < 44) {
      Click('R', vx, vy);  // raise or lower the gun
    } else if (p < 62) {
      Click('L', vx, vy);  // a shot, or a bird picked for the dog
    } else if (p < 66) {
      // A swing with the button held.
      out_ << "down L " << vx << " " << vy << "\n";
      for (int i = r_.Int(1, 6); i > 0; --i) {
        out_ << "move " << r_.Int(-40, 680) << " " << r_.Int(-40, 400) << "\n";
        Wait(r_.Real(0.02, 0.2));
      }
      out_ << "up L " << r_.Int(0, 639) << " " << r_.Int(0, 359) << "\n";
    } else if (p < 69) {
      // Off the picture altogether.
      out_ << "move " << r_.Int(-300, 940) << " " << r_.Int(-300, 780) << "\n";
    } else if (p < 80) {
      const Rect& l = PanelLabels()[r_.Int(0, static_cast<int>(PanelLabels().size()) - 1)];
      if (l.left == 126 && style != Style::Pass && style != Style::Arcade) {
        DecoyDetour();
      } else {
        out_ << "click " << (r_.Chance(0.8) ? 'L' : 'R') << " " << l.left + r_.Int(1, l.width - 2)
             << " " << l.top + r_.Int(1, l.height - 2) << "\n";
      }
    } else if (p < 84) {
      // Anywhere on the panel but the two labels that leave.
      Click(r_.Chance(0.5) ? 'L' : 'R', r_.Int(122, 639), r_.Int(360, 479));
    } else if (p < 90) {
      Key();
    } else if (p < 90.6) {
      // The map, and another blind.
      Click('L', r_.Int(12, 117), r_.Int(376, 421));
      Wait(3);
      if (style == Style::Arcade) {
        BackToTheBlind(style);
      } else {
        PickBlind();
      }
    } else if (p < 91.0) {
      // The truck: past the citation or the barbecue, home, and back out.
      Click('L', r_.Int(10, 119), r_.Int(426, 467));
      Wait(4);
      if (style != Style::Arcade) {
        Click('L', 48, 196);  // the citation's "Close Laptop"
        Wait(3);
        Click('L', 77, 409);  // the barbecue's "Back to the Truck"
        Wait(4);
      }
      BackToTheBlind(style);
    } else {
      Click('L', 288, 420);  // reload: the commonest panel command
    }
    Wait(r_.Chance(0.3) ? 0.02 : r_.Real(0.05, 0.6));
  }

  void DecoyDetour() {
    Click('L', r_.Int(128, 227), r_.Int(380, 467));
    Wait(1.5);
    for (int i = r_.Int(1, 30); i > 0; --i) {
      const double p = r_.Real(0, 100);
      if (p < 60) {
        Click('L', r_.Int(0, 639), r_.Int(0, 372));
      } else if (p < 80) {
        Click('R', r_.Int(0, 639), r_.Int(0, 372));
      } else if (p < 87) {
        Click('L', r_.Int(19, 84), r_.Int(400, 462));  // drake
      } else if (p < 94) {
        Click('L', r_.Int(91, 156), r_.Int(400, 462));  // hen
      } else if (p < 97) {
        Click('L', r_.Int(271, 356), r_.Int(376, 464));  // remove all
      } else {
        out_ << "move " << r_.Int(0, 639) << " " << r_.Int(0, 479) << "\n";
      }
      Wait(r_.Real(0.02, 0.3));
    }
    Click('L', r_.Int(498, 625), r_.Int(374, 465));  // back to the blind
    Wait(1);
  }

  void Key() {
    static const char* kKeys[] = {"Escape", "Enter", "Backspace", "Tab", "Space", "Left",
                                  "Up",     "Right", "Down",      "a",   "Z",     "q",
                                  "7",      "0",     ",",         "#"};
    const char* k = kKeys[r_.Int(0, 15)];
    if (r_.Chance(0.1)) {
      out_ << "key Shift+down\nkey " << k << "\nkey Shift+up\n";
    } else {
      out_ << "key " << k << "\n";
    }
    if (std::string(k) == "Escape") {
      // After a decoy detour Escape opens the decoy screen again: its way
      // back lies on the Retrieve label of the panel.
      Wait(1);
      Click('L', 560, 400);
      Wait(1);
    }
  }

  // One random step through the menu screens.
  void MenuStep() {
    const double p = r_.Real(0, 100);
    if (p < 55) {
      const Rect& rc = MenuHotspots()[r_.Int(0, static_cast<int>(MenuHotspots().size()) - 1)];
      int x = rc.left + r_.Int(1, rc.width - 2), y = rc.top + r_.Int(1, rc.height - 2);
      if (OnExit(x, y) && !r_.Chance(0.02)) y = 320;
      out_ << "click " << (r_.Chance(0.85) ? 'L' : 'R') << " " << x << " " << y << "\n";
    } else if (p < 70) {
      int x = r_.Int(-20, 660), y = r_.Int(-20, 500);
      if (OnExit(x, y)) y = 320;
      Click(r_.Chance(0.7) ? 'L' : 'R', x, y);
    } else if (p < 78) {
      out_ << "move " << r_.Int(0, 639) << " " << r_.Int(0, 479) << "\n";
    } else if (p < 86) {
      Key();
    } else if (p < 90) {
      // A name typed where the name box may be, then confirmed or not.
      static const char* kNames[] = {"Al", "A much too long player name", "", " x", "Zoe K"};
      const char* n = kNames[r_.Int(0, 4)];
      if (*n) out_ << "type " << n << "\n";
      if (r_.Chance(0.5)) out_ << "key Enter\n";
    } else if (p < 94) {
      out_ << "answer " << (r_.Chance(0.5) ? "yes" : "no") << "\n";
    } else if (p < 97) {
      // The slider dragged.
      out_ << "down L " << r_.Int(250, 290) << " 270\nmove " << r_.Int(230, 310) << " 270\n";
      Wait(0.1);
      out_ << "up L " << r_.Int(230, 310) << " 270\n";
    } else {
      // An outing begun from the menus, played a little.
      Click('L', 560, 440);
      Wait(2.5);
      PickBlind();
      for (int i = r_.Int(5, 40); i > 0; --i) HuntStep(Style::Field);
      Click('L', r_.Int(10, 119), r_.Int(426, 467));
      Wait(3);
    }
    Wait(r_.Chance(0.4) ? 0.05 : r_.Real(0.1, 2.0));
  }

 private:
  Random r_;
  std::vector<std::pair<int, int>> blinds_;
  double dumpEvery_;
  double nextDump_ = 0;
  double nextRecovery_ = 20;
  double t_ = 0;
  std::vector<double> dumpTimes_;
  std::ostringstream out_;
};

// A whole script: into the style, then random steps for about seconds of
// game time, with a state dump every dumpEvery seconds or a little more
// (d0.json, d1.json..; dumpTimes gets the game time of each).
// blinds: the top-left corners of the style's four blinds.
inline std::string SoakScript(Style style, uint64_t seed, double seconds, double dumpEvery,
                              const std::vector<std::pair<int, int>>& blinds,
                              std::vector<double>* dumpTimes) {
  ScriptWriter s(seed, blinds.empty() ? std::vector<std::pair<int, int>>{{132, 118}} : blinds,
                 dumpEvery);
  s.Line("# random play, " + std::string(StyleName(style)) + ", seed " + std::to_string(seed));
  s.IntoTheBlind(style);
  while (s.time() < seconds) {
    if (style == Style::Menus) {
      s.MenuStep();
    } else {
      s.HuntStep(style);
    }
  }
  if (dumpTimes) *dumpTimes = s.dumpTimes();
  return s.text();
}

}  // namespace rw::soak
