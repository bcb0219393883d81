/*
 * Composes and renders the looping background tracks from a table of plans. A plan is first turned
 * into lists of events timed in beats: two melodies from a seeded generator, plus harmony and bass
 * that follow from the chords alone. These lists, with the drum patterns, are then played through
 * synthesised voices into two sample buffers, three sections long. The buffers are mixed, echoed,
 * scaled to a common loudness and peak-rounded into a mono clip. One generator serves the melodies
 * first and the drums after, so the order of its draws is part of what makes a track repeatable.
 */
#include "content/audio/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/audio/instruments.h"
#include "content/audio/synth.h"

using platform::AudioClip;

namespace {

// Where every track is mastered: about -16 LUFS at full source volume. The odd drum peak above
// the knee is rounded off towards the ceiling, so no track has to sit quieter for one transient.
constexpr float kMusicRms = 0.125f;
// Samples up to this magnitude pass through roundPeak unchanged.
constexpr float kMusicKnee = 0.55f;
// The limit that rounded peaks approach; it must stay above the knee, because roundPeak divides by
// the difference.
constexpr float kMusicCeiling = 0.8f;

// Above the knee, tanh squeezes the excess into the 0.25 left below the ceiling. Its slope is 1 at
// the knee, so the curve joins without a corner. For example 0.8 becomes 0.55 + 0.25 × tanh(1),
// about 0.74, and -0.8 becomes -0.74.
float roundPeak(float x) {
  const float a = std::fabs(x);
  if (a <= kMusicKnee) return x;
  const float w = kMusicCeiling - kMusicKnee;
  const float bent = kMusicKnee + w * std::tanh((a - kMusicKnee) / w);
  return x < 0 ? -bent : bent;
}

using namespace synth;
using instruments::count;
using instruments::kGlock;
using instruments::kPluck;

// ---------------------------------------------------------------------------------------------
// Instruments

enum class Voice { Pluck, Pad, PadSoft, Bell, Square, Chip, Marimba, MusicBox, EPiano, Kalimba, PluckBass, SineBass, SquareBass };

constexpr Partial kMarimba[] = {{1.0, 1.0f, 0.5}, {4.0, 0.3f, 0.07}, {9.9, 0.08f, 0.02}};
constexpr Partial kMusicBox[] = {{1.0, 1.0f, 1.1}, {2.0, 0.18f, 0.35}, {6.27, 0.22f, 0.12}, {17.55, 0.05f, 0.03}};
constexpr Partial kKalimba[] = {{1.0, 1.0f, 0.8}, {2.01, 0.1f, 0.3}, {5.93, 0.3f, 0.06}};
constexpr Partial kPluckBass[] = {{1.0, 1.0f, 0.7}, {2.0, 0.45f, 0.3}, {3.0, 0.2f, 0.15}, {4.0, 0.08f, 0.1}};
constexpr Partial kSineBass[] = {{1.0, 1.0f, 1.6}, {2.0, 0.12f, 0.8}, {3.0, 0.03f, 0.4}};

AnalogTone padLead() {
  AnalogTone t;
  t.voices = 3; t.detuneCents = 14; t.cutoffHz = 1500;
  t.attack = 0.12; t.decay = 0.5; t.sustain = 0.8; t.release = 0.35;
  t.vibratoHz = 4.5; t.vibratoDepth = 0.003; t.vibratoDelay = 0.3;
  return t;
}
// Slower to swell and darker than padLead, with no vibrato set, so held chords stay behind the
// tune.
AnalogTone padChord() {
  AnalogTone t;
  t.voices = 3; t.detuneCents = 18; t.cutoffHz = 1000;
  t.attack = 0.45; t.decay = 1.0; t.sustain = 0.85; t.release = 0.5;
  return t;
}
AnalogTone squareLead() {
  AnalogTone t;
  t.wave = AnalogTone::Pulse; t.pulseWidth = 0.5; t.cutoffHz = 3200;
  t.attack = 0.005; t.decay = 0.12; t.sustain = 0.55; t.release = 0.06;
  t.vibratoHz = 5.5; t.vibratoDepth = 0.004; t.vibratoDelay = 0.18;
  return t;
}
// The envelope has to suit very short notes: a sixteenth at 140 bpm sounds for about 0.107 × 0.9 ×
// 0.92 = 0.089 s, and attack plus decay take 0.062 of that.
AnalogTone chipArp() {
  AnalogTone t;
  t.wave = AnalogTone::Pulse; t.pulseWidth = 0.25; t.cutoffHz = 2400;
  t.attack = 0.002; t.decay = 0.06; t.sustain = 0.3; t.release = 0.03;
  return t;
}
AnalogTone squareBass() {
  AnalogTone t;
  t.wave = AnalogTone::Pulse; t.pulseWidth = 0.5; t.cutoffHz = 600;
  t.attack = 0.003; t.decay = 0.1; t.sustain = 0.6; t.release = 0.04;
  return t;
}
FmTone ePiano() {
  FmTone t;
  t.ratio = 1; t.index0 = 2.2; t.index1 = 0.35; t.indexDecay = 0.25; t.ampDecay = 1.4; t.release = 0.18;
  return t;
}
// The non-integer ratio gives inharmonic overtones, which is what makes it ring like a bell;
// ePiano's ratio of 1 keeps its overtones harmonic.
FmTone glassBell() {
  FmTone t;
  t.ratio = 3.5; t.index0 = 1.6; t.index1 = 0.15; t.indexDecay = 0.35; t.ampDecay = 0.9; t.attack = 0.001;
  t.release = 0.25;
  return t;
}

// Plays one note; `amp` is roughly the peak level, so voices of different kinds mix evenly.
void note(Target t, Voice v, double start, double gate, int midi, float amp) {
  const double hz = midiHz(midi);
  switch (v) {
    case Voice::Pluck: modal(t, start, gate, hz, amp * 0.5f, kPluck, count(kPluck), 0.08); break;
    case Voice::Pad: analog(t, start, gate, hz, amp, padLead()); break;
    case Voice::PadSoft: analog(t, start, gate, hz, amp, padChord()); break;
    case Voice::Bell: fm(t, start, gate, hz, amp, glassBell()); break;
    case Voice::Square: analog(t, start, gate, hz, amp * 0.6f, squareLead()); break;
    case Voice::Chip: analog(t, start, gate, hz, amp * 0.6f, chipArp()); break;
    case Voice::Marimba: modal(t, start, gate, hz, amp * 0.8f, kMarimba, count(kMarimba), 0.12, 262, 0.4); break;
    case Voice::MusicBox: modal(t, start, gate, hz, amp * 0.75f, kMusicBox, count(kMusicBox), 0.6); break;
    case Voice::EPiano: fm(t, start, gate, hz, amp, ePiano()); break;
    case Voice::Kalimba: modal(t, start, gate, hz, amp * 0.75f, kKalimba, count(kKalimba), 0.25); break;
    case Voice::PluckBass: modal(t, start, gate, hz, amp * 0.6f, kPluckBass, count(kPluckBass), 0.06, 65, 0.2); break;
    case Voice::SineBass: modal(t, start, gate, hz, amp * 0.8f, kSineBass, count(kSineBass), 0.08, 65, 0.2); break;
    case Voice::SquareBass: analog(t, start, gate, hz, amp * 0.55f, squareBass()); break;
  }
}

// ---------------------------------------------------------------------------------------------
// Tracks

struct Scale {
  // Semitones above the tonic for the seven degrees, ascending and below 12; degreeMidi adds the
  // octaves.
  std::array<int, 7> steps;
};
constexpr Scale kMajor{{0, 2, 4, 5, 7, 9, 11}};
constexpr Scale kMinor{{0, 2, 3, 5, 7, 8, 10}};
constexpr Scale kDorian{{0, 2, 3, 5, 7, 9, 10}};

enum class Bass { RootFifth, Pulse, Whole, Walking, Waltz, Island };
enum class Harmony { None, Pad, Stabs, Offbeat, WaltzChords, Arp8, Arp16 };
enum class Melody { Normal, Sparse, Busy };

// Everything that distinguishes one track from another. Chords are scale degrees counted from 0,
// so 4 is the chord on the fifth note of the scale.
struct TrackPlan {
  const char* name;
  int tonic;  // MIDI note of the key's tonic, middle register: chords sit just above it
  Scale scale;
  double bpm;
  int beatsPerBar;
  int bars;
  std::array<int, 8> chords;  // scale degree of each chord's root, spread evenly over the bars
  // Entries of `chords` in use, 1 to 8; it divides the section length. 8 bars of 4 beats with 4
  // chords give 8 beats a chord.
  int chordCount;
  Voice lead;
  int leadOctave;  // melody home note = tonic + 12 × leadOctave
  Melody melody;
  Voice bass;
  Bass bassLine;
  Voice harmonyVoice;
  Harmony harmony;
  // One bar of percussion, four steps per beat: 'x' full hit, 'o' soft hit.
  const char* kick;
  // As with the other lanes, an empty string leaves the instrument out. A three-beat bar takes 12
  // steps, a four-beat bar 16.
  const char* snare;
  const char* hat;
  const char* shaker;
  const char* clave;
  // Starts the single generator that both melodies and the drums draw from.
  uint32_t seed;
};

// Eight worlds, eight moods. Lengths are whole bars (8 to 16 s) so every track loops on the beat.
const TrackPlan kTracks[8] = {
    {"music_world1_bubblegum", 60, kMajor, 120, 4, 8, {0, 4, 5, 3}, 4, Voice::Pluck, 1, Melody::Normal,
     Voice::PluckBass, Bass::RootFifth, Voice::Pluck, Harmony::Arp8,
     "x.......x.......", "....o.......o...", "..o...o...o...o.", "", "", 11},
    {"music_world2_clouds", 53, kMajor, 84, 4, 4, {0, 5, 3, 4}, 4, Voice::Pad, 1, Melody::Sparse,
     Voice::SineBass, Bass::Whole, Voice::PadSoft, Harmony::Pad,
     "o.........o.....", "", "", "o.o.o.o.o.o.o.o.", "", 23},
    {"music_world3_glass", 57, kMinor, 100, 4, 4, {0, 5, 2, 6}, 4, Voice::Bell, 1, Melody::Normal,
     Voice::SineBass, Bass::RootFifth, Voice::PadSoft, Harmony::Pad,
     "x.......o.......", "", "o.o.o.o.o.o.o.o.", "", "....x.......x...", 37},
    {"music_world4_arcade", 55, kMajor, 140, 4, 8, {5, 3, 0, 4}, 4, Voice::Square, 1, Melody::Busy,
     Voice::SquareBass, Bass::Pulse, Voice::Chip, Harmony::Arp16,
     "x...x...x...x...", "....x.......x...", "..o...o...o...o.", "", "", 41},
    {"music_world5_lagoon", 62, kMajor, 104, 4, 4, {0, 3, 4, 3}, 4, Voice::Marimba, 1, Melody::Normal,
     Voice::PluckBass, Bass::Island, Voice::Marimba, Harmony::Offbeat,
     "x.......x.......", "", "", "o.o.o.o.o.o.o.o.", "x..x..x...x.x...", 53},
    {"music_world6_music_box", 63, kMajor, 138, 3, 8, {0, 5, 3, 4, 0, 5, 1, 4}, 8, Voice::MusicBox, 1, Melody::Normal,
     Voice::SineBass, Bass::Waltz, Voice::Pluck, Harmony::WaltzChords,
     "o...........", "", "....o...o...", "", "", 67},
    {"music_world7_night", 52, kDorian, 92, 4, 4, {0, 3, 2, 6}, 4, Voice::EPiano, 1, Melody::Sparse,
     Voice::PluckBass, Bass::Walking, Voice::EPiano, Harmony::Stabs,
     "x.....o...x.....", "....o.......o...", "o.oo..o.o.oo..o.", "", "", 79},
    {"music_world8_sparkle", 58, kMajor, 128, 4, 8, {0, 4, 5, 2, 3, 0, 3, 4}, 8, Voice::Kalimba, 1, Melody::Normal,
     Voice::PluckBass, Bass::RootFifth, Voice::Bell, Harmony::Arp8,
     "x.....x.x.......", "....o.......o...", "o.o.o.o.o.o.o.o.", "", "", 97},
};

// A note of a composed line, in beats from the start of the loop.
struct Event {
  double beat;
  // In beats; renderLine sounds only 92% of it.
  double length;
  int midi;
  // Relative loudness, multiplied by the level of the whole line.
  float velocity;
};

// Both values are in beats, with the onset counted from the start of the bar.
struct Rhythm {
  double onset, length;
};
using Pattern = std::vector<Rhythm>;

// composeMelody needs at least two phrases, since it picks each new phrase from the ones other
// than its predecessor.
struct PatternSet {
  std::vector<Pattern> phrases;  // bars inside a phrase
  Pattern ending;                // the bar before the loop point: settles on a long note
};

// A three-beat bar has a single set, whatever the melody kind. Each phrase fills its bar exactly,
// while the endings stop a quarter or half beat short, leaving a breath before the tune starts
// again.
PatternSet patternsFor(Melody m, int beatsPerBar) {
  if (beatsPerBar == 3)
    return {{{{0, 1}, {1, 1}, {2, 1}}, {{0, 2}, {2, 1}}, {{0, 1.5}, {1.5, 0.5}, {2, 1}}, {{0, 0.5}, {0.5, 0.5}, {1, 2}}},
            {{0, 2.5}}};
  switch (m) {
    case Melody::Sparse:
      return {{{{0, 2}, {2, 2}}, {{0, 1.5}, {1.5, 0.5}, {2, 2}}, {{0, 3}, {3, 1}}, {{0, 1}, {1, 1}, {2, 2}}},
              {{0, 3.5}}};
    case Melody::Busy:
      return {{{{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 0.5}, {3.5, 0.5}},
               {{0, 0.5}, {0.5, 0.25}, {0.75, 0.25}, {1, 0.5}, {1.5, 0.5}, {2, 1}, {3, 0.5}, {3.5, 0.5}},
               {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 0.5}, {2.5, 0.5}, {3, 1}}},
              {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1.75}}};
    case Melody::Normal:
      break;
  }
  return {{{{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}},
           {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
           {{0, 1.5}, {1.5, 0.5}, {2, 2}},
           {{0, 0.75}, {0.75, 0.75}, {1.5, 0.5}, {2, 1}, {3, 1}}},
          {{0, 1}, {1, 1}, {2, 1.75}}};
}

