// SPDX-License-Identifier: GPL-3.0-or-later
#include "music.h"

#include <algorithm>
#include <array>
#include <string>

#include "instruments.h"

namespace sg {
namespace {

enum class Style { Clear, Rain, Snow, TwoStep, Roll };
enum Inst { kGuitar, kLead, kBanjo, kBassInst, kBellInst, kPadInst, kSwish, kTap, kKick };

struct Note {
  double t;
  float midi;
  float seconds;
  float vel;
  float pan;  // -1 left .. 1 right
  Inst inst;
};

struct Song {
  Style style;
  int root;  // tonic, MIDI, around the third octave
  bool minor;
  float bpm;
  int beats;
  std::array<int, 8> progA, progB;  // scale degree (0-based) of each bar's chord
  float density;                    // melody busyness 0..1
  float swing;                      // delay of the off-beat eighth, in beats
  uint64_t seed;
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Melody notes are scale-degree indices (7 = the tonic an octave up).
float DegreeMidi(const Song& s, int deg, int octaveBase) {
  int oct = deg >= 0 ? deg / 7 : -((-deg + 6) / 7);
  int k = deg - oct * 7;
  return static_cast<float>(octaveBase + 12 * oct + (s.minor ? kMinor[k] : kMajor[k]));
}

bool IsChordTone(int deg, int chord) {
  int k = ((deg - chord) % 7 + 7) % 7;
  return k == 0 || k == 2 || k == 4;
}

int NearestChordTone(int deg, int chord) {
  for (int d = 0; d < 4; ++d) {
    if (IsChordTone(deg + d, chord)) return deg + d;
    if (IsChordTone(deg - d, chord)) return deg - d;
  }
  return deg;
}

struct MelNote {
  float beat;  // from the phrase's start
  float len;
  int deg;
};

using Cell = std::vector<float>;

std::vector<Cell> Cells(int beats, float density) {
  std::vector<Cell> c;
  if (beats == 3) {
    c = {{3}, {2, 1}, {1, 1, 1}, {1.5f, 0.5f, 1}};
    if (density > 0.4f) c.insert(c.end(), {{1, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 2}});
  } else {
    c = {{2, 2}, {1, 1, 2}, {2, 1, 1}, {3, 1}, {1.5f, 0.5f, 2}};
    if (density > 0.4f)
      c.insert(c.end(), {{1, 1, 1, 1}, {0.5f, 0.5f, 1, 2}, {1, 0.5f, 0.5f, 1, 1}});
    if (density > 0.7f)
      c.insert(c.end(), {{0.5f, 0.5f, 0.5f, 0.5f, 1, 1}, {1.5f, 0.5f, 0.5f, 0.5f, 1}});
  }
  return c;
}

// An eight-bar phrase: a two-bar motif, its answer, the motif moved along
// the chords, and a cadence home.
std::vector<MelNote> MakePhrase(Rng& rng, const Song& s, const std::array<int, 8>& prog,
                                bool pentatonic) {
  std::vector<Cell> cells = Cells(s.beats, s.density);
  Cell longCell = s.beats == 3 ? Cell{3} : Cell{4};
  Cell r0 = cells[rng.Int(static_cast<int>(cells.size()))];
  Cell r1 = cells[rng.Int(static_cast<int>(cells.size()))];
  Cell r2 = cells[rng.Int(static_cast<int>(cells.size()))];
  Cell r3 = cells[rng.Int(static_cast<int>(cells.size()))];
  const Cell* rhythm[8] = {&r0, &r1, &r0, &r2, &r0, &r1, &r3, &longCell};
  // Bars 3 and 7 end phrases: hold their last note.
  Cell endCell = s.beats == 3 ? Cell{1, 2} : Cell{1, 1, 2};
  rhythm[3] = &endCell;

  std::vector<MelNote> out;
  int cur = NearestChordTone(7 + rng.Int(3), prog[0]);
  std::vector<int> motif;
  for (int bar = 0; bar < 8; ++bar) {
    float beat = 0;
    int idx = 0;
    for (float len : *rhythm[bar]) {
      bool strong = beat == 0 || (s.beats == 4 && beat == 2);
      int deg;
      if (bar == 7) {
        deg = (cur > 10) ? 14 : 7;  // home on the tonic
      } else if ((bar == 4 || bar == 5) && !motif.empty()) {
        // The motif again, moved with the chord.
        size_t m = static_cast<size_t>(idx + (bar == 5 ? static_cast<int>(r0.size()) : 0));
        int shift = prog[4] - prog[0];
        if (shift > 3) shift -= 7;
        if (shift < -3) shift += 7;
        deg = m < motif.size() ? motif[m] + shift : cur;
        if (strong) deg = NearestChordTone(deg, prog[bar]);
      } else {
        // A walk by steps that leans back towards the middle of the range.
        static const int middle[8] = {-2, -1, -1, 0, 1, 1, 2, 3};
        static const int high[8] = {-3, -2, -2, -1, -1, 0, 1, 2};
        static const int low[8] = {-2, -1, 0, 1, 1, 2, 2, 3};
        const int* steps = cur >= 11 ? high : cur <= 5 ? low : middle;
        int step = steps[rng.Int(8)];
        if (rng.Uniform() < 0.12f) step = rng.Uniform() < 0.5f ? -4 : 4;
        deg = cur + step;
        if (strong || len >= 2) deg = NearestChordTone(deg, prog[bar]);
      }
      if (pentatonic) {
        int k = ((deg % 7) + 7) % 7;
        if (k == 3 || k == 6) deg += (s.minor ? 1 : -1);
      }
      deg = std::clamp(deg, 3, 15);
      // Never the same note three times running.
      if (out.size() >= 2 && deg == cur && out[out.size() - 2].deg == cur && bar != 7)
        deg = NearestChordTone(cur + (cur >= 9 ? -2 : 2), prog[bar]);
      if (bar < 2) motif.push_back(deg);
      out.push_back({static_cast<float>(bar * s.beats) + beat, len, deg});
      cur = deg;
      beat += len;
      ++idx;
    }
  }
  return out;
}

// A repeat of a phrase, a few notes turned to their neighbours.
std::vector<MelNote> Vary(Rng& rng, const Song& s, const std::vector<MelNote>& p,
                          const std::array<int, 8>& prog, float amount) {
  std::vector<MelNote> out = p;
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    int bar = static_cast<int>(out[i].beat) / s.beats;
    if (bar == 7 || rng.Uniform() >= amount) continue;
    int d = out[i].deg + (rng.Uniform() < 0.5f ? -1 : 1);
    float inBar = out[i].beat - static_cast<float>(bar * s.beats);
    if (inBar == 0) d = NearestChordTone(d, prog[bar]);
    out[i].deg = std::clamp(d, 3, 15);
    // Now and then split a long note into two.
    if (out[i].len >= 2 && rng.Uniform() < 0.5f) {
      MelNote extra = out[i];
      out[i].len /= 2;
      extra.beat += out[i].len;
      extra.len = out[i].len;
      extra.deg = NearestChordTone(out[i].deg + (rng.Uniform() < 0.5f ? -2 : 2), prog[bar]);
      out.insert(out.begin() + static_cast<long>(i) + 1, extra);
      ++i;
    }
  }
  return out;
}

// Triad pitches of a chord on scale degree ch, voiced near a guitar's
// middle register: root, third, fifth, octave.
std::array<float, 4> Voicing(const Song& s, int ch) {
  float r = DegreeMidi(s, ch, s.root);
  while (r > s.root + 7) r -= 12;
  float third = DegreeMidi(s, ch + 2, s.root), fifth = DegreeMidi(s, ch + 4, s.root);
  while (third < r) third += 12;
  while (fifth < third) fifth += 12;
  return {r, third, fifth, r + 12};
}

float BassRoot(const Song& s, int ch) {
  float r = DegreeMidi(s, ch, s.root - 12);
  while (r > s.root - 12 + 5) r -= 12;
  return r;
}

class Arranger {
 public:
  Arranger(const Song& s) : s_(s), rng_(s.seed * 7 + 1) {}

