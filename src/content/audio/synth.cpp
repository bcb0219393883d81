#include "content/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

namespace {

// Where a voice lands in the buffer, with its own fade-in and a fade-out that ends with the voice (or
// exactly at the buffer's last sample when the loop point cuts it short).
struct Span {
  float* out = nullptr;
  int count = 0;
  int attack = 1;
  int fade = 0;
  float gainAt(int j) const {
    float g = j < attack ? static_cast<float>(j) / static_cast<float>(attack) : 1.0f;
    if (fade > 0 && j >= count - fade) g *= static_cast<float>(count - j) / static_cast<float>(fade);
    return g;
  }
};

// Time constants until a decaying voice is 40 dB below its start.
constexpr double kTail = 4.6;

bool place(Target t, double startSec, double durSec, double attackSec, Span& s) {
  const int start = static_cast<int>(std::lround(startSec * t.sampleRate));
  if (start < 0 || start >= t.size || durSec <= 0) return false;
  const int wanted = std::max(1, static_cast<int>(durSec * t.sampleRate));
  s.out = t.data + start;
  s.count = std::min(wanted, t.size - start);
  s.attack = std::max(1, static_cast<int>(attackSec * t.sampleRate));
  // Voices stop once 40 dB down; the last few milliseconds fade so even that step is smooth. A voice
  // cut short by the loop point fades a little longer.
  const double fadeSec = wanted > s.count ? 0.02 : 0.005;
  s.fade = std::min(s.count, std::max(1, static_cast<int>(fadeSec * t.sampleRate)));
  return true;
}

// Per-note envelope scratch, reused so a track of hundreds of notes does not allocate per note.
std::vector<float>& scratch(int n) {
  thread_local std::vector<float> buf;
  if (static_cast<int>(buf.size()) < n) buf.resize(static_cast<size_t>(n));
  return buf;
}

double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Table sine with linear interpolation: plenty accurate for tones and far cheaper than std::sin in
// the per-sample loops of FM and vibrato.
class SineTable {
 public:
  static constexpr int kSize = 4096;
  SineTable() {
    for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
  }
  double operator()(double radians) const {
    // Shifted positive by a whole number of turns so truncation is a floor (phases here stay far
    // below a million turns).
    const double u = radians * (kSize / kTwoPi) + kSize * 1048576.0;
    const auto whole = static_cast<int64_t>(u);
    const double f = u - static_cast<double>(whole);
    const int i = static_cast<int>(whole & (kSize - 1));
    return table_[i] + (table_[i + 1] - table_[i]) * f;
  }

 private:
  float table_[kSize + 1];
};

const SineTable& sine() {
  static const SineTable t;
  return t;
}

double onePoleCoeff(double hz, int sampleRate) {
  return 1.0 - std::exp(-kTwoPi * hz / sampleRate);
}

// Adds A·r^n·sin(w·n) scaled by env[n]: a decaying sine from the recurrence x[n] = 2r·cos(w)·x[n-1] − r²·x[n-2].
void dampedSine(float* out, const float* env, int count, double hz, double amp, double decaySec, int sampleRate) {
  if (hz <= 0 || hz >= 0.45 * sampleRate || amp == 0) return;
  const double w = kTwoPi * hz / sampleRate;
  const double r = std::exp(-1.0 / (decaySec * sampleRate));
  const double c = 2.0 * r * std::cos(w), r2 = r * r;
  // A partial is dropped once it is 40 dB below the note's level: high partials die out early.
  const int n = std::min(count, static_cast<int>(decaySec * sampleRate * std::max(0.0, std::log(std::fabs(amp) * 100.0))));
  double prev = -amp * std::sin(w) / r, cur = 0.0;
  for (int j = 0; j < n; ++j) {
    out[j] += static_cast<float>(cur) * env[j];
    const double next = c * cur - r2 * prev;
    prev = cur;
    cur = next;
  }
}

}  // namespace

double midiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void modal(Target t, double startSec, double gate, double hz, float amp, const Partial* partials, int count,
           double release, double refHz, double decayTilt) {
  const double tilt = std::pow(refHz / hz, decayTilt);
  double longest = 0;
  for (int i = 0; i < count; ++i) longest = std::max(longest, partials[i].decay * tilt);
  Span s;
  if (!place(t, startSec, std::min(gate + kTail * release, kTail * longest), 0.001, s)) return;

  std::vector<float>& env = scratch(s.count);
  const int gateN = static_cast<int>(gate * t.sampleRate);
  const double relK = std::exp(-1.0 / (release * t.sampleRate));
  double g = 1.0;
  for (int j = 0; j < s.count; ++j) {
    if (j >= gateN) g *= relK;
    env[j] = static_cast<float>(g) * s.gainAt(j) * amp;
  }
  for (int i = 0; i < count; ++i)
    dampedSine(s.out, env.data(), s.count, hz * partials[i].ratio, partials[i].amp, partials[i].decay * tilt,
               t.sampleRate);
}