// Rounds towards minus infinity for positive b, where plain division would round towards zero: -2
// / 7 gives -1 here rather than 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// MIDI note of scale degree `degree` counted from `home` (degree 7 is the octave above).
int degreeMidi(int home, const Scale& s, int degree) {
  // Flooring keeps the index within 0 to 6 for degrees below home. Degree -2 gives octave -1 and
  // index 5, so in major with home 72 the note is 72 - 12 + 9 = 69.
  const int octave = floorDiv(degree, 7);
  return home + 12 * octave + s.steps[static_cast<size_t>(degree - 7 * octave)];
}

bool isChordTone(int degree, int chordRoot) {
  // The remainder of a negative number can be negative in C++, so 7 is added and the remainder
  // taken again. Offsets 0, 2 and 4 are root, third and fifth in any octave.
  const int d = ((degree - chordRoot) % 7 + 7) % 7;
  return d == 0 || d == 2 || d == 4;
}

// Places a note into the octave that keeps it inside [low, low + 12).
int intoWindow(int midi, int low) {
  while (midi < low) midi += 12;
  while (midi >= low + 12) midi -= 12;
  // Only whole octaves have been added or removed, so the note keeps its name: 65 with low 40
  // becomes 41.
  return midi;
}

// Adds beat arithmetic to a plan. It keeps only a reference, so the plan must outlive it.
struct Song {
  const TrackPlan& plan;
  int beats() const { return plan.bars * plan.beatsPerBar; }
  double chordBeats() const { return static_cast<double>(beats()) / plan.chordCount; }
  int chordIndexAt(double beat) const {
    // The clamp keeps a beat at or past the end on the last chord instead of reading beyond the
    // list.
    return std::clamp(static_cast<int>(beat / chordBeats()), 0, plan.chordCount - 1);
  }
  int chordAt(double beat) const { return plan.chords[static_cast<size_t>(chordIndexAt(beat))]; }
};