  double BeatSeconds() const { return 60.0 / s_.bpm; }
  double BarSeconds() const { return BeatSeconds() * s_.beats; }

  double Time(double bar, double beat) {
    double frac = beat - std::floor(beat);
    if (s_.swing > 0 && std::fabs(frac - 0.5) < 1e-3) beat += s_.swing;
    return (bar * s_.beats + beat) * BeatSeconds() + rng_.Range(-0.006f, 0.006f);
  }

  void Add(Inst inst, double t, float midi, float seconds, float vel, float pan) {
    notes.push_back({t, midi, seconds, vel * rng_.Range(0.88f, 1.0f), pan, inst});
  }

  void Accompany(int bar, int ch, int nextCh, bool lastBar) {
    std::array<float, 4> v = Voicing(s_, ch);
    float bass = BassRoot(s_, ch);
    float fifth = bass + 7;
    double beat = BeatSeconds();
    switch (s_.style) {
      case Style::Clear: {
        // Fingerpicking: an alternating thumb under the treble strings.
        const int pat[8] = {0, 3, 2, 1, 0, 3, 2, 1};
        for (int e = 0; e < 8; ++e) {
          float m = pat[e] == 0 ? (e == 4 ? v[2] - 12 : v[0]) : v[pat[e]];
          Add(kGuitar, Time(bar, e * 0.5), m, static_cast<float>(beat * 1.6), e % 2 ? 0.55f : 0.7f,
              -0.35f);
        }
        Add(kBassInst, Time(bar, 0), bass, static_cast<float>(beat * 1.8), 0.9f, 0.0f);
        Add(kBassInst, Time(bar, 2), fifth, static_cast<float>(beat * 1.8), 0.75f, 0.0f);
        Add(kSwish, Time(bar, 1), 0, 0.3f, 0.5f, 0.2f);
        Add(kSwish, Time(bar, 3), 0, 0.3f, 0.5f, 0.2f);
        for (int e = 1; e < 8; e += 2) Add(kTap, Time(bar, e * 0.5), 0, 0.05f, 0.25f, 0.25f);
        break;
      }
      case Style::Rain: {
        // A slow rolled chord, then two notes of it, under a soft pad.
        for (int i = 0; i < 4; ++i)
          Add(kGuitar, Time(bar, 0) + 0.045 * i, v[i], static_cast<float>(BarSeconds()), 0.55f,
              -0.3f + 0.1f * i);
        Add(kGuitar, Time(bar, 1), v[1] + 12, static_cast<float>(beat * 1.8), 0.4f, 0.2f);
        Add(kGuitar, Time(bar, 2), v[2], static_cast<float>(beat), 0.4f, 0.1f);
        for (int i = 0; i < 3; ++i)
          Add(kPadInst, Time(bar, 0), v[i], static_cast<float>(BarSeconds() + 0.3), 0.5f, i - 1.0f);
        Add(kBassInst, Time(bar, 0), bass, static_cast<float>(BarSeconds() * 0.9), 0.8f, 0.0f);
        Add(kSwish, Time(bar, 1), 0, 0.8f, 0.35f, 0.3f);
        break;
      }
      case Style::Snow: {
        // A harp-like arpeggio rising, quarter notes, and a far bass.
        const int order[4] = {0, 1, 2, 3};
        for (int q = 0; q < 4; ++q)
          Add(kGuitar, Time(bar, q), v[order[q]] + (q == 3 ? 0 : 0), static_cast<float>(beat * 2.5),
              0.45f, -0.4f + 0.25f * q);
        if (bar % 2 == 0)
          Add(kBassInst, Time(bar, 0), bass, static_cast<float>(BarSeconds()), 0.6f, 0.0f);
        // A high bell sparkle now and then.
        if (rng_.Uniform() < 0.35f)
          Add(kBellInst, Time(bar, 2.5), v[rng_.Int(3)] + 24, 1.0f, 0.25f, rng_.Range(-0.7f, 0.7f));
        break;
      }
      case Style::TwoStep: {
        // Boom-chick: bass on one and three, a short strum on two and four.
        Add(kBassInst, Time(bar, 0), bass, static_cast<float>(beat * 0.9), 1.0f, 0.0f);
        Add(kBassInst, Time(bar, 2), (bar % 2) ? bass - 5 : fifth - 12 + 12,
            static_cast<float>(beat * 0.9), 0.85f, 0.0f);
        for (int b : {1, 3})
          for (int i = 0; i < 4; ++i)
            Add(kGuitar, Time(bar, b) + 0.012 * i, v[i], static_cast<float>(beat * 0.35), 0.6f,
                -0.4f);
        Add(kKick, Time(bar, 0), 0, 0.3f, 0.6f, 0.0f);
        Add(kKick, Time(bar, 2), 0, 0.3f, 0.5f, 0.0f);
        Add(kTap, Time(bar, 1), 0, 0.08f, 0.8f, 0.15f);
        Add(kTap, Time(bar, 3), 0, 0.08f, 0.8f, 0.15f);
        for (int e = 0; e < 8; ++e) Add(kTap, Time(bar, e * 0.5), 0, 0.05f, 0.18f, 0.35f);
        break;
      }
      case Style::Roll: {
        // A banjo's forward roll over the chord, and a walking bass.
        const int roll[8] = {3, 1, 0, 3, 1, 0, 3, 1};
        for (int e = 0; e < 8; ++e)
          Add(kBanjo, Time(bar, e * 0.5), v[roll[e]] + 12, static_cast<float>(beat * 0.9),
              e % 3 == 0 ? 0.6f : 0.45f, 0.45f);
        float next = BassRoot(s_, nextCh);
        float walk[4] = {bass, bass + (s_.minor ? 3.0f : 4.0f), bass + 7,
                         next + (next > bass ? -1.0f : 1.0f)};
        for (int q = 0; q < 4; ++q)
          Add(kBassInst, Time(bar, q), walk[q], static_cast<float>(beat * 0.85),
              q == 0 ? 1.0f : 0.8f, 0.0f);
        Add(kKick, Time(bar, 0), 0, 0.3f, 0.55f, 0.0f);
        Add(kKick, Time(bar, 2), 0, 0.3f, 0.45f, 0.0f);
        Add(kTap, Time(bar, 1), 0, 0.08f, 0.75f, 0.1f);
        Add(kTap, Time(bar, 3), 0, 0.08f, 0.75f, 0.1f);
        for (int e = 0; e < 8; ++e) Add(kTap, Time(bar, e * 0.5), 0, 0.05f, 0.2f, -0.3f);
        break;
      }
    }
    if (lastBar) {
      // The final chord rings out.
      for (int i = 0; i < 4; ++i)
        Add(s_.style == Style::Roll ? kBanjo : kGuitar, Time(bar + 1, 0) + 0.03 * i, v[i], 4.0f,
            0.6f, -0.3f + 0.2f * i);
      Add(kBassInst, Time(bar + 1, 0), bass, 3.5f, 0.9f, 0.0f);
    }
  }

