// SPDX-License-Identifier: GPL-3.0-or-later
// The retriever, the truck, the menu clicks, the barbecue and the voice cues.
#include <algorithm>

#include "cues.h"
#include "elements.h"
#include "speech.h"
#include "tables/guns.h"

namespace sg {
namespace {

// Water: a thump into the surface, a spray of band-passed noise, then
// bubbles (little sine grains rising in pitch).
Buffer Splash(Rng& rng, float size) {
  // With size from 0 to 1 the thump and the bubbles all end inside this length, so mixing them in
  // never grows the buffer.
  float seconds = 0.5f + 0.9f * size;
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  // A smaller splash starts higher: 140 Hz at size 1, about 202 Hz at size 0.12.
  MixInto(out, Thump(140 * (1.5f - size * 0.5f), 60, 0.3f, 0.05f + 0.04f * size), 0, 0.7f);
  Biquad bp = Biquad::BandPass(1800, 0.7f);
  Biquad hp = Biquad::HighPass(400);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float env = AttackDecay(t, 0.01f, 0.08f + 0.18f * size);
    out[n] += bp.Process(hp.Process(rng.Bipolar())) * env * 1.6f;
  }
  // 80 bubbles at size 1, 27 at size 0.12.
  int bubbles = static_cast<int>(20 + 60 * size);
  for (int i = 0; i < bubbles; ++i) {
    float at = rng.Range(0.03f, seconds * 0.8f);
    // Larger splashes get deeper bubbles: the divisor is 1.2 at size 1, giving roughly 417 to 1333
    // Hz.
    float f = rng.Range(500, 1600) / (0.6f + size * 0.6f);
    float len = rng.Range(0.015f, 0.05f);
    Buffer b(static_cast<size_t>(Samples(len)));
    float ph = 0;
    for (size_t n = 0; n < b.size(); ++n) {
      float t = static_cast<float>(n) / kRate;
      // The frequency climbs from f to three times f over the bubble's life.
      ph += kTwoPi * f * (1.0f + 2.0f * t / len) / kRate;
      b[n] = std::sin(ph) * ExpDecay(t, len * 0.35f);
    }
    // Later bubbles are quieter: one at 1 s keeps about 22% of its drawn level.
    MixInto(out, b, at, rng.Range(0.1f, 0.35f) * std::exp(-at * 1.5f));
  }
  return out;
}

// One paw in stubble: a crunch of tiny stalk snaps.
Buffer Crunch(Rng& rng, float level) {
  Buffer out(static_cast<size_t>(Samples(0.11)), 0.0f);
  // Many small snaps under a short rustle, so no single one stands out.
  Biquad hp = Biquad::HighPass(1500);
  Biquad lp = Biquad::LowPass(7000);
  for (int i = 0; i < 30; ++i) {
    // Starts stay within the first 85 ms of the 110 ms buffer, so a snap of 90 samples, about 2
    // ms, fits whole.
    size_t at = static_cast<size_t>(rng.Range(0, 0.085f) * kRate);
    float a = rng.Range(0.2f, 0.6f);
    for (size_t k = 0; k < 90 && at + k < out.size(); ++k)
      out[at + k] += rng.Bipolar() * a * std::exp(-static_cast<float>(k) / 18.0f);
  }
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    out[n] += rng.Bipolar() * 0.12f * Window(t, 0.1f, 0.01f, 0.06f);
    // Snaps and rustle pass through the filters together, which blends them into one texture.
    out[n] = lp.Process(hp.Process(out[n])) * level;
  }
  // Mixed in after the loop because the 1500 Hz high pass would strip out a 120 Hz thump.
  MixInto(out, Thump(120, 80, 0.06f, 0.015f), 0, 0.25f * level);
  return out;
}

// Panting: short breathy bursts, in and out.
Buffer Pant(Rng& rng, float seconds) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad bp = Biquad::BandPass(1300, 1.5f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    // A cycle lasts about 0.28 s: a strong breath for the first 35%, a pause, a softer breath from
    // 50% to 80%, then a pause. Each breath is half a sine, so it begins and ends at zero without
    // a click.
    float cycle = std::fmod(t * 3.6f, 1.0f);
    float env = cycle < 0.35f                  ? std::sin(kPi * cycle / 0.35f)
                : cycle > 0.5f && cycle < 0.8f ? 0.6f * std::sin(kPi * (cycle - 0.5f) / 0.3f)
                                               : 0.0f;
    out[n] = bp.Process(rng.Bipolar()) * env;
  }
  return out;
}