// The tune: rhythm comes in phrases (A B A C ...) so it is recognisable; pitches land on chord tones
// on the beat and move by scale steps between beats, which keeps every line consonant with the chords.
std::vector<Event> composeMelody(const Song& song, Noise& rng) {
  const TrackPlan& p = song.plan;
  const PatternSet set = patternsFor(p.melody, p.beatsPerBar);
  const int home = p.tonic + 12 * p.leadOctave;
  // Range of the tune in scale degrees from home: two below it to nine above.
  constexpr int kLow = -2, kHigh = 9;

  const int nPhr = static_cast<int>(set.phrases.size());
  const int a = rng.below(nPhr);
  // Stepping on by at least one and at most nPhr - 1 places, modulo nPhr, can't land on `a`. In
  // the same way `c` differs from `b`, though it may equal `a`.
  const int b = (a + 1 + rng.below(nPhr - 1)) % nPhr;
  const int c = (b + 1 + rng.below(nPhr - 1)) % nPhr;
  const int cycle[4] = {a, b, a, c};

  std::vector<Event> out;
  // Pitch carries over from bar to bar as a scale degree; the search starts around the fifth.
  int prev = 4, repeats = 0;
  for (int bar = 0; bar < p.bars; ++bar) {
    const bool last = bar == p.bars - 1;
    const Pattern& pat = last ? set.ending : set.phrases[static_cast<size_t>(cycle[bar % 4])];
    for (size_t k = 0; k < pat.size(); ++k) {
      const double beat = bar * p.beatsPerBar + pat[k].onset;
      const int chord = song.chordAt(beat);
      // Notes on a whole beat, and long ones wherever they start, must fit the chord; short notes
      // between beats may pass through other degrees.
      const bool strong = std::fmod(pat[k].onset, 1.0) == 0.0 || pat[k].length >= 1.0;
      const bool final = last && k + 1 == pat.size();
      int d = prev;
      if (strong || final) {
        // The nearest chord tones, nearest first; skip the same note when it has repeated already.
        int best[3] = {prev, prev, prev};
        // Searches outwards from the previous note, trying below before above at equal distance.
        // From degree 4 over chord 0 with no repeat so far, it finds 4, then 2, then 7.
        int found = 0;
        for (int dist = 0; dist <= 7 && found < 3; ++dist) {
          for (int sign : {-1, 1}) {
            const int cand = prev + sign * dist;
            // At distance 0 both signs give the same note, which must be listed only once.
            if (dist == 0 && sign > 0) continue;
            if (cand < kLow || cand > kHigh || !isChordTone(cand, chord)) continue;
            if (final && ((cand - chord) % 7 + 7) % 7 == 2) continue;  // end on the chord's root or fifth
            // A strong note may therefore repeat the previous pitch once, but not twice running.
            if (cand == prev && repeats >= 1) continue;
            if (found < 3) best[found++] = cand;
          }
        }
        const float r = rng.uniform();
        // With three candidates the nearest is taken 55% of the time, the second 30% and the third
        // 15%. With two, the second gets the remaining 45%.
        d = found == 0 ? prev : best[r < 0.55f || found == 1 ? 0 : (r < 0.85f || found == 2 ? 1 : 2)];
      } else {
        int step = rng.uniform() < 0.5f ? -1 : 1;
        // Near either edge the direction is forced inwards, so even a doubled step stays in range
        // and a passing note always moves.
        if (prev >= kHigh - 1) step = -1;
        if (prev <= kLow + 1) step = 1;
        if (rng.uniform() < 0.15f) step *= 2;
        d = std::clamp(prev + step, kLow, kHigh);
      }
      repeats = d == prev ? repeats + 1 : 0;
      prev = d;
      // Onsets on beats 0 and 2 of the bar are accented, and a little noise keeps the line from
      // sounding mechanical.
      const float vel = (std::fmod(pat[k].onset, 2.0) == 0.0 ? 1.0f : 0.82f) + 0.06f * rng.next();
      out.push_back({beat, pat[k].length, degreeMidi(home, p.scale, d), vel});
    }
  }
  return out;
}

