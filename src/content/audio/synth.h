// Small sound-making kit behind the game's procedural clips: note voices (damped partials, FM,
// band-limited oscillators), drum hits and level helpers, all adding into a mono float buffer.
#pragma once
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kTwoPi = 6.283185307179586;

double midiHz(double midi);

// Cheap deterministic noise: the same seed always gives the same sound.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  float next() {  // uniform in [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
  }
  float uniform() { return 0.5f * (next() + 1.0f); }  // [0, 1)
  int below(int n) { int v = static_cast<int>(uniform() * static_cast<float>(n)); return v < n ? v : n - 1; }
};

// Where a voice writes: a buffer that ends at the loop point. Voices never write past the end; a
// voice still sounding there fades out over its last few milliseconds so the seam stays clean.
struct Target {
  float* data;
  int size;
  int sampleRate;
};

// One mode of a struck or plucked body: frequency ratio to the note, level and 1/e decay time.
struct Partial {
  double ratio;
  float amp;
  double decay;  // seconds
};

// Struck/plucked tone as a sum of exponentially decaying sines (two multiplies per partial per
// sample). `gate` is how long the note is held; after it the sound is damped over `release` seconds.
// Decay times shrink for higher notes by (refHz / hz)^decayTilt so high notes do not ring forever.
void modal(Target t, double startSec, double gate, double hz, float amp, const Partial* partials,
           int count, double release, double refHz = 262, double decayTilt = 0.3);

// Two-operator FM: sin(carrier + index(t) * sin(modulator)); index decays from `index0` to `index1`.
struct FmTone {
  double ratio = 1;       // modulator frequency / carrier frequency
  double index0 = 1.5, index1 = 0.2, indexDecay = 0.3;
  double ampDecay = 1.0;  // 1/e decay of the level while held
  double attack = 0.002;
  double release = 0.1;
};
void fm(Target t, double startSec, double gate, double hz, float amp, const FmTone& tone);

// Band-limited analogue-style voice: detuned saws or a pulse through a two-pole low-pass,
// with attack/decay/sustain/release.
struct AnalogTone {
  enum Wave { Saw, Pulse } wave = Saw;
  int voices = 1;          // detuned copies (saw)
  double detuneCents = 0;  // spread between copies
  double pulseWidth = 0.5;
  double cutoffHz = 2000;
  double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.1;
  double vibratoHz = 0, vibratoDepth = 0, vibratoDelay = 0.15;  // depth as a frequency fraction
};
void analog(Target t, double startSec, double gate, double hz, float amp, const AnalogTone& tone);

// Drum hits, short and soft enough to sit under a melody.
void kick(Target t, double startSec, float amp);
void snare(Target t, double startSec, float amp, uint32_t seed);
void hat(Target t, double startSec, float amp, uint32_t seed);
void shaker(Target t, double startSec, float amp, uint32_t seed);
void clave(Target t, double startSec, float amp);

// Feedback echo that treats the buffer as a loop: the echoes of the end land on the start, so a
// looping track sounds the same at its seam as everywhere else. Adds `mix` of the echo into `out`.
void loopedEcho(const std::vector<float>& in, std::vector<float>& out, int delaySamples, float feedback,
                float mix, double dampHz, int sampleRate);

float peak(const std::vector<float>& v);
float rms(const std::vector<float>& v);
void scale(std::vector<float>& v, float gain);
// Short linear ramps at both ends so a one-off effect starts and ends at silence.
void fadeEdges(std::vector<float>& v, int sampleRate, double inSec, double outSec);

}  // namespace synth