// The dog shaking itself dry: bursts of spray at the shake's rate.
Buffer Shake(Rng& rng, float seconds) {
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad bp = Biquad::BandPass(2500, 0.8f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    // Runs between 0 and 1, 5.5 times a second. Squaring it below narrows the bursts and deepens
    // the gaps: the midpoint 0.5 becomes 0.25.
    float wob = 0.5f + 0.5f * std::sin(kTwoPi * 5.5f * t);
    out[n] = bp.Process(rng.Bipolar()) * wob * wob * Window(t, seconds, 0.1f, 0.3f);
  }
  return out;
}

// Pitch scales the frequencies but not the decay times, so the click stays about 70 ms long.
// Weight touches only the lowest mode.
Buffer Click(Rng& rng, float pitch, float weight) {
  return Impact(rng, 3000 * pitch, 1.0f, 0.0015f,
                {{1900 * pitch, 0.006f, 0.5f},
                 {3100 * pitch, 0.004f, 0.3f},
                 {700 * pitch, 0.01f, 0.4f * weight}},
                0.4f);
}

// A car body panel: a dull thud with the door's sheet metal ringing briefly.
Buffer DoorShut(Rng& rng, float force) {
  Buffer out = Thump(110, 65, 0.5f, 0.06f + 0.03f * force);
  for (float& x : out) x *= 0.45f;
  Buffer body = SweptNoise(rng, 0.35f, 3000, 300, 0.05f + 0.02f * force);
  MixInto(out, body, 0, 1.0f);
  // The 0.12 s mode makes this impact 0.84 s long, so mixing it in stretches the 0.5 s thump
  // buffer. The mode frequencies are not whole multiples of each other, which makes the ring sound
  // like sheet metal and not a note.
  MixInto(out,
          Impact(rng, 900, 1.0f, 0.004f,
                 {{233, 0.12f, 0.4f}, {517, 0.08f, 0.3f}, {1210, 0.05f, 0.2f}}, 0.3f * force),
          0, 1.0f);
  MixInto(out, Click(rng, 0.8f, 1.0f), 0.012, 0.5f);
  // The cab rattles a little after a hard shut.
  if (force > 1.0f) {
    // Force must exceed 1, so of the doors in TruckSound only those at 1.4 and 1.8 rattle.
    Buffer rattle = Slide(rng, 0.25f, 600, 3000, 1.5f);
    MixInto(out, rattle, 0.05, 0.15f * force);
  }
  return out;
}

// Two clicks 50 ms apart, the second higher and lighter, read as a handle lifting and its catch
// letting go.
Buffer Latch(Rng& rng) {
  Buffer out = Click(rng, 0.7f, 1.0f);
  MixInto(out, Click(rng, 0.9f, 0.5f), 0.05, 0.7f);
  return out;
}

Buffer Creak(Rng& rng, float seconds, float hz) {
  // A hinge: a slow stick-slip pulse train through a resonance.
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad bp = Biquad::BandPass(hz, 4);
  float phase = 0;
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    // The pulse rate swells from 90 to 150 per second and back, with up to 15 of jitter either
    // way, so the hinge does not hum at a fixed pitch.
    float rate = 90 + 60 * std::sin(kPi * t / seconds) + rng.Bipolar() * 15;
    phase += rate / kRate;
    float pulse = 0;
    if (phase >= 1) {
      // Keeping the remainder holds the average rate exact. A step is below 0.004 cycles, so one
      // subtraction is enough.
      phase -= 1;
      pulse = 1;
    }
    out[n] = bp.Process(pulse + rng.Bipolar() * 0.02f) *
             Window(t, seconds, seconds * 0.2f, seconds * 0.3f);
  }
  return out;
}