// Triad on `chordRoot`, each tone moved into the octave above the tonic so chords change smoothly.
std::array<int, 3> chordTones(const TrackPlan& p, int chordRoot, int low) {
  // For tonic 60 in major, chord 4 gives 67, 71 and 74; with low 57 they fold to 67, 59 and 62,
  // and sort to 59, 62, 67.
  std::array<int, 3> t{};
  for (int i = 0; i < 3; ++i) t[static_cast<size_t>(i)] = intoWindow(degreeMidi(p.tonic, p.scale, chordRoot + 2 * i), low);
  // The arpeggios index the tones by height, so folding must not leave them out of order.
  std::sort(t.begin(), t.end());
  return t;
}

std::vector<Event> composeHarmony(const Song& song) {
  const TrackPlan& p = song.plan;
  std::vector<Event> out;
  const double span = song.chordBeats();
  for (int ci = 0; ci < p.chordCount; ++ci) {
    const double from = ci * span;
    // The window runs from three semitones below the tonic to eight above.
    const auto tones = chordTones(p, p.chords[static_cast<size_t>(ci)], p.tonic - 3);
    // Strikes all three tones together; `beat` counts from the start of the chord, not of the
    // section.
    auto hit = [&](double beat, double len, float vel) {
      for (int m : tones) out.push_back({from + beat, len, m, vel});
    };
    switch (p.harmony) {
      case Harmony::None: break;
      case Harmony::Pad: hit(0, span - 0.1, 1.0f); break;
      case Harmony::Stabs:
        for (double bar = 0; bar < span; bar += p.beatsPerBar) { hit(bar, 1.5, 0.9f); hit(bar + 2.5, 1.25, 0.7f); }
        break;
      case Harmony::Offbeat:
        // The expression is b modulo 2, so hits at 0.5, 2.5 and so on are louder than those at
        // 1.5, 3.5.
        for (double b = 0.5; b < span; b += 1.0) hit(b, 0.35, b - std::floor(b / 2) * 2 < 1 ? 0.8f : 0.65f);
        break;
      case Harmony::WaltzChords:
        for (double bar = 0; bar < span; bar += p.beatsPerBar) { hit(bar + 1, 0.8, 0.8f); hit(bar + 2, 0.8, 0.65f); }
        break;
      case Harmony::Arp8:
      case Harmony::Arp16: {
        const double step = p.harmony == Harmony::Arp8 ? 0.5 : 0.25;
        const int shape[6] = {0, 1, 2, 3, 2, 1};  // up and back over a four-note ladder
        int i = 0;
        // The small margin stops rounding error in the running sum from adding a note at the start
        // of the next chord. The counter restarts with each chord, so every chord begins on its
        // lowest tone.
        for (double b = 0; b < span - 1e-9; b += step, ++i) {
          const int s = shape[i % 6];
          // Rung 3 is the lowest tone an octave above rung 0. Tones 60, 64, 67 play as 72, 76, 79,
          // 84, 79, 76.
          const int m = s < 3 ? tones[static_cast<size_t>(s)] + 12 : tones[0] + 24;
          out.push_back({from + b, step * 0.9, m, i % 2 == 0 ? 0.9f : 0.7f});
        }
        break;
      }
    }
  }
  return out;
}

