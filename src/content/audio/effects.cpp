/*
 * Computes the game's sound effects as mono clips, from decaying tones, filtered noise and struck
 * or plucked notes. Each maker fills a silent buffer, mixes its voices into it by adding, and
 * hands it to finish(), which sets the loudness and wraps it as a clip. Levels inside a maker
 * therefore matter only relative to each other, and sums above 1 do no harm before that last step.
 */
#include "content/audio/effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/audio/instruments.h"
#include "content/audio/synth.h"

using platform::AudioClip;
using namespace synth;
using instruments::count;
using instruments::kGlock;
using instruments::kPluck;

namespace {

// The peak is measured after the fades, so the finished clip reaches peakLevel exactly where it is
// loudest: a peak of 2.5 with a level of 0.5 is scaled by 0.2. A silent buffer skips the division.
std::shared_ptr<const AudioClip> finish(const char* name, std::vector<float>&& s, int sampleRate, float peakLevel) {
  fadeEdges(s, sampleRate, 0.001, 0.03);
  const float top = peak(s);
  if (top > 0) scale(s, peakLevel / top);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = 1;
  clip->setSamples(s);
  return clip;
}

}  // namespace

// A wet jelly splat: resonant low-passed noise whose cutoff drops fast, a sinking "bloop", a wobbling
// squelch and a few droplets landing after it. Kept below about 4 kHz so it sounds soft, not hissy.
platform::AudioClipRef makeSplat(const std::string& name, int sampleRate, uint32_t seed, double pitch,
                                           float level) {
  const double sr = sampleRate;
  const int n = static_cast<int>(0.45 * sr);
  std::vector<float> s(static_cast<size_t>(n), 0.f);
  Noise rng(seed);
  // Holds the filter coefficient f below to at most 2 * sin(pi / 7), about 0.87, whatever the
  // pitch; this kind of filter becomes unstable when f grows too large. At 44100 Hz the cap is
  // 6300 Hz.
  const double maxCut = sr / 7.0;
  // Multiplying by such a factor once per sample brings a value down to 1/e, about 37%, after the
  // time given, here 0.05 s. The decays thus last equally long at any sample rate.
  const double cutK = std::exp(-1.0 / (0.05 * sr)), bodyK = std::exp(-1.0 / (0.07 * sr));
  const double bloopK = std::exp(-1.0 / (0.09 * sr)), sweepK = std::exp(-1.0 / (0.035 * sr));
  const double squelchK = std::exp(-1.0 / (0.12 * sr));
  const double lpA = 1.0 - std::exp(-kTwoPi * 500.0 / sr);
  const double toneA = 1.0 - std::exp(-kTwoPi * std::min(4000.0, 0.4 * sr) / sr);
  const double wobble = kTwoPi * (24.0 + 8.0 * rng.uniform()) / sr;
  double low = 0, band = 0, cut = 1, body = 1, bloopLevel = 0.7, bloopSweep = 1, bloopPhase = 0;
  double squelch = 0.9, lp = 0, lp2 = 0, tone = 0;
  for (int j = 0; j < n; ++j) {
    const double x = rng.next();
    const double fc = std::min(maxCut, 200.0 + 2800.0 * pitch * cut);
    const double f = 2.0 * std::sin(0.5 * kTwoPi * fc / sr);
    // One step of a state-variable filter: low and band carry over between samples, so the order
    // of these updates matters. The 0.5 is the damping, kept small to make the cutoff ring.
    low += f * band;
    const double high = x - low - 0.5 * band;
    band += f * high;
    lp += lpA * (x - lp);
    lp2 += lpA * (lp - lp2);
    const double bloopHz = pitch * (110.0 + 420.0 * bloopSweep);
    // The phase is summed step by step because the frequency falls from 530 to 110 Hz times the
    // pitch; computing it from the elapsed time would bend the sweep.
    bloopPhase += kTwoPi * bloopHz / sr;
    const double y = 0.8 * low * body + bloopLevel * std::sin(bloopPhase) +
                     squelch * 6.0 * lp2 * (0.6 + 0.4 * std::sin(wobble * j));
    tone += toneA * (y - tone);
    s[static_cast<size_t>(j)] = static_cast<float>(tone);
    cut *= cutK;
    body *= bodyK;
    bloopLevel *= bloopK;
    bloopSweep *= sweepK;
    squelch *= squelchK;
  }
  // Gives two to four droplets; a seed of 7 gives three. With at most four, the falling amp below
  // stays positive, from 0.05 down to 0.02.
  const int drops = 2 + static_cast<int>(seed % 3);
  const Target t{s.data(), n, sampleRate};
  for (int i = 0; i < drops; ++i) {
    // Droplets: short rising chirps, as small bits of jelly land.
    const double at = 0.07 + 0.05 * i + 0.03 * rng.uniform();
    const int start = static_cast<int>(at * sr), len = static_cast<int>((0.03 + 0.015 * rng.uniform()) * sr);
    const double f0 = (450.0 + 150.0 * rng.uniform()) * pitch, f1 = f0 * 1.8;
    const double amp = 0.05 * (1.0 - 0.2 * i);
    double ph = 0;
    for (int j = 0; j < len && start + j < n; ++j) {
      const double u = static_cast<double>(j) / len;
      ph += kTwoPi * (f0 + (f1 - f0) * u) / sr;
      // The half sine over u starts and ends each droplet near zero, so it does not click.
      // Droplets are added after the tone filter and keep their full brightness.
      t.data[start + j] += static_cast<float>(amp * std::sin(ph) * std::sin(0.5 * kTwoPi * u));
    }
  }
  return finish(name.c_str(), std::move(s), sampleRate, level);
}