Buffer ChainRattle(Rng& rng, float seconds) {
  Buffer out;
  float t = 0;
  // Hits fall 15 to 50 ms apart, around eleven in 0.35 s. The last one may start just before the
  // end, so the result can run a little past seconds.
  while (t < seconds) {
    float p = rng.Range(0.9f, 1.3f);
    MixInto(out,
            Impact(rng, 3500 * p, 2.0f, 0.001f, {{2100 * p, 0.01f, 0.5f}, {3900 * p, 0.007f, 0.4f}},
                   0.5f),
            t, std::exp(-t * 4.0f) * rng.Range(0.4f, 1.0f));
    t += rng.Range(0.015f, 0.05f);
  }
  return out;
}

}  // namespace

Buffer DogSplash() {
  Rng rng(7001);
  Buffer out = Splash(rng, 1.0f);
  // Then paddling out: smaller splashes in the swimming rhythm.
  for (int i = 0; i < 4; ++i) MixInto(out, Splash(rng, 0.15f), 1.0 + 0.38 * i, 0.35f - 0.05f * i);
  // The first paddling splash starts at 1.0 s, inside the 1.4 s main one, so the two join without
  // a gap. Room comes after all the mixing to put them in one space.
  Buffer room = Room(out, 1.0f, 0.8f, 0.2f, 71);
  // Trim before fading: the fade has to lie on the end that is kept, and a later trim could cut it
  // away.
  TrimTail(room, -60);
  FadeEdges(room, 0, 0.2f);
  return room;
}

Buffer DogStubble() {
  Rng rng(7002);
  Buffer out;
  // A gallop moving away: four paws a stride, three strides a second.
  double t = 0;
  for (int stride = 0; stride < 8; ++stride) {
    // Each stride is about 16% quieter than the one before; the eighth is down to 28%.
    float far = std::exp(-stride * 0.18f);
    const double feet[4] = {0.0, 0.06, 0.15, 0.2};
    for (double f : feet)
      MixInto(out, Crunch(rng, rng.Range(0.6f, 1.0f)), t + f + rng.Range(0, 0.01f), far);
    t += 0.33;
  }
  // Dulling comes before Room, so the reflections are made from the already distant sound.
  Distance(out, 7000);
  Buffer room = Room(out, 0.8f, 0.6f, 0.15f, 72);
  TrimTail(room, -60);
  FadeEdges(room, 0, 0.2f);
  return room;
}

Buffer DogReturn(int n) {
  // Adding n to the seed gives each take its own steps and breaths.
  Rng rng(7100 + n);
  Buffer out;
  // The dog comes up to the blind: a few splashing steps, a shake, panting,
  // and the hunter's praise.
  for (int i = 0; i < 3; ++i) MixInto(out, Splash(rng, 0.12f), 0.25 * i, 0.35f);
  // The shake ends at 1.55 s, exactly where the voice enters below; move one and the other should
  // follow. The panting runs on under the words.
  MixInto(out, Shake(rng, 0.8f), 0.75, 0.3f);
  MixInto(out, Pant(rng, 1.6f), 1.4, 0.18f);
  Voice v;
  v.pitch = n == 1 ? 36 : 42;
  v.speed = 155;
  Buffer words = Speak(n == 1 ? "Good dog! Good boy." : "Attaboy! Nice fetch.", v);
  // If Speak yields nothing, the cue still works with the dog alone.
  if (!words.empty()) {
    Buffer voice = VoiceInBlind(words, 7200 + n);
    // The other layers have fixed gains, so the voice is brought to a known level first; otherwise
    // the balance would hang on how loud the speech came out.
    Normalise(voice, -16.0f);
    MixInto(out, voice, 1.55, 0.9f);
  }
  TrimTail(out, -60);
  FadeEdges(out, 0.01f, 0.15f);
  return out;
}

Buffer SpokenCue(const std::string& text, uint64_t seed) {
  Voice v;
  Buffer words = Speak(text, v);
  // Unlike DogReturn there is nothing else to play here, so the caller gets an empty buffer and
  // must cope with it.
  if (words.empty()) return {};
  Buffer out = VoiceInBlind(words, seed);
  TrimTail(out, -60);
  // Only 2 ms of fade at the front, so the first consonant keeps its edge.
  FadeEdges(out, 0.002f, 0.05f);
  return out;
}

Buffer UiClick() {
  Rng rng(8001);
  Buffer out = Click(rng, 1.0f, 0.6f);
  // A 30 ms blip sits under the click to give it some body. No Room is applied, so the cue stays
  // dry and short.
  MixInto(out, Thump(900, 600, 0.03f, 0.006f), 0, 0.2f);
  FadeEdges(out, 0, 0.005f);
  return out;
}