std::vector<Event> composeBass(const Song& song) {
  const TrackPlan& p = song.plan;
  std::vector<Event> out;
  constexpr int low = 40;  // E2 up to D#3: low enough to carry, high enough for a phone speaker
  const double span = song.chordBeats();
  for (int ci = 0; ci < p.chordCount; ++ci) {
    const double from = ci * span;
    const int chord = p.chords[static_cast<size_t>(ci)];
    // Wraps round, so the last chord leads back into the first across section joins and the loop
    // point.
    const int nextChord = p.chords[static_cast<size_t>((ci + 1) % p.chordCount)];
    const int root = intoWindow(degreeMidi(p.tonic, p.scale, chord), low);
    // Third and fifth are folded to lie above the root rather than into the root's window, so they
    // can rise past its top. Root 45 gets its fifth at 52.
    const int third = intoWindow(degreeMidi(p.tonic, p.scale, chord + 2), root);
    const int fifth = intoWindow(degreeMidi(p.tonic, p.scale, chord + 4), root);
    const int nextRoot = intoWindow(degreeMidi(p.tonic, p.scale, nextChord), low);
    for (double bar = 0; bar < span - 1e-9; bar += p.beatsPerBar) {
      const double at = from + bar;
      // Chords may last several bars; only the last of them varies the line to announce the
      // change.
      const bool lastBarOfChord = bar + p.beatsPerBar >= span - 1e-9;
      switch (p.bassLine) {
        case Bass::RootFifth:
          if (p.beatsPerBar == 3) {
            out.push_back({at, 2.5, root, 1.0f});
          } else {
            out.push_back({at, 1.5, root, 1.0f});
            out.push_back({at + 2, 1.5, lastBarOfChord ? fifth : root, 0.85f});
          }
          break;
        case Bass::Pulse:
          // Eighth notes, accented on the beat. In four-beat bars k of 6 and 7 is the last beat,
          // where the fifth replaces the root before a chord change.
          for (int k = 0; k < 2 * p.beatsPerBar; ++k)
            out.push_back({at + 0.5 * k, 0.4, (lastBarOfChord && k >= 6) ? fifth : root, k % 2 == 0 ? 1.0f : 0.7f});
          break;
        case Bass::Whole:
          // One note spans the whole chord, so later bars of the same chord add nothing.
          if (bar == 0) out.push_back({at, span - 0.15, root, 1.0f});
          break;
        case Bass::Walking: {
          // Root, third, fifth, then a semitone below the next chord's root to lead into it.
          const int approach = nextRoot - 1 >= low ? nextRoot - 1 : nextRoot + 11;
          // When the next root is 40, the semitone below would leave the register, so the approach
          // note becomes 51, the same note an octave up.
          const int walk[4] = {root, third, fifth, lastBarOfChord ? approach : fifth};
          for (int k = 0; k < 4 && k < p.beatsPerBar; ++k) out.push_back({at + k, 0.9, walk[k], k == 0 ? 1.0f : 0.8f});
          break;
        }
        case Bass::Waltz:
          // Only the first beat; the WaltzChords harmony answers on the second and third.
          out.push_back({at, 1.0, root, 1.0f});
          break;
        case Bass::Island:
          // These offsets fill a four-beat bar, so this line doesn't suit a three-beat plan.
          out.push_back({at, 0.75, root, 1.0f});
          out.push_back({at + 1.5, 0.5, root, 0.8f});
          out.push_back({at + 2, 1.0, fifth, 0.9f});
          out.push_back({at + 3, 0.5, root + 12, 0.7f});
          out.push_back({at + 3.5, 0.5, fifth, 0.75f});
          break;
      }
    }
  }
  return out;
}