  void Melody(int bar0, const std::vector<MelNote>& phrase, Inst inst, int octave, float vel,
              float pan) {
    double beat = BeatSeconds();
    for (const MelNote& m : phrase) {
      double bar = bar0 + std::floor(m.beat / s_.beats);
      double inBar = m.beat - std::floor(m.beat / s_.beats) * s_.beats;
      float midi = DegreeMidi(s_, m.deg, s_.root + 12 * octave);
      Add(inst, Time(bar, inBar), midi, static_cast<float>(m.len * beat * 0.95), vel, pan);
    }
  }

  std::vector<Note> notes;

 private:
  const Song& s_;
  Rng rng_;
};

Song SongFor(int track) {
  switch (track) {
    case 2:  // Clear: G major, an easy walking pace.
      return {Style::Clear, 55, false, 92, 4, {0, 4, 5, 3, 0, 3, 4, 0}, {3, 0, 1, 4, 3, 0, 4, 0},
              0.55f,        0,  21};
    case 3:  // Rain: A minor, slow, three to the bar.
      return {Style::Rain, 57, true, 76, 3, {0, 5, 2, 6, 0, 3, 6, 0}, {5, 6, 0, 0, 3, 0, 6, 0},
              0.3f,        0,  31};
    case 4:  // Snow: D major, sparse bells.
      return {Style::Snow, 50, false, 66, 4, {0, 3, 5, 4, 0, 3, 4, 0}, {5, 3, 0, 4, 5, 1, 4, 0},
              0.25f,       0,  41};
    case 5:  // Radio: a bright two-step in C.
      return {Style::TwoStep,           48,   false, 118, 4, {0, 0, 3, 0, 4, 4, 0, 0},
              {3, 3, 0, 0, 4, 3, 0, 0}, 0.8f, 0,     51};
    default:  // Radio: a quick rolling tune in A.
      return {Style::Roll, 57,    false, 132, 4, {0, 3, 0, 4, 0, 3, 4, 0}, {5, 3, 0, 4, 5, 3, 4, 0},
              0.75f,       0.08f, 61};
  }
}

Buffer RenderNote(Rng& rng, const Note& n) {
  float hz = MidiToHz(n.midi);
  switch (n.inst) {
    case kGuitar: {
      PluckTone t;
      t.bright = 0.45f;
      t.t60 = 3.0f;
      t.pick = 0.18f;
      return Pluck(rng, hz, n.seconds, t);
    }
    case kLead: {
      PluckTone t;
      t.bright = 0.7f;
      t.t60 = 1.8f;
      t.pick = 0.12f;
      return Pluck(rng, hz, n.seconds, t);
    }
    case kBanjo: {
      PluckTone t;
      t.bright = 0.95f;
      t.t60 = 0.9f;
      t.pick = 0.08f;
      return Pluck(rng, hz, n.seconds, t);
    }
    case kBassInst:
      return Bass(rng, hz, n.seconds);
    case kBellInst:
      return Bell(hz, n.seconds);
    case kPadInst:
      return Pad(hz, n.seconds);
    case kSwish:
      return BrushSwish(rng, n.seconds);
    case kTap:
      return BrushTap(rng);
    case kKick:
      return SoftKick();
  }
  return {};
}

// Relative loudness and reverb send of each instrument.
const float kLevel[] = {0.30f, 0.40f, 0.22f, 0.42f, 0.18f, 0.05f, 0.05f, 0.07f, 0.25f};
const float kSend[] = {0.35f, 0.35f, 0.25f, 0.08f, 0.6f, 0.5f, 0.25f, 0.15f, 0.0f};

}  // namespace

Buffer RenderTrack(int track) {
  const Song s = SongFor(track);
  Rng rng(s.seed);
  Arranger a(s);
  const bool penta = s.style == Style::Snow;
  std::vector<MelNote> phraseA = MakePhrase(rng, s, s.progA, penta);
  std::vector<MelNote> phraseB = MakePhrase(rng, s, s.progB, penta);

  Inst lead = s.style == Style::Snow ? kBellInst : kLead;
  int leadOct = s.style == Style::TwoStep ? 1 : 0;
  // Intro, then A and B sections until the tune is past two minutes.
  const int introBars = 2;
  int bar = 0;
  for (; bar < introBars; ++bar) a.Accompany(bar, s.progA[bar % 8 == 0 ? 0 : 7], s.progA[0], false);
  const std::string form = "AABABA";
  const double minSeconds = 128.0;
  for (size_t sec = 0;; ++sec) {
    bool isA = form[sec % form.size()] == 'A';
    const std::array<int, 8>& prog = isA ? s.progA : s.progB;
    int repeat = static_cast<int>(sec);
    std::vector<MelNote> p = isA ? phraseA : phraseB;
    if (sec >= 2) p = Vary(rng, s, p, prog, 0.1f + 0.04f * static_cast<float>(repeat));
    // The B sections of the rolling tune jump an octave for a lift.
    int oct = leadOct + ((!isA && s.style == Style::Roll) ? 1 : 0);
    a.Melody(bar, p, lead, oct, 0.85f, 0.15f);
    // Later A sections get a harmony a third under the tune.
    if (isA && sec >= 3 && s.style != Style::Snow) {
      std::vector<MelNote> h = p;
      for (MelNote& m : h) m.deg -= 2;
      a.Melody(bar, h, kGuitar, oct, 0.4f, -0.2f);
    }
    for (int i = 0; i < 8; ++i) a.Accompany(bar + i, prog[i], prog[(i + 1) % 8], false);
    bar += 8;
    // End after an A section, once the outro takes the tune past the mark.
    if (isA && sec >= 2 && (bar + 2) * a.BarSeconds() >= minSeconds) break;
  }
  // Two bars of outro on the tonic, and the last chord.
  a.Accompany(bar, s.progA[0], s.progA[0], false);
  a.Accompany(bar + 1, s.progA[0], s.progA[0], true);
  double end = (bar + 2) * a.BarSeconds() + 4.5;

  const size_t frames = static_cast<size_t>(Samples(std::max(end, minSeconds + 4)));
  Buffer left(frames, 0.0f), right(frames, 0.0f), send(frames, 0.0f);
  for (const Note& n : a.notes) {
    Buffer b = RenderNote(rng, n);
    float lvl = kLevel[n.inst] * n.vel;
    float pl = std::sqrt(0.5f * (1.0f - n.pan)), pr = std::sqrt(0.5f * (1.0f + n.pan));
    size_t at = static_cast<size_t>(std::max(0, Samples(n.t)));
    for (size_t i = 0; i < b.size() && at + i < frames; ++i) {
      float x = b[i] * lvl;
      left[at + i] += x * pl;
      right[at + i] += x * pr;
      send[at + i] += x * kSend[n.inst];
    }
  }
  // One shared room for the band, a little different left and right.
  Buffer roomL = Room(send, 0.9f, 1.8f, 1.0f, s.seed + 100);
  Buffer roomR = Room(send, 0.95f, 1.8f, 1.0f, s.seed + 200);
  Buffer out(frames * 2);
  Biquad hpL = Biquad::HighPass(35), hpR = Biquad::HighPass(35);
  for (size_t i = 0; i < frames; ++i) {
    out[2 * i] = hpL.Process(left[i] + 0.5f * (roomL[i] - send[i]));
    out[2 * i + 1] = hpR.Process(right[i] + 0.5f * (roomR[i] - send[i]));
  }
  // Fade the ring-out to nothing.
  size_t fade = static_cast<size_t>(Samples(3.0));
  for (size_t i = 0; i < fade && i < frames; ++i) {
    float g = static_cast<float>(i) / fade;
    out[2 * (frames - 1 - i)] *= g;
    out[2 * (frames - 1 - i) + 1] *= g;
  }
  return out;
}

}  // namespace sg