Buffer TruckSound(int n) {
  // All parts of a case draw from this one generator in turn, so adding or reordering a part also
  // alters the noise of those after it.
  Rng rng(8100 + n);
  Buffer out;
  // AllCues asks for 2 to 7, and its captions follow the same order. The page turn is the default,
  // so 7 and any other number land there.
  switch (n) {
    case 2:  // Into the cab: the handle, the door swings, the door shuts.
      MixInto(out, Latch(rng), 0);
      MixInto(out, Creak(rng, 0.35f, 900), 0.1, 0.15f);
      // The creak is over at 0.45 s, which leaves 0.3 s of quiet before the slam.
      MixInto(out, DoorShut(rng, 1.0f), 0.75);
      break;
    case 3:  // Tailgate open: the latch, a creak, it drops onto its cables.
      MixInto(out, Latch(rng), 0);
      MixInto(out, Creak(rng, 0.4f, 700), 0.08, 0.2f);
      MixInto(out, DoorShut(rng, 0.7f), 0.5, 0.8f);
      // Starts 20 ms after the gate drops, as the chains jerk tight because of the fall.
      MixInto(out, ChainRattle(rng, 0.35f), 0.52, 0.35f);
      break;
    case 4:  // Tailgate close: lifted with a squeak, slammed, latched.
      MixInto(out, Creak(rng, 0.3f, 1100), 0, 0.15f);
      MixInto(out, ChainRattle(rng, 0.2f), 0.05, 0.2f);
      MixInto(out, DoorShut(rng, 1.4f), 0.38);
      MixInto(out, Latch(rng), 0.40, 0.6f);
      break;
    case 5:  // Out of the cab: the handle and the door swinging open.
      MixInto(out, Latch(rng), 0);
      MixInto(out, Creak(rng, 0.5f, 850), 0.1, 0.2f);
      break;
    case 6:  // The door slammed shut behind.
      MixInto(out, DoorShut(rng, 1.8f), 0);
      break;
    default: {  // A page of the hunting booklet turned.
      Buffer page = Slide(rng, 0.35f, 1500, 7000, 1.5f);
      MixInto(out, page, 0, 0.7f);
      Buffer flap = SweptNoise(rng, 0.12f, 5000, 800, 0.03f);
      MixInto(out, flap, 0.3, 0.6f);
      break;
    }
  }
  // The page is held close to the listener, so it gets less than half the room of the truck
  // sounds.
  Buffer room = Room(out, 0.3f, 0.3f, n == 7 ? 0.05f : 0.12f, 81 + n);
  TrimTail(room, -60);
  FadeEdges(room, 0, 0.03f);
  return room;
}

Buffer Sizzle() {
  Rng rng(8201);
  // About one second of fat on coals: a hiss with popping crackles.
  const float seconds = 1.0f;
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  Biquad hp = Biquad::HighPass(3000);
  Biquad lp = Biquad::LowPass(9000);
  OnePoleLow swell(3.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    // The gain drifts slowly around 0.6, so the hiss is not perfectly steady.
    float g = 0.6f + 0.4f * swell.Process(rng.Bipolar() * 4.0f);
    out[n] = lp.Process(hp.Process(rng.Bipolar())) * g * 0.5f;
  }
  for (int i = 0; i < 45; ++i) {
    // Stopping 10 ms short of the end leaves room for a full crackle of 60 samples, about 1.4 ms.
    // Crackles are added after the filters and so keep their full bandwidth.
    size_t at = static_cast<size_t>(rng.Range(0, seconds - 0.01f) * kRate);
    float a = rng.Range(0.3f, 1.0f);
    for (size_t k = 0; k < 60 && at + k < out.size(); ++k)
      out[at + k] += rng.Bipolar() * a * std::exp(-static_cast<float>(k) / 10.0f);
  }
  FadeEdges(out, 0.04f, 0.15f);
  return out;
}