platform::AudioClipRef makeStar(int sampleRate) {
  const int n = static_cast<int>(1.1 * sampleRate);
  std::vector<float> s(static_cast<size_t>(n), 0.f);
  const Target t{s.data(), n, sampleRate};
  const int notes[4] = {76, 80, 83, 88};  // E major climbing to the octave
  for (int i = 0; i < 4; ++i)
    // Each note rings a little longer than the one before, so the chime ends on its top.
    modal(t, 0.06 * i, 0.15 + 0.15 * i, midiHz(notes[i]), 0.5f + 0.17f * i, kGlock, count(kGlock), 0.12 + 0.06 * i,
          262, 0.2);
  modal(t, 0.18, 0.5, midiHz(100), 0.3f, kGlock, 1, 0.3);  // a sparkle an octave over the top
  return finish("star", std::move(s), sampleRate, 0.6f);
}

platform::AudioClipRef makeLevelComplete(int sampleRate) {
  const int n = static_cast<int>(1.7 * sampleRate);
  std::vector<float> s(static_cast<size_t>(n), 0.f);
  const Target t{s.data(), n, sampleRate};
  const int run[5] = {67, 72, 76, 79, 84};  // G up the C major chord to the high C
  for (int i = 0; i < 5; ++i) {
    modal(t, 0.09 * i, 0.25, midiHz(run[i]), 0.5f, kPluck, count(kPluck), 0.15);
    modal(t, 0.09 * i, 0.25, midiHz(run[i]), 0.2f, kGlock, count(kGlock), 0.2);
  }
  const int chord[4] = {60, 64, 67, 72};
  // Each chord note is doubled an octave higher, 12 semitones up, at half the level. The chord
  // enters at 0.5 s, after the last note of the run at 0.36 s.
  for (int m : chord) {
    modal(t, 0.5, 0.9, midiHz(m), 0.3f, kPluck, count(kPluck), 0.25);
    modal(t, 0.5, 0.9, midiHz(m + 12), 0.15f, kGlock, count(kGlock), 0.3);
  }
  return finish("level_complete", std::move(s), sampleRate, 0.65f);
}

platform::AudioClipRef makeExplosion(int sampleRate) {
  const double sr = sampleRate;
  const int n = static_cast<int>(1.4 * sr);
  std::vector<float> s(static_cast<size_t>(n), 0.f);
  Noise rng(0xb00u);
  const double cutK = std::exp(-1.0 / (0.12 * sr)), ampK = std::exp(-1.0 / (0.4 * sr));
  const double thumpK = std::exp(-1.0 / (0.3 * sr)), thumpSweepK = std::exp(-1.0 / (0.05 * sr));
  const double crackK = std::exp(-1.0 / (0.01 * sr));
  const double rumbleA = 1.0 - std::exp(-kTwoPi * 8.0 / sr);
  double lp1 = 0, lp2 = 0, cut = 1, level = 1, thump = 0.8, thumpSweep = 1, phase = 0, crack = 0.4, crackLp = 0;
  double rumble = 0;
  for (int j = 0; j < n; ++j) {
    const double x = rng.next();
    // The coefficient is worked out anew for each sample because the cutoff sinks from 1870 Hz
    // towards 70 Hz, turning the blast from bright to dull.
    const double a = 1.0 - std::exp(-kTwoPi * (70.0 + 1800.0 * cut) / sr);
    lp1 += a * (x - lp1);
    lp2 += a * (lp1 - lp2);
    // Draws its own noise, so the slow swell of the loudness does not follow the blast's samples.
    rumble += rumbleA * (rng.next() - rumble);
    crackLp += 0.5 * (x - crackLp);
    phase += kTwoPi * (38.0 + 60.0 * thumpSweep) / sr;
    // Subtracting crackLp from x leaves only the high part of the noise, a sharp snap that dies
    // within a few hundredths of a second.
    const double y = 3.0 * lp2 * level * (0.75 + 2.0 * rumble) + thump * std::sin(phase) + crack * (x - crackLp);
    s[static_cast<size_t>(j)] = static_cast<float>(y);
    cut *= cutK;
    level *= ampK;
    thump *= thumpK;
    thumpSweep *= thumpSweepK;
    crack *= crackK;
  }
  return finish("explosion", std::move(s), sampleRate, 0.9f);
}

platform::AudioClipRef makeButtonClick(int sampleRate) {
  const int n = static_cast<int>(0.06 * sampleRate);
  std::vector<float> s(static_cast<size_t>(n), 0.f);
  const Target t{s.data(), n, sampleRate};
  constexpr Partial kTick[] = {{1.0, 1.0f, 0.008}, {2.3, 0.4f, 0.004}};
  modal(t, 0, 0.02, 1400, 1.0f, kTick, count(kTick), 0.01);
  return finish("button_click", std::move(s), sampleRate, 0.5f);
}
