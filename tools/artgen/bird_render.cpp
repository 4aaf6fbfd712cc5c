// SPDX-License-Identifier: GPL-3.0-or-later
// The species renderer. Each bird is a small 3D model of ellipsoids (body,
// breast, rear, tail, neck, head, bill, plumage marks) and two flat wings,
// turned to the pose, projected straight onto the picture and painted back
// to front. Every pose, the tumble, the lying bird and the hanging bird come
// from the same model, so a species keeps its field marks from every side.
#include "bird_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rw::art {
namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) {
  return deg * kPi / 180.0;
}

struct Col {
  double r = 0, g = 0, b = 0;
};
constexpr Col Hex(uint32_t v) {
  return Col{((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
Col Scale(Col c, double k) {
  return Col{std::clamp(c.r * k, 0.0, 1.0), std::clamp(c.g * k, 0.0, 1.0),
             std::clamp(c.b * k, 0.0, 1.0)};
}
Col Mix(Col a, Col b, double t) {
  return Col{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct V3 {
  double f = 0, u = 0, s = 0;  // forward, up, side (bird's own axes)
};

// One small plumage mark lying on a part's surface (eye, crescent, crown,
// chinstrap ...). Side marks are mirrored onto both sides of the bird.
struct Mark {
  V3 at;     // centre, relative to the part's centre, side component >= 0
  V3 radii;  // semi-axes along the bird's axes
  Col colour;
  bool mirrored = true;
  double tilt = 0;  // degrees, nose-up rotation of the mark
};

struct Part {
  Part() = default;
  Part(V3 c, V3 r, Col col, double t = 0) : centre(c), radii(r), colour(col), tilt(t) {}
  V3 centre;
  V3 radii;
  Col colour;
  double tilt = 0;  // degrees, nose-up rotation of the part about the side axis
  std::vector<Mark> marks;
  bool mottled = false;  // hen-style scallops painted over it
  bool outline = true;
  bool glossy = false;  // the head's sheen
};

enum class Posture { kFlying, kUpright, kHanging, kLying };

// Everything that tells one species and sex from another.
struct Look {
  double scale = 0.9;  // of the 40-pixel cell
  Col head, neck, breast, body, back, rear, tail, bill, billTip, eye{Hex(0x1A1008)};
  Col forewing, speculum, speculumEdge, primaries, wingBase, underwing, belly;
  bool speculumEdged = false;
  bool mottled = false;
  Col mottleDark, mottleLight;
  bool goose = false;
  bool longTail = false;    // pintail
  bool crest = false;       // wood duck drake
  bool roundHead = false;   // redhead
  bool slopedHead = false;  // canvasback profile
  double neckLength = 1.0;
  Col headGloss;  // a sheen blended into the head's light side
  bool glossy = false;
  std::vector<Mark> headMarks;
  std::vector<Mark> neckMarks;
  // Drawn for the flight sheets, which the hunt shrinks to 16 .. 28 pixels
  // by dropping pixels: a bigger head, field marks no thinner than a pixel
  // at that size, broad mottling, a heavier outline and no fine lines.
  bool bold = false;
};

// Field marks widened for the bold flight sheets: no semi-axis under 1.3
// units (a pixel at 24), and a little larger all round.
Mark Widened(Mark m, double headScale) {
  m.at = {m.at.f * headScale, m.at.u * headScale, m.at.s * headScale};
  m.radii = {std::max(m.radii.f * 1.25, 1.3), std::max(m.radii.u * 1.25, 1.3),
             std::max(m.radii.s * 1.25, 1.0)};
  return m;
}

Look LookOf(int species, int sex) {
  const bool hen = sex == kHen;
  Look l;
  // The common hen of the dabblers: mottled brown with buff edges.
  auto henBrown = [&l]() {
    l.head = Hex(0x9A7C5A);
    l.neck = Hex(0x9A7C5A);
    l.breast = Hex(0x8E6A46);
    l.body = Hex(0x8A6642);
    l.back = Hex(0x6E5236);
    l.rear = Hex(0x7E5E3E);
    l.tail = Hex(0x6E5438);
    l.belly = Hex(0xA88C6A);
    l.wingBase = Hex(0x74593C);
    l.forewing = Hex(0x7A6046);
    l.primaries = Hex(0x5E4C3A);
    l.underwing = Hex(0xC8C0B0);
    l.mottled = true;
    l.mottleDark = Hex(0x4A3420);
    l.mottleLight = Hex(0xC8A878);
    l.bill = Hex(0xC07830);
    l.billTip = Hex(0x3A2A1A);
    l.headMarks.push_back({{0.6, 0.9, 2.3}, {2.4, 0.45, 0.5}, Hex(0x4A3424)});  // eye line
  };
  l.eye = Hex(0x1A1008);
  l.underwing = Hex(0xD8D4CC);
  l.speculumEdge = Hex(0xF4F4F0);
  switch (species) {
    case 1:  // Mallard
      l.scale = 0.9;
      if (!hen) {
        l.head = Hex(0x1E5E34);
        l.glossy = true;
        l.headGloss = Hex(0x3AA060);
        l.neck = Hex(0x1E5E34);
        l.breast = Hex(0x6A3420);
        l.body = Hex(0xB4B2AC);
        l.back = Hex(0x7A7468);
        l.rear = Hex(0x1C1C1C);
        l.tail = Hex(0xE8E8E4);
        l.belly = Hex(0xCAC8C2);
        l.wingBase = Hex(0x8A8478);
        l.forewing = Hex(0x9A948A);
        l.primaries = Hex(0x6A6660);
        l.bill = Hex(0xE0C030);
        l.billTip = Hex(0xC8A828);
        l.neckMarks.push_back({{-1.2, 0, 0}, {0.6, 2.75, 2.75}, Hex(0xFFFFFF), false});
      } else {
        henBrown();
        l.bill = Hex(0xD88030);
        l.billTip = Hex(0x2A2018);
      }
      l.speculum = Hex(0x2E3ED0);
      l.speculumEdged = true;
      break;
    case 2:  // Black duck: both sexes sooty with a paler head
      l.scale = 0.9;
      l.head = Hex(0x8E806C);
      l.neck = Hex(0x7E705E);
      l.breast = Hex(0x4A3A2C);
      l.body = Hex(0x3C2E22);
      l.back = Hex(0x30251C);
      l.rear = Hex(0x34281E);
      l.tail = Hex(0x2E241A);
      l.belly = Hex(0x4A3A2C);
      l.wingBase = Hex(0x3A2E24);
      l.forewing = Hex(0x3E3228);
      l.primaries = Hex(0x2E261E);
      l.underwing = Hex(0xF2F0EA);
      l.speculum = Hex(0x5A3AA0);
      l.mottled = true;
      l.mottleDark = Hex(0x221810);
      l.mottleLight = Hex(0x6A5644);
      l.bill = hen ? Hex(0x7A7A34) : Hex(0xD8C034);
      l.billTip = Scale(l.bill, 0.7);
      l.headMarks.push_back({{0.6, 0.9, 2.3}, {2.4, 0.45, 0.5}, Hex(0x4A3C30)});
      break;
    case 3:  // Gadwall
      l.scale = 0.88;
      if (!hen) {
        l.head = Hex(0x8C7C68);
        l.neck = Hex(0x8C7C68);
        l.breast = Hex(0x6E6A64);
        l.body = Hex(0x8E8C86);
        l.back = Hex(0x6E6860);
        l.rear = Hex(0x141414);
        l.tail = Hex(0x3A3A38);
        l.belly = Hex(0xD8D6D0);
        l.wingBase = Hex(0x807A70);
        l.forewing = Hex(0x8A4A2A);
        l.primaries = Hex(0x5E5A54);
        l.bill = Hex(0x3A3A3A);
        l.billTip = Hex(0x2A2A2A);
        l.mottled = true;  // the fine grey vermiculation
        l.mottleDark = Hex(0x5E5C58);
        l.mottleLight = Hex(0xB0AEA8);
      } else {
        henBrown();
        l.bill = Hex(0xD88A34);
        l.billTip = Hex(0x4A3A2A);
      }
      l.speculum = Hex(0xF6F6F2);
      break;
    case 4:  // Wigeon
      l.scale = 0.86;
      if (!hen) {
        l.head = Hex(0xB8B2A8);
        l.neck = Hex(0xB0A8A0);
        l.breast = Hex(0xB07868);
        l.body = Hex(0xB8806C);
        l.back = Hex(0x8A7468);
        l.rear = Hex(0x181818);
        l.tail = Hex(0x3A3834);
        l.belly = Hex(0xF0EEE8);
        l.wingBase = Hex(0x8A8078);
        l.forewing = Hex(0xF4F4F0);
        l.primaries = Hex(0x5E5A54);
        l.speculum = Hex(0x1E6A40);
        l.headMarks.push_back({{0.4, 2.7, 0}, {2.6, 0.8, 1.1}, Hex(0xF8F6EA), false});
        l.headMarks.push_back({{-0.9, 0.7, 2.3}, {2.4, 1.2, 0.6}, Hex(0x1E7A48)});
      } else {
        henBrown();
        l.head = Hex(0x8A7A6C);
        l.neck = Hex(0x8A7A6C);
        l.body = Hex(0xA8683E);
        l.breast = Hex(0xA06A44);
        l.forewing = Hex(0xB0A89C);
        l.speculum = Hex(0x2E4E3A);
        l.headMarks.clear();
      }
      l.bill = Hex(0x8898AC);
      l.billTip = Hex(0x1E1E1E);
      break;
    case 5:  // Wood duck
      l.scale = 0.8;
      if (!hen) {
        l.head = Hex(0x1C4E3A);
        l.glossy = true;
        l.headGloss = Hex(0x6A3A8A);
        l.neck = Hex(0x1C3E30);
        l.breast = Hex(0x7A3422);
        l.body = Hex(0xC8B07A);
        l.back = Hex(0x2E2A2A);
        l.rear = Hex(0x2A2020);
        l.tail = Hex(0x222022);
        l.belly = Hex(0xEAE6DA);
        l.wingBase = Hex(0x3A3438);
        l.forewing = Hex(0x4A3A5A);
        l.primaries = Hex(0x3A3A3E);
        l.speculum = Hex(0x2A50A0);
        l.bill = Hex(0xD03020);
        l.billTip = Hex(0x1A1A1A);
        l.eye = Hex(0xE02010);
        l.crest = true;
        l.headMarks.push_back({{-0.8, 2.3, 2.0}, {3.6, 0.35, 0.6}, Hex(0xF4F4F4)});
        l.headMarks.push_back({{-0.6, -0.7, 2.1}, {3.0, 0.35, 0.6}, Hex(0xF4F4F4)});
        l.headMarks.push_back({{0.6, -2.2, 0}, {1.8, 0.9, 1.7}, Hex(0xF6F6F2), false});
        l.neckMarks.push_back({{1.0, -0.2, 2.2}, {0.5, 1.8, 0.5}, Hex(0xF4F4F4)});
      } else {
        henBrown();
        l.head = Hex(0x8A8276);
        l.neck = Hex(0x8A8276);
        l.breast = Hex(0x7E6E5C);
        l.body = Hex(0x8A7A66);
        l.back = Hex(0x5E544A);
        l.speculum = Hex(0x2A4A90);
        l.bill = Hex(0x4A4A4E);
        l.billTip = Hex(0x2A2A2A);
        l.crest = true;
        l.headMarks.clear();
        l.headMarks.push_back({{0.0, 0.9, 2.3}, {1.7, 1.0, 0.6}, Hex(0xF8F8F4)});
        l.headMarks.push_back({{0.6, -2.2, 0}, {1.8, 0.9, 1.7}, Hex(0xEEEAE0), false});
      }
      break;
    case 6:  // Blue-winged teal
      l.scale = 0.66;
      if (!hen) {
        l.head = Hex(0x4A5878);
        l.neck = Hex(0x4A5878);
        l.breast = Hex(0xA88058);
        l.body = Hex(0xA47C58);
        l.back = Hex(0x6A5440);
        l.rear = Hex(0x2A2420);
        l.tail = Hex(0x3A3028);
        l.belly = Hex(0xB89470);
        l.wingBase = Hex(0x6A5A48);
        l.primaries = Hex(0x54483C);
        l.bill = Hex(0x2A2A2E);
        l.billTip = Hex(0x1E1E1E);
        l.mottled = true;
        l.mottleDark = Hex(0x4A3422);
        l.mottleLight = Hex(0xC0A078);
        l.headMarks.push_back({{2.3, 0.3, 1.7}, {0.5, 1.7, 0.6}, Hex(0xFAFAF6)});
      } else {
        henBrown();
        l.bill = Hex(0x3A3A36);
        l.billTip = Hex(0x2A2A28);
      }
      l.forewing = Hex(0x8CB4DC);
      l.speculum = Hex(0x1E6A44);
      break;
    case 7:  // Green-winged teal
      l.scale = 0.6;
      if (!hen) {
        l.head = Hex(0x8A3A1C);
        l.neck = Hex(0x8A3A1C);
        l.breast = Hex(0xD8C8A8);
        l.body = Hex(0x9C9C9A);
        l.back = Hex(0x76767A);
        l.rear = Hex(0xD8C070);
        l.tail = Hex(0x4A4640);
        l.belly = Hex(0xEAE6DC);
        l.wingBase = Hex(0x6E6A64);
        l.forewing = Hex(0x7A766E);
        l.primaries = Hex(0x56524C);
        l.bill = Hex(0x2A2A2A);
        l.billTip = Hex(0x1E1E1E);
        l.headMarks.push_back({{-0.9, 0.8, 2.2}, {2.8, 1.0, 0.6}, Hex(0x1E7A52)});
      } else {
        henBrown();
        l.bill = Hex(0x4A4A40);
        l.billTip = Hex(0x2A2A28);
      }
      l.speculum = Hex(0x1E8A50);
      break;
    case 8:  // Cinnamon teal
      l.scale = 0.66;
      if (!hen) {
        l.head = Hex(0xA8401E);
        l.neck = Hex(0xA8401E);
        l.breast = Hex(0xA63E1C);
        l.body = Hex(0xA43C1E);
        l.back = Hex(0x6A3A24);
        l.rear = Hex(0x5A2A18);
        l.tail = Hex(0x4A3020);
        l.belly = Hex(0x8A3418);
        l.wingBase = Hex(0x6A4A36);
        l.primaries = Hex(0x54483C);
        l.bill = Hex(0x222222);
        l.billTip = Hex(0x1A1A1A);
        l.eye = Hex(0xD81E10);
      } else {
        henBrown();
        l.bill = Hex(0x3A3A36);
        l.billTip = Hex(0x2A2A28);
      }
      l.forewing = Hex(0x8CB4DC);
      l.speculum = Hex(0x1E6A44);
      break;
    case 9:  // Canvasback
      l.scale = 0.92;
      l.slopedHead = true;
      if (!hen) {
        l.head = Hex(0x8A2E16);
        l.neck = Hex(0x7A2A16);
        l.breast = Hex(0x161414);
        l.body = Hex(0xECEAE4);
        l.back = Hex(0xD8D6D0);
        l.rear = Hex(0x181616);
        l.tail = Hex(0x2A2826);
        l.belly = Hex(0xF0EEE8);
        l.wingBase = Hex(0xC8C6C0);
        l.forewing = Hex(0xD4D2CC);
        l.primaries = Hex(0x6A6864);
        l.speculum = Hex(0xB8B6B0);
        l.eye = Hex(0xD02010);
      } else {
        l.head = Hex(0xA88462);
        l.neck = Hex(0xA08060);
        l.breast = Hex(0x6A5038);
        l.body = Hex(0xB4ACA0);
        l.back = Hex(0x9A948A);
        l.rear = Hex(0x6A5A48);
        l.tail = Hex(0x5A4C3E);
        l.belly = Hex(0xD8D2C8);
        l.wingBase = Hex(0xA8A298);
        l.forewing = Hex(0xB0AAA0);
        l.primaries = Hex(0x6A6660);
        l.speculum = Hex(0xA8A298);
      }
      l.bill = Hex(0x1E1E1E);
      l.billTip = Hex(0x1A1A1A);
      break;
    case 10:  // Redhead
      l.scale = 0.88;
      l.roundHead = true;
      if (!hen) {
        l.head = Hex(0xB03A1A);
        l.neck = Hex(0xA03418);
        l.breast = Hex(0x161414);
        l.body = Hex(0x9A9EA2);
        l.back = Hex(0x7E8286);
        l.rear = Hex(0x1A1818);
        l.tail = Hex(0x2A2826);
        l.belly = Hex(0xE8E6E0);
        l.wingBase = Hex(0x8A8C8E);
        l.forewing = Hex(0x9A9C9E);
        l.primaries = Hex(0x5A5C5E);
        l.speculum = Hex(0xB8BCC0);
        l.eye = Hex(0xE8C020);
      } else {
        l.head = Hex(0x9A7A58);
        l.neck = Hex(0x9A7A58);
        l.breast = Hex(0x8E6E4E);
        l.body = Hex(0x947452);
        l.back = Hex(0x7A6046);
        l.rear = Hex(0x8A6A4A);
        l.tail = Hex(0x6A543E);
        l.belly = Hex(0xC8B49A);
        l.wingBase = Hex(0x8A7862);
        l.forewing = Hex(0x8E7E6A);
        l.primaries = Hex(0x6A5E50);
        l.speculum = Hex(0xA8A8A4);
      }
      l.bill = Hex(0x8A9AAE);
      l.billTip = Hex(0x161616);
      break;
    case 11:  // Pintail
      l.scale = 0.92;
      l.longTail = true;
      l.neckLength = 1.3;
      if (!hen) {
        l.head = Hex(0x4A3020);
        l.neck = Hex(0x4A3020);
        l.breast = Hex(0xF4F2EC);
        l.body = Hex(0xA2A2A0);
        l.back = Hex(0x7A7A78);
        l.rear = Hex(0x161616);
        l.tail = Hex(0x1E1E1E);
        l.belly = Hex(0xF4F2EC);
        l.wingBase = Hex(0x8A8884);
        l.forewing = Hex(0x9A9894);
        l.primaries = Hex(0x5E5C58);
        l.speculum = Hex(0x2A6A3A);
        l.bill = Hex(0x8A9AA8);
        l.billTip = Hex(0x1A1A1A);
        // The white of the breast running up the side of the neck.
        l.neckMarks.push_back({{0.4, 0.5, 1.9}, {3.6, 0.75, 0.6}, Hex(0xF8F8F4), true, 10});
        l.headMarks.push_back({{-2.4, -0.6, 1.8}, {0.5, 1.6, 0.6}, Hex(0xF8F8F4), true, -30});
      } else {
        henBrown();
        l.speculum = Hex(0x5A4A3A);
        l.bill = Hex(0x3A3A3E);
        l.billTip = Hex(0x2A2A2A);
      }
      break;
    case 12:  // Canada goose: both sexes alike
      l.scale = 1.0;
      l.goose = true;
      l.neckLength = 1.5;
      l.head = Hex(0x141414);
      l.neck = Hex(0x141414);
      l.breast = Hex(0xC8BCA6);
      l.body = Hex(0x8A7C68);
      l.back = Hex(0x6A5E4E);
      l.rear = Hex(0xF2F0EA);
      l.tail = Hex(0x141414);
      l.belly = Hex(0xD8D0C0);
      l.wingBase = Hex(0x6E6252);
      l.forewing = Hex(0x76695A);
      l.primaries = Hex(0x3A3430);
      l.speculum = Hex(0x6A5E50);
      l.underwing = Hex(0x7A6E60);
      l.bill = Hex(0x141414);
      l.billTip = Hex(0x101010);
      l.mottled = true;
      l.mottleDark = Hex(0x5A4E40);
      l.mottleLight = Hex(0xB0A48E);
      l.headMarks.push_back({{-0.2, -0.6, 1.9}, {1.6, 1.7, 0.8}, Hex(0xF8F8F4)});
      l.headMarks.push_back({{-0.2, -2.0, 0}, {1.5, 0.9, 1.6}, Hex(0xF8F8F4), false});
      break;
    default:  // 13, Snow goose: white with black wing tips
      l.scale = 0.97;
      l.goose = true;
      l.neckLength = 1.3;
      l.head = Hex(0xF4F2EC);
      l.neck = Hex(0xF0EEE8);
      l.breast = Hex(0xF2F0EA);
      l.body = Hex(0xEEECE6);
      l.back = Hex(0xE4E2DC);
      l.rear = Hex(0xF0EEE8);
      l.tail = Hex(0xE8E6E0);
      l.belly = Hex(0xF4F2EC);
      l.wingBase = Hex(0xE8E6E0);
      l.forewing = Hex(0xEEECE6);
      l.primaries = Hex(0x1A1A1A);
      l.speculum = Hex(0xDCDAD4);
      l.underwing = Hex(0xF0EEE8);
      l.bill = Hex(0xE88A94);
      l.billTip = Hex(0xE07C86);
      l.headMarks.push_back({{3.0, -0.9, 0.9}, {1.2, 0.35, 0.4}, Hex(0x2A2A2A)});  // the grin
      break;
  }
  if (l.mottleDark.r == 0 && l.mottleDark.g == 0 && l.mottleDark.b == 0) {
    l.mottleDark = Scale(l.body, 0.7);
    l.mottleLight = Scale(l.body, 1.2);
  }
  return l;
}

// --- The camera -----------------------------------------------------------

struct Pose3 {
  double yaw = 180;  // degrees: 180 forward = screen left, 90 towards the hunter
  double roll = 0;   // about the bird's forward axis
  double nose = 0;   // nose-up pitch of the whole bird
  double spin = 0;   // rotation in the picture plane
  double view = 14;  // the hunter sees the birds a little from above
};

struct Proj {
  double x, y, depth;
};

class Camera {
 public:
  Camera(const Pose3& p, double cx, double cy, double k) : cx_(cx), cy_(cy), k_(k) {
    cy1_ = std::cos(Rad(p.yaw));
    sy1_ = std::sin(Rad(p.yaw));
    cr_ = std::cos(Rad(p.roll));
    sr_ = std::sin(Rad(p.roll));
    cn_ = std::cos(Rad(p.nose));
    sn_ = std::sin(Rad(p.nose));
    cs_ = std::cos(Rad(p.spin));
    ss_ = std::sin(Rad(p.spin));
    cv_ = std::cos(Rad(p.view));
    sv_ = std::sin(Rad(p.view));
  }
  // A direction (no translation) in picture units, with its depth.
  Proj Dir(V3 v) const {
    // nose pitch (about the side axis), roll (about forward), then yaw.
    double f = v.f * cn_ - v.u * sn_;
    double u = v.f * sn_ + v.u * cn_;
    double s = v.s;
    double u2 = u * cr_ - s * sr_;
    double s2 = u * sr_ + s * cr_;
    double X = f * cy1_ - s2 * sy1_;
    double Z = f * sy1_ + s2 * cy1_;
    double Y = u2;
    double Y2 = Y * cv_ - Z * sv_;
    double Z2 = Y * sv_ + Z * cv_;
    double sx = X, sy = -Y2;
    double rx = sx * cs_ - sy * ss_;
    double ry = sx * ss_ + sy * cs_;
    return {rx * k_, ry * k_, Z2};
  }
  Proj Point(V3 v) const {
    Proj d = Dir({v.f - origin_.f, v.u - origin_.u, v.s - origin_.s});
    return {d.x + cx_, d.y + cy_, d.depth};
  }
  void SetOrigin(V3 o) { origin_ = o; }
  double k() const { return k_; }

 private:
  double cx_, cy_, k_;
  double cy1_, sy1_, cr_, sr_, cn_, sn_, cs_, ss_, cv_, sv_;
  V3 origin_;
};

V3 Tilted(V3 v, double deg) {
  double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {v.f * c - v.u * s, v.f * s + v.u * c, v.s};
}

// The picture of an ellipsoid under a straight projection is an ellipse:
// centre, two semi-axes and an angle, from the projected axis vectors.
struct Ellipse {
  double x, y, a, b, angle, depth;
};

Ellipse Project(const Camera& cam, V3 centre, V3 radii, double tilt) {
  Proj c = cam.Point(centre);
  Proj ax[3] = {cam.Dir(Tilted({radii.f, 0, 0}, tilt)), cam.Dir(Tilted({0, radii.u, 0}, tilt)),
                cam.Dir(Tilted({0, 0, radii.s}, tilt))};
  double sxx = 0, sxy = 0, syy = 0;
  for (const Proj& p : ax) {
    sxx += p.x * p.x;
    sxy += p.x * p.y;
    syy += p.y * p.y;
  }
  double tr = sxx + syy, det = sxx * syy - sxy * sxy;
  double disc = std::sqrt(std::max(0.0, tr * tr / 4 - det));
  double l1 = tr / 2 + disc, l2 = std::max(0.0, tr / 2 - disc);
  double angle = std::fabs(sxy) < 1e-12 ? (sxx >= syy ? 0.0 : kPi / 2) : std::atan2(l1 - sxx, sxy);
  return {c.x, c.y, std::sqrt(l1), std::sqrt(l2), angle, c.depth};
}

void EllipsePath(cairo_t* cr, const Ellipse& e) {
  if (e.a < 1e-3 || e.b < 1e-3) return;
  cairo_save(cr);
  cairo_translate(cr, e.x, e.y);
  cairo_rotate(cr, e.angle);
  cairo_scale(cr, e.a, e.b);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void SetCol(cairo_t* cr, Col c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Light from the upper left: each part is brighter on that side.
void FillShaded(cairo_t* cr, const Ellipse& e, Col c) {
  double r = std::max(e.a, e.b);
  cairo_pattern_t* p =
      cairo_pattern_create_linear(e.x - 0.55 * r, e.y - 0.8 * r, e.x + 0.45 * r, e.y + 0.75 * r);
  Col hi = Mix(c, Col{1, 1, 0.92}, 0.22), lo = Scale(c, 0.72);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, c.r, c.g, c.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  EllipsePath(cr, e);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// --- The model --------------------------------------------------------------

struct WingState {
  double flap = 5;  // degrees, positive up
  double bend = 0;  // extra at the wrist
  bool folded = false;
};

struct Drawable {
  Drawable(double d, int o, int k, const Part& p) : depth(d), order(o), kind(Kind(k)), part(p) {}
  double depth;
  int order;
  enum Kind { kEllipsoid, kWing } kind;
  Part part;
  // wing
  int side = 1;
  WingState wing;
};

struct Model {
  std::vector<Part> parts;
  double wingRootS = 4.6, wingRootU = 1.6, wingLen = 16;
  double chord = 1.0;  // the wing's depth from leading to trailing edge
};

Model BuildModel(const Look& l, Posture posture) {
  Model m;
  const bool goose = l.goose;
  const double bodyF = goose ? 11.0 : 10.0;
  // The bold sheets' birds are a little plumper, so the body keeps its
  // shape when the flock is shrunk.
  const double plump = l.bold ? 1.1 : 1.0;
  const double bodyU = (goose ? 5.4 : 5.0) * plump;
  const double bodyS = (goose ? 5.8 : 5.4) * plump;
  Part tail{{-bodyF - 2.2, 0.8, 0}, {3.6, 0.9, 2.6}, l.tail};
  if (l.longTail) tail = {{-bodyF - 5.0, 1.0, 0}, {7.0, 0.7, 1.1}, l.tail};
  Part rear{{-bodyF * 0.68, 0.2, 0}, {bodyF * 0.48, bodyU * 0.78, bodyS * 0.8}, l.rear};
  Part body{{0, 0, 0}, {bodyF, bodyU, bodyS}, l.body};
  body.mottled = l.mottled;
  Part back{{-1.0, bodyU * 0.42, 0}, {bodyF * 0.78, bodyU * 0.62, bodyS * 0.72}, l.back};
  back.outline = false;
  Part belly{{0.5, -bodyU * 0.4, 0}, {bodyF * 0.8, bodyU * 0.62, bodyS * 0.8}, l.belly};
  belly.outline = false;
  Part breast{{bodyF * 0.5, -0.2, 0}, {bodyF * 0.56, bodyU * 0.9, bodyS * 0.9}, l.breast};
  breast.mottled = l.mottled;
  m.parts = {tail, rear, body, belly, back, breast};

  // Neck and head: stretched forward in flight, upright when swimming or
  // standing, hanging limp from the sling.
  double nl = l.neckLength;
  V3 neckC, headC;
  double neckTilt = 0, headTilt = 0;
  V3 neckR = goose ? V3{4.6 * nl, 2.1, 2.1} : V3{3.2 * nl, 2.5, 2.4};
  switch (posture) {
    case Posture::kUpright:
      neckC = {bodyF * 0.72, bodyU * 0.9 + 1.4 * nl, 0};
      neckTilt = 70;
      headC = {bodyF * 0.78 + 1.6, bodyU * 0.9 + 4.4 * nl + (goose ? 3.5 : 1.4), 0};
      break;
    case Posture::kLying:
      neckC = {bodyF + neckR.f * 0.7, -0.8, 0};
      neckTilt = -10;
      headC = {bodyF + neckR.f * 1.5 + 2.4, -1.6, 0};
      headTilt = -15;
      break;
    case Posture::kHanging:
      // Hung by the neck: the head falls limp to one side.
      neckC = {bodyF + neckR.f * 0.55, 1.4, 0};
      neckTilt = -10;
      headC = {bodyF + neckR.f * 1.3 + 1.0, 0.4, 0};
      headTilt = -72;
      break;
    case Posture::kFlying:
    default:
      neckC = {bodyF + neckR.f * 0.55, 1.4, 0};
      neckTilt = 8;
      headC = {bodyF + neckR.f * 1.3 + 2.0, 2.4, 0};
      break;
  }
  Part neck{neckC, neckR, l.neck, neckTilt};
  neck.marks = l.neckMarks;
  V3 headR = goose ? V3{3.6, 2.7, 2.5} : V3{3.7, 3.2, 2.9};
  if (l.roundHead) headR = {3.9, 3.7, 3.2};
  if (l.slopedHead) {
    headR = {4.4, 2.8, 2.6};
    headTilt -= 14;
  }
  const double hs = l.bold ? (goose ? 1.06 : 1.22) : 1.0;
  if (l.bold) {
    headR = {headR.f * hs, headR.u * hs, headR.s * hs};
    if (l.slopedHead) headR.f *= 1.1;  // the canvasback's long wedge
    if (!goose) headC.f += 0.8;
    neck.radii.u *= 1.1;
    neck.radii.s *= 1.1;
    for (Mark& m : neck.marks) m = Widened(m, 1.0);
  }
  Part head{headC, headR, l.head, headTilt};
  head.glossy = l.glossy;
  head.marks = l.headMarks;
  if (l.bold)
    for (Mark& m : head.marks) m = Widened(m, hs);
  // The eye sits on both sides, forward and high on the head.
  const double eyeR = l.bold ? 1.05 : 0.75;
  head.marks.push_back(
      {{headR.f * 0.3, headR.u * 0.28, headR.s * 0.82}, {eyeR, eyeR, 0.55}, l.eye});
  Part crest{{headC.f - 3.2, headC.u + 1.6, 0}, {3.4, 1.9, 1.7}, l.head, headTilt - 20};
  // Bill: continues the forehead line on the canvasback.
  V3 billR = goose ? V3{2.4, 1.0, 1.4} : V3{2.7, 0.8, 1.5};
  double billTilt = headTilt - 6;
  V3 billC = Tilted({headR.f + billR.f * 0.7, l.slopedHead ? 0.6 : -0.7, 0}, headTilt);
  billC = {headC.f + billC.f, headC.u + billC.u, 0};
  if (l.slopedHead) billR = {3.4, 0.85, 1.3};
  if (l.bold) billR = {billR.f * 1.1, billR.u * 1.25, billR.s * 1.15};
  Part bill{billC, billR, l.bill, billTilt};
  bill.marks.push_back({{billR.f * 0.78, 0.1, 0}, {0.8, 0.7, 1.1}, l.billTip, false});

  m.parts.push_back(neck);
  if (l.crest) m.parts.push_back(crest);
  m.parts.push_back(head);
  m.parts.push_back(bill);
  m.wingRootS = bodyS * 0.7;
  m.wingRootU = bodyU * 0.35;
  m.wingLen = goose ? 15.0 : 15.5;
  if (l.bold) m.chord = 1.2;
  return m;
}

// Wing planform: (fraction of span, forward position) pairs.
struct WingPt {
  double d, f;
};
constexpr std::array<WingPt, 7> kWingOutline = {
    {{0, 4.6}, {0.42, 5.2}, {0.74, 2.6}, {1.0, -4.2}, {0.74, -5.2}, {0.45, -3.6}, {0, -3.8}}};
constexpr std::array<WingPt, 4> kCoverts = {{{0.02, 4.4}, {0.42, 5.0}, {0.44, 0.6}, {0.02, 0.6}}};
constexpr std::array<WingPt, 4> kSpeculum = {
    {{0.06, -0.6}, {0.44, -0.6}, {0.45, -3.5}, {0.06, -3.7}}};
constexpr std::array<WingPt, 5> kPrimaries = {
    {{0.42, 5.2}, {0.74, 2.6}, {1.0, -4.2}, {0.74, -5.2}, {0.45, -3.6}}};

struct WingGeo {
  const Model* m;
  int side;
  WingState w;
  double scale = 1.0;
  V3 At(WingPt p) const {
    const double dw = 0.44;
    double L = m->wingLen * scale;
    double d = p.d * L;
    double fl = Rad(w.flap);
    double u, s;
    if (p.d <= dw) {
      u = m->wingRootU + d * std::sin(fl);
      s = m->wingRootS + d * std::cos(fl);
    } else {
      double fb = Rad(w.flap + w.bend);
      double dd = dw * L;
      u = m->wingRootU + dd * std::sin(fl) + (d - dd) * std::sin(fb);
      s = m->wingRootS + dd * std::cos(fl) + (d - dd) * std::cos(fb);
    }
    return {p.f * m->chord, u, s * side};
  }
};

template <size_t N>
void WingPath(cairo_t* cr, const Camera& cam, const WingGeo& g, const std::array<WingPt, N>& pts) {
  cairo_new_path(cr);
  for (size_t i = 0; i < N; ++i) {
    Proj p = cam.Point(g.At(pts[i]));
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
}

// Deterministic scatter for the mottling, the same on every build.
double Hash01(uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  return (n & 0xFFFFFF) / double(0x1000000);
}

void DrawMottle(cairo_t* cr, const Camera& cam, const Part& p, const Look& l, uint32_t seed) {
  Ellipse outer = Project(cam, p.centre, p.radii, p.tilt);
  cairo_save(cr);
  EllipsePath(cr, outer);
  cairo_clip(cr);
  // Fine scallops, or for the bold sheets a few broad blotches that still
  // show when the bird is drawn at half size.
  const int n = l.bold ? 18 : 46;
  const V3 spot = l.bold ? V3{2.1, 1.3, 1.7} : V3{1.1, 0.65, 0.9};
  for (int i = 0; i < n; ++i) {
    double lon = Hash01(seed + i * 7u) * 2 * kPi;
    double lat = (Hash01(seed + i * 13u + 5u) - 0.5) * 2.6;
    V3 nrm{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
    Proj nd = cam.Dir(Tilted(nrm, p.tilt));
    if (nd.depth < 0.05) continue;
    V3 at{p.centre.f + nrm.f * p.radii.f * 0.96, p.centre.u + nrm.u * p.radii.u * 0.96,
          p.centre.s + nrm.s * p.radii.s * 0.96};
    bool dark = (i % 3) != 0;
    Ellipse e = Project(cam, at, spot, p.tilt);
    SetCol(cr, dark ? l.mottleDark : l.mottleLight);
    cairo_set_source_rgba(cr, (dark ? l.mottleDark : l.mottleLight).r,
                          (dark ? l.mottleDark : l.mottleLight).g,
                          (dark ? l.mottleDark : l.mottleLight).b, 0.85);
    EllipsePath(cr, e);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawMarks(cairo_t* cr, const Camera& cam, const Part& p) {
  for (const Mark& mk : p.marks) {
    for (int side : {1, -1}) {
      if (side < 0 && !mk.mirrored) continue;
      V3 rel{mk.at.f, mk.at.u, mk.at.s * side};
      V3 relT = Tilted(rel, p.tilt);
      V3 at{p.centre.f + relT.f, p.centre.u + relT.u, p.centre.s + relT.s};
      // Seen only from its own side of the part.
      double len = std::sqrt(rel.f * rel.f / (p.radii.f * p.radii.f) +
                             rel.u * rel.u / (p.radii.u * p.radii.u) +
                             rel.s * rel.s / (p.radii.s * p.radii.s));
      if (mk.mirrored && len > 0.3) {
        V3 nrm{rel.f / (p.radii.f * p.radii.f), rel.u / (p.radii.u * p.radii.u),
               rel.s / (p.radii.s * p.radii.s)};
        Proj nd = cam.Dir(Tilted(nrm, p.tilt));
        double nl = std::sqrt(nrm.f * nrm.f + nrm.u * nrm.u + nrm.s * nrm.s);
        if (nd.depth / (nl * cam.k()) < 0.12) continue;
      }
      Ellipse e = Project(cam, at, mk.radii, p.tilt + mk.tilt);
      Ellipse outer = Project(cam, p.centre, p.radii, p.tilt);
      cairo_save(cr);
      if (mk.mirrored) {
        EllipsePath(cr, outer);
        cairo_clip(cr);
      }
      SetCol(cr, mk.colour);
      EllipsePath(cr, e);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
}

void DrawWing(cairo_t* cr, const Camera& cam, const Model& m, const Look& l, int side,
              const WingState& w) {
  WingGeo g{&m, side, w};
  // Which face the hunter sees: the upper normal of the inner wing.
  double fl = Rad(w.flap);
  V3 up{0, std::cos(fl), -side * std::sin(fl)};
  bool upper = cam.Dir(up).depth > 0;
  if (upper) {
    SetCol(cr, l.wingBase);
    WingPath(cr, cam, g, kWingOutline);
    cairo_fill(cr);
    SetCol(cr, l.forewing);
    WingPath(cr, cam, g, kCoverts);
    cairo_fill(cr);
    if (l.speculumEdged) {
      SetCol(cr, l.speculumEdge);
      WingPath(cr, cam, g, kSpeculum);
      cairo_set_line_width(cr, std::max(0.6, cam.k() * 0.9));
      cairo_stroke(cr);
    }
    SetCol(cr, l.speculum);
    WingPath(cr, cam, g, kSpeculum);
    cairo_fill(cr);
    SetCol(cr, l.primaries);
    WingPath(cr, cam, g, kPrimaries);
    cairo_fill(cr);
  } else {
    SetCol(cr, l.underwing);
    WingPath(cr, cam, g, kWingOutline);
    cairo_fill(cr);
    SetCol(cr, Mix(l.primaries, l.underwing, l.goose ? 0.2 : 0.45));
    WingPath(cr, cam, g, kPrimaries);
    cairo_fill(cr);
  }
  // Feather lines towards the trailing edge, for texture (too fine for the
  // bold sheets).
  if (l.bold) return;
  Col line = Scale(upper ? l.wingBase : l.underwing, 0.62);
  cairo_set_source_rgba(cr, line.r, line.g, line.b, 0.7);
  cairo_set_line_width(cr, std::max(0.35, cam.k() * 0.35));
  for (double d : {0.55, 0.68, 0.8, 0.92}) {
    Proj a = cam.Point(g.At({d, 0.5}));
    Proj b = cam.Point(g.At({d + 0.04, -4.6}));
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  cairo_stroke(cr);
}

// Folded wings lie along the back as two flat ellipsoids per side.
void AddFoldedWing(std::vector<Drawable>& list, const Camera& cam, const Model& m, const Look& l,
                   int side, int& order) {
  double s = m.wingRootS + 0.2;
  Part wing{{-2.0, m.wingRootU + 0.5, s * side}, {8.2, 2.6, 1.2}, l.wingBase, -4};
  wing.marks.push_back({{1.5, -1.2, 1.0}, {3.2, 0.7, 0.4}, l.speculum, false});
  Part tips{{-8.6, m.wingRootU + 1.3, (s - 1.0) * side}, {4.6, 1.2, 0.9}, l.primaries, -6};
  for (Part* p : {&wing, &tips}) {
    Proj c = cam.Point(p->centre);
    list.push_back({c.depth + 0.3, order++, Drawable::kEllipsoid, *p});
  }
}

void Render(cairo_t* cr, const Look& l, const Model& m, const Camera& cam, const WingState& left,
            const WingState& right, uint32_t seed) {
  std::vector<Drawable> list;
  int order = 0;
  for (const Part& p : m.parts) {
    Proj c = cam.Point(p.centre);
    list.push_back({c.depth, order++, Drawable::kEllipsoid, p});
  }
  for (int side : {1, -1}) {
    const WingState& w = side > 0 ? left : right;
    if (w.folded) {
      AddFoldedWing(list, cam, m, l, side, order);
      continue;
    }
    WingGeo g{&m, side, w};
    double depth = 0;
    for (const WingPt& p : kWingOutline) depth += cam.Point(g.At(p)).depth;
    depth /= kWingOutline.size();
    Drawable d{depth, order++, Drawable::kWing, Part{}};
    d.side = side;
    d.wing = w;
    list.push_back(d);
  }
  std::stable_sort(list.begin(), list.end(), [](const Drawable& a, const Drawable& b) {
    if (std::fabs(a.depth - b.depth) > 1e-6) return a.depth < b.depth;
    return a.order < b.order;
  });

  // The dark outline: every part stroked wide first, then filled over, so
  // only the silhouette's rim stays dark.
  const double ow = l.bold ? std::max(1.6, cam.k() * 2.6) : std::max(1.0, cam.k() * 1.7);
  Col ink = Hex(0x1A140E);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const Drawable& d : list) {
    if (d.kind == Drawable::kEllipsoid) {
      if (!d.part.outline) continue;
      EllipsePath(cr, Project(cam, d.part.centre, d.part.radii, d.part.tilt));
    } else {
      WingGeo g{&m, d.side, d.wing};
      WingPath(cr, cam, g, kWingOutline);
    }
    SetCol(cr, ink);
    cairo_set_line_width(cr, ow);
    cairo_stroke(cr);
  }
  for (const Drawable& d : list) {
    if (d.kind == Drawable::kEllipsoid) {
      Ellipse e = Project(cam, d.part.centre, d.part.radii, d.part.tilt);
      FillShaded(cr, e, d.part.colour);
      if (d.part.mottled) DrawMottle(cr, cam, d.part, l, seed + d.order * 101u);
      if (d.part.glossy) {
        // The sheen of a glossy head on its lit side.
        cairo_save(cr);
        EllipsePath(cr, e);
        cairo_clip(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(e.x - e.a * 0.3, e.y - e.b * 0.35, 0, e.x,
                                                         e.y, std::max(e.a, e.b));
        cairo_pattern_add_color_stop_rgba(p, 0, l.headGloss.r, l.headGloss.g, l.headGloss.b, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, l.headGloss.r, l.headGloss.g, l.headGloss.b, 0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
      }
      DrawMarks(cr, cam, d.part);
    } else {
      DrawWing(cr, cam, m, l, d.side, d.wing);
    }
  }
}

constexpr double kFlapByFrame[4] = {62, 6, -48, 6};

}  // namespace

const char* SpeciesName(int species) {
  const species::Species* s = species::Find(species);
  return s ? s->name : "";
}

void DrawBird(cairo_t* cr, int species, int sex, int pose, int wingFrame, double x, double y,
              double size) {
  species = std::clamp(species, 1, kSpeciesCount);
  sex = sex == kHen ? kHen : kDrake;
  pose = std::clamp(pose, 0, 10);
  wingFrame = wingFrame & 3;
  // The flight sheets are seen shrunk to a flock's size: drawn bold.
  Look l = LookOf(species, sex);
  l.bold = true;
  const uint32_t seed = uint32_t(species * 1000 + sex * 10);
  double k = size / 40.0 * l.scale;
  Pose3 p;
  WingState left, right;
  Posture posture = Posture::kFlying;
  double wingScale = 1.0;
  double cx = x + size / 2, cy = y + size / 2;
  if (pose <= 7) {
    p.yaw = 180 - 45 * pose;
    left.flap = right.flap = kFlapByFrame[wingFrame];
    left.bend = right.bend = wingFrame == 0 ? -14 : (wingFrame == 2 ? -16 : 4);
    // Seen head-on or from behind the bird is its wingspan wide: pull it in
    // a little so the tips stay inside the cell.
    // Head-on or from behind the span is the whole width: the wings are
    // drawn foreshortened (they sweep towards and away from the hunter) so
    // the body can be drawn larger and still keep the tips in the cell.
    if (pose == 2 || pose == 6) {
      k *= l.goose ? 1.3 : 1.38;
      wingScale = 0.72;
      // From below, as it passes over the blind: the wings show their faces.
      p.view = -22;
    } else {
      // Crossing and quartering birds are seen from a little above, so the
      // wings show their width and colours: up, level and down read as three
      // shapes. The bold head makes the bird longer; the bill stays inside.
      k *= 1.07;
      p.view = 30;
    }
    if (wingFrame == 0) cy += size * 0.06;
    if (wingFrame == 2) cy -= size * 0.04;
  } else if (pose <= 9) {
    // Tumbling: belly up, wings loose and uneven, turning a quarter per frame.
    p.yaw = pose == 8 ? 20 : 160;
    p.roll = 165 + 12 * (wingFrame & 1);
    p.spin = (pose == 8 ? 1 : -1) * (wingFrame * 90 + 25);
    p.view = 10;
    left.flap = 40 - 28 * wingFrame;
    right.flap = -55 + 18 * wingFrame;
    left.bend = 25;
    right.bend = -20;
    k *= 0.92;
  } else {
    // Lying on its side, one wing out over the water or stubble.
    // Seen from a little higher than the flight poses, so the back and the
    // spread wing show and the bird reads at the size of a flying one.
    posture = Posture::kLying;
    p.yaw = 200;
    p.roll = 62;
    p.view = 40;
    left.flap = 48;
    left.bend = -18;
    right.folded = true;
    k *= 1.1;
    cy += size * 0.1;
  }
  Model m = BuildModel(l, posture);
  m.wingLen *= wingScale;
  Camera cam(p, cx, cy, k);
  cam.SetOrigin({l.goose ? 3.5 : 2.5, 0.5, 0});
  Render(cr, l, m, cam, left, right, seed);
}

void DrawHangingBird(cairo_t* cr, int species, int sex, double x, double y, double w, double h) {
  species = std::clamp(species, 1, kSpeciesCount);
  sex = sex == kHen ? kHen : kDrake;
  const Look l = LookOf(species, sex);
  Model m = BuildModel(l, Posture::kHanging);
  Pose3 p;
  p.yaw = 190;
  p.nose = 84;  // head up: the sling holds it by the neck
  p.view = 6;
  WingState left, right;
  left.folded = true;
  right.folded = true;
  // The model is about 40 units long; fit it into the box by its length.
  double k = std::min(h / 40.0, w / 16.0) * (0.78 + 0.22 * l.scale);
  double cx = x + w / 2;
  // Hang from the cord: the bill tip near the top of the box.
  Camera probe(p, 0, 0, k);
  probe.SetOrigin({0, 0, 0});
  double top = 1e9;
  for (const Part& part : m.parts) {
    Ellipse e = Project(probe, part.centre, part.radii, part.tilt);
    top = std::min(top, e.y - std::max(e.a, e.b));
  }
  Camera cam(p, cx, y + 7 - top, k);
  cam.SetOrigin({0, 0, 0});
  // The cord loop around the neck.
  cairo_set_source_rgb(cr, 0.42, 0.3, 0.18);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, cx, y + 0.5);
  cairo_line_to(cr, cx + 1, y + 9);
  cairo_stroke(cr);
  Render(cr, l, m, cam, left, right, uint32_t(species * 1000 + sex * 10 + 7));
}

void DrawStandingBird(cairo_t* cr, int species, int sex, double x, double y, double size) {
  species = std::clamp(species, 1, kSpeciesCount);
  sex = sex == kHen ? kHen : kDrake;
  const Look l = LookOf(species, sex);
  Model m = BuildModel(l, Posture::kUpright);
  Pose3 p;
  p.yaw = 185;
  p.view = 12;
  WingState left, right;
  left.folded = right.folded = true;
  double k = size / 40.0 * (0.75 + 0.25 * l.scale) * 1.05;
  Camera cam(p, x + size / 2, y + size * 0.56, k);
  cam.SetOrigin({1.5, 2.0, 0});
  Render(cr, l, m, cam, left, right, uint32_t(species * 1000 + sex * 10 + 3));
}

}  // namespace rw::art