// Converts beats to seconds. Shortening each note to 92% separates it from the next: one beat at
// 120 bpm sounds for 0.46 s of its 0.5 s.
void renderLine(Target t, const std::vector<Event>& line, Voice v, float amp, double secPerBeat) {
  for (const Event& e : line) note(t, v, e.beat * secPerBeat, e.length * secPerBeat * 0.92, e.midi, amp * e.velocity);
}

void renderDrums(Target t, const TrackPlan& p, double secPerBeat, Noise& rng) {
  const int steps = 4 * p.beatsPerBar;
  const double stepSec = secPerBeat / 4;
  // Repeats a one-bar pattern through the section and calls `hit` with the time in seconds and the
  // strength. At 120 bpm a step is 0.125 s, so step 8 of bar 1 falls at 24 × 0.125 = 3 s.
  auto lane = [&](const char* pattern, auto&& hit) {
    if (!pattern || !*pattern) return;
    for (int bar = 0; bar < p.bars; ++bar)
      for (int s = 0; s < steps && pattern[s]; ++s) {
        const char ch = pattern[s];
        if (ch == '.') continue;
        hit((bar * steps + s) * stepSec, ch == 'x' ? 1.0f : 0.55f);
      }
  };
  // The order of the lanes matters: snare, hat and shaker all advance the shared generator, so
  // moving or adding one changes the sound of those after it.
  lane(p.kick, [&](double at, float v) { kick(t, at, 0.5f * v); });
  // The generator's current state becomes the hit's own seed and then moves on by one, so
  // successive hits don't share a seed.
  lane(p.snare, [&](double at, float v) { snare(t, at, 0.16f * v, rng.state++); });
  lane(p.hat, [&](double at, float v) { hat(t, at, (0.07f + 0.015f * rng.next()) * v, rng.state++); });
  lane(p.shaker, [&](double at, float v) { shaker(t, at, (0.09f + 0.02f * rng.next()) * v, rng.state++); });
  lane(p.clave, [&](double at, float v) { clave(t, at, 0.13f * v); });
}