void fm(Target t, double startSec, double gate, double hz, float amp, const FmTone& tone) {
  Span s;
  // While held the level falls by ampDecay; after the gate by release. Stop when 40 dB down.
  const double held = std::min(gate, kTail * tone.ampDecay);
  const double left = kTail - held / tone.ampDecay;
  if (!place(t, startSec, held + std::max(0.0, left) * tone.release, tone.attack, s)) return;
  const double sr = t.sampleRate;
  const double dc = kTwoPi * hz / sr, dm = dc * tone.ratio;
  const double idxK = std::exp(-1.0 / (tone.indexDecay * sr));
  const double ampK = std::exp(-1.0 / (tone.ampDecay * sr));
  const double relK = std::exp(-1.0 / (tone.release * sr));
  const int gateN = static_cast<int>(gate * sr);
  const SineTable& sin = sine();
  double pc = 0, pm = 0, idx = tone.index0 - tone.index1, level = 1;
  for (int j = 0; j < s.count; ++j) {
    const double y = sin(pc + (tone.index1 + idx) * sin(pm));
    s.out[j] += static_cast<float>(y * level) * s.gainAt(j) * amp;
    pc += dc;
    pm += dm;
    if (pc > kTwoPi) pc -= kTwoPi;
    if (pm > kTwoPi) pm -= kTwoPi;
    idx *= idxK;
    level *= j < gateN ? ampK : relK;
  }
}

void analog(Target t, double startSec, double gate, double hz, float amp, const AnalogTone& tone) {
  Span s;
  if (!place(t, startSec, gate + kTail * tone.release, tone.attack, s)) return;
  const double sr = t.sampleRate;
  const int voices = std::clamp(tone.voices, 1, 4);
  double phase[4], rate[4];
  for (int v = 0; v < voices; ++v) {
    const double spread = voices > 1 ? (static_cast<double>(v) / (voices - 1) - 0.5) * tone.detuneCents : 0.0;
    rate[v] = hz * std::pow(2.0, spread / 1200.0) / sr;
    phase[v] = std::fmod(0.37 * v, 1.0);
  }
  const double a = onePoleCoeff(std::min(tone.cutoffHz, 0.4 * sr), t.sampleRate);
  const double decK = std::exp(-1.0 / (std::max(tone.decay, 1e-3) * sr));
  const double relK = std::exp(-1.0 / (tone.release * sr));
  const int attackN = std::max(1, static_cast<int>(tone.attack * sr));
  const int gateN = static_cast<int>(gate * sr);
  const double vibW = kTwoPi * tone.vibratoHz / sr;
  double lp1 = 0, lp2 = 0, over = 1.0 - tone.sustain, level = 0;
  for (int j = 0; j < s.count; ++j) {
    double vib = 1.0;
    if (tone.vibratoDepth > 0) {
      const double since = j / sr - tone.vibratoDelay;
      if (since > 0) vib += tone.vibratoDepth * std::min(1.0, since / 0.2) * sine()(vibW * j);
    }
    double x = 0;
    for (int v = 0; v < voices; ++v) {
      const double dt = rate[v] * vib;
      double& p = phase[v];
      if (tone.wave == AnalogTone::Saw) {
        x += 2.0 * p - 1.0 - polyBlep(p, dt);
      } else {
        double q = p + 1.0 - tone.pulseWidth;
        if (q >= 1.0) q -= 1.0;
        x += (p < tone.pulseWidth ? 1.0 : -1.0) + polyBlep(p, dt) - polyBlep(q, dt);
      }
      p += dt;
      if (p >= 1.0) p -= 1.0;
    }
    x /= voices;
    lp1 += a * (x - lp1);
    lp2 += a * (lp1 - lp2);
    if (j < gateN) {
      if (j < attackN) {
        level = static_cast<double>(j) / attackN;
      } else {
        over *= decK;
        level = tone.sustain + over;
      }
    } else {
      level *= relK;
    }
    s.out[j] += static_cast<float>(lp2 * level) * s.gainAt(j) * amp;
  }
}

void kick(Target t, double startSec, float amp) {
  Span s;
  if (!place(t, startSec, 0.35, 0.001, s)) return;
  const double sr = t.sampleRate;
  const double pitchK = std::exp(-1.0 / (0.03 * sr)), ampK = std::exp(-1.0 / (0.15 * sr));
  double phase = 0, sweep = 85, level = 1;
  for (int j = 0; j < s.count; ++j) {
    s.out[j] += static_cast<float>(sine()(phase) * level) * s.gainAt(j) * amp;
    phase += kTwoPi * (45.0 + sweep) / sr;
    sweep *= pitchK;
    level *= ampK;
  }
}