Buffer DefaultChime() {
  // A plain two-tone chime: clearly "something", never mistaken for a cue.
  const float seconds = 0.45f;
  Buffer out(static_cast<size_t>(Samples(seconds)), 0.0f);
  for (size_t n = 0; n < out.size(); ++n) {
    float t = static_cast<float>(n) / kRate;
    float a = std::sin(kTwoPi * 880 * t) * AttackDecay(t, 0.003f, 0.12f);
    // The second tone is a fifth below the first and enters 90 ms later. Its sine runs on t and so
    // starts partway through a wave; the 3 ms attack hides the step.
    float b = t > 0.09f ? std::sin(kTwoPi * 660 * t) * AttackDecay(t - 0.09f, 0.003f, 0.12f) : 0.0f;
    // The first tone has dropped to about half when the second peaks, so the sum stays below 1.
    out[n] = 0.6f * a + 0.6f * b + 0.15f * std::sin(kTwoPi * 1760 * t) * ExpDecay(t, 0.05f);
  }
  // Both tones are still faintly sounding at 0.45 s, so without this fade the cut would click.
  FadeEdges(out, 0, 0.03f);
  return out;
}

std::vector<CueSpec> AllCues() {
  std::vector<CueSpec> cues;
  // Stores a recipe and not a sound: nothing is generated until make is called. The callbacks
  // outlive the loops below, so they must capture their counters by value. The rms figures run
  // from -27 for birds to -11 for shots.
  auto add = [&](std::string name, std::function<Buffer()> make, float rms, std::string caption) {
    cues.push_back({std::move(name), std::move(make), rms, std::move(caption)});
  };
  for (int n = 1; n <= 4; ++n)
    add(
        "ambduck" + std::to_string(n), [n] { return AmbientDucks(n); }, -22, "Ducks quacking");
  for (int n = 1; n <= 3; ++n)
    add(
        "ambbird" + std::to_string(n), [n] { return AmbientBird(n); }, -27, "Birds calling");
  for (int n = 1; n <= 2; ++n)
    add(
        "zodud" + std::to_string(n), [n] { return DogReturn(n); }, -18,
        "The retriever brings a bird in");
  add(
      "herecome", [] { return SpokenCue("Here they come!", 9001); }, -16, "Here they come!");
  add(
      "takem", [] { return SpokenCue("Take 'em!", 9002); }, -16, "Take 'em!");
  add(
      "left", [] { return SpokenCue("From the left!", 9003); }, -16, "Left!");
  add(
      "right", [] { return SpokenCue("From the right!", 9004); }, -16, "Right!");
  // Guns count from 1 and index the table directly, so entry 0 is never listed. A gun beyond 3
  // would share Shot's last voice and Reload's final branch until those are extended.
  for (int g = 1; g <= rw::guns::kCount; ++g) {
    const rw::guns::Gun& gun = rw::guns::kTable[static_cast<size_t>(g)];
    add(
        gun.fireCue, [g] { return Shot(g); }, -11, "Shot");
    add(
        gun.emptyCue, [g] { return EmptyClick(g); }, -20, "Click: the gun is empty");
    add(
        gun.reloadCue, [g] { return Reload(g); }, -20, "Shells loaded");
  }
  add(
      "sp1", [] { return DogSplash(); }, -17, "The retriever splashes out");
  add(
      "sp2", [] { return DogStubble(); }, -19, "The retriever runs out");
  const char* calls[4] = {"Hail call", "Feed chuckle", "Greeting call", "Comeback call"};
  for (int c = 1; c <= 4; ++c)
    add(
        "c" + std::to_string(c), [c] { return DuckCall(c); }, -14, calls[c - 1]);
  add(
      "if", [] { return UiClick(); }, -20, "Click");
  // Captions for numbers 2 to 7, hence the n - 2 below. The plain click above takes the bare name
  // "if", so numbering starts at 2.
  const char* truck[6] = {
      "The cab door opens and shuts", "The tailgate drops open", "The tailgate slams shut",
      "The cab door opens",           "The door slams",          "A page turns"};
  for (int n = 2; n <= 7; ++n)
    add(
        "if" + std::to_string(n), [n] { return TruckSound(n); }, -18, truck[n - 2]);
  add(
      "b2", [] { return Sizzle(); }, -21, "Sizzling on the barbecue");
  add(
      "default", [] { return DefaultChime(); }, -18, "Chime");
  return cues;
}

}  // namespace sg