float leadLevel(Voice v) {
  switch (v) {
    case Voice::Pad: return 0.22f;
    case Voice::Square: return 0.26f;
    default: return 0.34f;
  }
}

// These are levels per note. A pad sounds three notes at once, up to 0.21 together, while an
// arpeggio plays singly and can be set higher.
float harmonyLevel(Harmony h) {
  switch (h) {
    case Harmony::Pad: return 0.07f;
    case Harmony::Arp8: return 0.12f;
    case Harmony::Arp16: return 0.09f;
    case Harmony::Offbeat: return 0.08f;
    default: return 0.09f;
  }
}

std::shared_ptr<const AudioClip> makeTrack(const TrackPlan& p, int sampleRate) {
  const Song song{p};
  const double secPerBeat = 60.0 / p.bpm;
  // Rounded once for the section and then multiplied, so all sections are equally long. 32 beats
  // at 120 bpm and 22050 Hz make 352800 frames, or 16 s, and the full track lasts 48 s.
  const int sectionFrames = static_cast<int>(std::lround(song.beats() * secPerBeat * sampleRate));
  // Three sections, A B A, over the same chords: a level hears the tune leave and come home
  // rather than one phrase going round and round.
  constexpr int kSections = 3;
  const int frames = sectionFrames * kSections;
  Noise rng(p.seed);
  // A braced list is evaluated from left to right, so the first tune always takes the earlier
  // draws. Both must be composed before the drums use the generator.
  const std::vector<Event> tunes[2] = {composeMelody(song, rng), composeMelody(song, rng)};
  const std::vector<Event> harmony = composeHarmony(song), bass = composeBass(song);

  // Melody and chords go through the echo; bass and drums stay dry and tight.
  std::vector<float> dry(static_cast<size_t>(frames), 0.f), send(static_cast<size_t>(frames), 0.f);
  for (int section = 0; section < kSections; ++section) {
    // Each section writes to its own stretch of both buffers, with event times counted from the
    // start of that stretch.
    const size_t at = static_cast<size_t>(section) * static_cast<size_t>(sectionFrames);
    const Target dryT{dry.data() + at, sectionFrames, sampleRate}, sendT{send.data() + at, sectionFrames, sampleRate};
    // Only the middle section takes the second tune. Harmony and bass repeat exactly, while the
    // drums keep drawing from the generator and so vary slightly.
    renderLine(sendT, tunes[section == 1 ? 1 : 0], p.lead, leadLevel(p.lead), secPerBeat);
    renderLine(sendT, harmony, p.harmonyVoice, harmonyLevel(p.harmony), secPerBeat);
    renderLine(dryT, bass, p.bass, 0.42f, secPerBeat);
    renderDrums(dryT, p, secPerBeat, rng);
  }

  // Puts the direct sound of melody and chords into the mix; `send` stays separate because the
  // echo must be fed without bass and drums.
  for (size_t i = 0; i < dry.size(); ++i) dry[i] += send[i];
  // The delay is three quarters of a beat, so repeats fall on the sixteenth-note grid: 0.375 s at
  // 120 bpm.
  loopedEcho(send, dry, static_cast<int>(0.75 * secPerBeat * sampleRate), 0.32f, 0.3f, 2500, sampleRate);
  std::vector<float>().swap(send);  // a track's length of floats: not held while the clip is made

  // Every track masters to the same loudness with its peaks well under full scale, so that a
  // splash on top still has room before the mixer's ceiling.
  const float level = rms(dry);
  // A silent mix has no level to divide by and is left as it is.
  if (level > 0) scale(dry, kMusicRms / level);
  // Must follow the scaling, because the knee and ceiling are stated for the mastered level.
  for (float& x : dry) x = roundPeak(x);

  auto clip = std::make_shared<AudioClip>();
  clip->name = p.name;
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  clip->setSamples(dry);
  return clip;
}

}  // namespace

// An index past the end gives null. Otherwise the whole track is synthesised anew on each call, as
// nothing is cached here.
platform::AudioClipRef makeMusicTrack(size_t index, int sampleRate) {
  return index < kMusicTrackCount ? makeTrack(kTracks[index], sampleRate) : nullptr;
}