void snare(Target t, double startSec, float amp, uint32_t seed) {
  Span s;
  if (!place(t, startSec, 0.22, 0.001, s)) return;
  const double sr = t.sampleRate;
  Noise noise(seed);
  // Chamberlin state-variable band-pass; kept well below its stability limit of about sr/6.
  const double f = 2.0 * std::sin(0.5 * kTwoPi * std::min(1800.0, sr / 7.0) / sr), damp = 1.2;
  const double noiseK = std::exp(-1.0 / (0.055 * sr)), toneK = std::exp(-1.0 / (0.035 * sr));
  double low = 0, band = 0, nl = 1, tl = 0.6, phase = 0;
  for (int j = 0; j < s.count; ++j) {
    const double x = noise.next();
    low += f * band;
    const double high = x - low - damp * band;
    band += f * high;
    const double y = band * nl + std::sin(phase) * tl;
    s.out[j] += static_cast<float>(y) * s.gainAt(j) * amp;
    phase += kTwoPi * 185.0 / sr;
    nl *= noiseK;
    tl *= toneK;
  }
}

// High-passed noise with an exponential tail: the body of hats and shakers.
static void noiseHit(Target t, double startSec, double length, double attack, double cutoffHz, double decaySec,
                     float amp, uint32_t seed) {
  Span s;
  if (!place(t, startSec, length, attack, s)) return;
  Noise noise(seed);
  const double a = onePoleCoeff(std::min(cutoffHz, 0.3 * t.sampleRate), t.sampleRate);
  const double k = std::exp(-1.0 / (decaySec * t.sampleRate));
  double lp = 0, level = 1;
  for (int j = 0; j < s.count; ++j) {
    const double x = noise.next();
    lp += a * (x - lp);
    s.out[j] += static_cast<float>((x - lp) * level) * s.gainAt(j) * amp;
    level *= k;
  }
}

void hat(Target t, double startSec, float amp, uint32_t seed) { noiseHit(t, startSec, 0.09, 0.0005, 4500.0, 0.02, amp, seed); }

void shaker(Target t, double startSec, float amp, uint32_t seed) { noiseHit(t, startSec, 0.1, 0.008, 3000.0, 0.03, amp, seed); }

void clave(Target t, double startSec, float amp) {
  Span s;
  if (!place(t, startSec, 0.12, 0.0005, s)) return;
  std::vector<float>& env = scratch(s.count);
  for (int j = 0; j < s.count; ++j) env[j] = s.gainAt(j) * amp;
  dampedSine(s.out, env.data(), s.count, 2100, 1.0, 0.03, t.sampleRate);
  dampedSine(s.out, env.data(), s.count, 3400, 0.3, 0.012, t.sampleRate);
}

void loopedEcho(const std::vector<float>& in, std::vector<float>& out, int delaySamples, float feedback, float mix,
                double dampHz, int sampleRate) {
  const int n = static_cast<int>(in.size());
  if (delaySamples <= 0 || delaySamples >= n || out.size() != in.size()) return;
  std::vector<float> line(static_cast<size_t>(delaySamples), 0.f);
  const double a = onePoleCoeff(dampHz, sampleRate);
  double lp = 0;
  // The first lap only fills the delay line with the loop's own tail; the second is kept.
  for (int i = 0, d = 0; i < 2 * n; ++i) {
    const int k = i < n ? i : i - n;
    lp += a * (line[static_cast<size_t>(d)] - lp);
    const double echo = feedback * lp;
    line[static_cast<size_t>(d)] = static_cast<float>(in[static_cast<size_t>(k)] + echo);
    if (i >= n) out[static_cast<size_t>(k)] += static_cast<float>(mix * echo);
    if (++d == delaySamples) d = 0;
  }
}

float peak(const std::vector<float>& v) {
  float p = 0;
  for (float x : v) p = std::max(p, std::fabs(x));
  return p;
}

float rms(const std::vector<float>& v) {
  if (v.empty()) return 0;
  double sum = 0;
  for (float x : v) sum += static_cast<double>(x) * x;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(v.size())));
}

void scale(std::vector<float>& v, float gain) {
  for (float& x : v) x *= gain;
}

void fadeEdges(std::vector<float>& v, int sampleRate, double inSec, double outSec) {
  const int n = static_cast<int>(v.size());
  const int fin = std::min(n, static_cast<int>(inSec * sampleRate));
  const int fout = std::min(n, static_cast<int>(outSec * sampleRate));
  for (int j = 0; j < fin; ++j) v[static_cast<size_t>(j)] *= static_cast<float>(j) / static_cast<float>(fin);
  for (int j = 0; j < fout; ++j)
    v[static_cast<size_t>(n - 1 - j)] *= static_cast<float>(j) / static_cast<float>(fout);
}

}  // namespace synth
