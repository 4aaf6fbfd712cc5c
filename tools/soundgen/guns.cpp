// SPDX-License-Identifier: GPL-3.0-or-later
// The three shotguns: their shots, the empty click and the reloads.
#include <algorithm>

#include "cues.h"
#include "elements.h"

namespace sg {
namespace {

struct GunVoice {
  float crackTau;     // the muzzle's first few ms of broadband noise
  float bodySeconds;  // how long the low-passed blast lasts
  float bodyStartHz, bodyEndHz, bodyTau;
  float thumpHz, thumpLevel;
  float tailWet;  // the echo off the far shore
};

// over-and-under: crisp; pump: heavier; automatic: drier.
const GunVoice kGuns[4] = {
    {0.0020f, 0.30f, 9000, 700, 0.060f, 70, 0.8f, 0.30f},
    {0.0022f, 0.30f, 9000, 700, 0.060f, 70, 0.8f, 0.30f},
    {0.0030f, 0.45f, 6500, 380, 0.110f, 55, 1.3f, 0.38f},
    {0.0016f, 0.22f, 7500, 900, 0.045f, 75, 0.6f, 0.12f},
};

// The click of metal on metal: steel parts ring high and briefly.
Buffer MetalTick(Rng& rng, float pitch, float level) {
  return Impact(
      rng, 4200 * pitch, 1.5f, 0.0012f,
      {{2900 * pitch, 0.012f, 0.5f}, {4350 * pitch, 0.008f, 0.4f}, {6800 * pitch, 0.005f, 0.3f}},
      0.5f * level);
}

// A heavier mechanical clack: a steel part slamming home in a wooden stock.
Buffer Clack(Rng& rng, float pitch, float weight) {
  Buffer b = Impact(rng, 2200 * pitch, 1.2f, 0.003f,
                    {{1650 * pitch, 0.02f, 0.6f},
                     {2750 * pitch, 0.015f, 0.45f},
                     {430 * pitch, 0.03f, 0.5f * weight},
                     {5200 * pitch, 0.006f, 0.25f}},
                    0.6f);
  Buffer knock = Thump(260 * pitch, 160 * pitch, 0.08f, 0.018f);
  MixInto(b, knock, 0, 0.5f * weight);
  return b;
}

// A shell sliding in: a paper-and-brass rub, then the click of the latch.
Buffer ShellIn(Rng& rng, float slideSeconds, float pitch) {
  Buffer b = Slide(rng, slideSeconds, 1200, 5000, 0.8f);
  for (float& x : b) x *= 0.35f;
  MixInto(b, MetalTick(rng, pitch, 0.8f), slideSeconds * 0.92f, 1.0f);
  MixInto(b, Thump(300, 200, 0.05f, 0.012f), slideSeconds * 0.92f, 0.25f);
  return b;
}

}  // namespace

Buffer Shot(int gun) {
  const GunVoice& g = kGuns[std::clamp(gun, 0, 3)];
  Rng rng(1000 + gun);
  Buffer out(static_cast<size_t>(Samples(g.bodySeconds + 0.1)), 0.0f);
  // Crack: a few ms of bright noise.
  Biquad crackHp = Biquad::HighPass(1500);
  for (size_t n = 0; n < static_cast<size_t>(Samples(g.crackTau * 8)); ++n) {
    float t = static_cast<float>(n) / kRate;
    out[n] += crackHp.Process(rng.Bipolar()) * ExpDecay(t, g.crackTau) * 1.2f;
  }
  // Body: the blast, its low pass closing as it dies away.
  Buffer body = SweptNoise(rng, g.bodySeconds, g.bodyStartHz, g.bodyEndHz, g.bodyTau);
  MixInto(out, body, 0.0005, 1.0f);
  // Thump: the low boom that is felt more than heard.
  Buffer thump = Thump(g.thumpHz * 2.2f, g.thumpHz, 0.25f, 0.06f);
  MixInto(out, thump, 0, g.thumpLevel * 0.5f);
  // The automatic cycles its action right after the shot: a dry clack.
  if (gun == 3) MixInto(out, Clack(rng, 1.1f, 0.6f), 0.085, 0.12f);
  // The report comes back off the far tree line, low and smeared.
  Buffer echo = SweptNoise(rng, 0.6f, 1800, 300, 0.16f);
  MixInto(out, echo, 0.28, g.tailWet * 0.25f);
  Buffer room = Room(out, 1.0f, 0.9f, g.tailWet * 0.35f, 77 + gun);
  TrimTail(room, -55);
  FadeEdges(room, 0, 0.05f);
  return room;
}

Buffer EmptyClick(int gun) {
  Rng rng(2000 + gun);
  // The trigger, then the firing pin falling on nothing.
  float pitch = gun == 2 ? 0.85f : gun == 3 ? 1.1f : 1.0f;
  Buffer out = MetalTick(rng, pitch * 1.2f, 0.5f);
  for (float& x : out) x *= 0.4f;
  MixInto(out, MetalTick(rng, pitch, 1.0f), 0.028, 1.0f);
  MixInto(out, Thump(500 * pitch, 350 * pitch, 0.04f, 0.008f), 0.028, 0.3f);
  FadeEdges(out, 0, 0.01f);
  return out;
}

Buffer Reload(int gun) {
  Rng rng(3000 + gun);
  Buffer out;
  if (gun == 1) {
    // Over-and-under: the lever, the barrels drop open, two empties pulled
    // out, two fresh shells in, the action snaps shut.
    MixInto(out, MetalTick(rng, 0.9f, 0.9f), 0.05);
    MixInto(out, Clack(rng, 0.8f, 1.0f), 0.12, 1.0f);
    Buffer hinge = Slide(rng, 0.18f, 400, 2500, 0.3f);
    MixInto(out, hinge, 0.13, 0.25f);
    MixInto(out, Slide(rng, 0.12f, 1500, 6000, 1.0f), 0.55, 0.3f);
    MixInto(out, MetalTick(rng, 1.4f, 0.4f), 0.68, 0.4f);
    MixInto(out, Slide(rng, 0.10f, 1500, 6000, 1.0f), 0.80, 0.3f);
    MixInto(out, MetalTick(rng, 1.5f, 0.4f), 0.92, 0.4f);
    MixInto(out, ShellIn(rng, 0.22f, 1.0f), 1.35);
    MixInto(out, ShellIn(rng, 0.20f, 1.05f), 1.80);
    MixInto(out, Slide(rng, 0.12f, 500, 2500, 0.3f), 2.25, 0.2f);
    MixInto(out, Clack(rng, 0.95f, 1.3f), 2.38, 1.3f);
  } else if (gun == 2) {
    // Pump: three shells thumbed into the magazine, then the rack: back
    // and forward.
    for (int i = 0; i < 3; ++i)
      MixInto(out, ShellIn(rng, 0.30f, 0.95f + 0.03f * i), 0.25 + 0.95 * i);
    MixInto(out, Slide(rng, 0.16f, 300, 3000, 0.4f), 3.30, 0.35f);
    MixInto(out, Clack(rng, 0.7f, 1.4f), 3.44, 1.2f);
    MixInto(out, Slide(rng, 0.12f, 300, 3000, 0.4f), 3.62, 0.35f);
    MixInto(out, Clack(rng, 0.78f, 1.6f), 3.74, 1.4f);
  } else {
    // Automatic: shells into the magazine, the bolt release slams home.
    for (int i = 0; i < 3; ++i) MixInto(out, ShellIn(rng, 0.24f, 1.05f + 0.02f * i), 0.2 + 0.6 * i);
    MixInto(out, MetalTick(rng, 1.0f, 0.7f), 2.05, 0.6f);
    MixInto(out, Clack(rng, 1.0f, 1.5f), 2.12, 1.4f);
  }
  Buffer room = Room(out, 0.2f, 0.25f, 0.15f, 90 + gun);
  TrimTail(room, -60);
  FadeEdges(room, 0, 0.03f);
  return room;
}

}  // namespace sg
