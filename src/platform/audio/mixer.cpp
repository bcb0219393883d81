/*
 * Mixes all registered sources into one stereo block: render() clears the output, has mixVoice()
 * add each source's clip and one-shots, then runs one limiter over the sum. Playback positions and
 * the limiter's gain outlast the call, so consecutive blocks join without a seam. The source list
 * holds plain pointers that it does not own.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {


float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The output never goes past -1 dBFS: a burst of overlapping splashes is turned down at once,
// then eased back up over about 80 ms, instead of clipping or wrapping.
constexpr float kCeiling = 0.89f;
constexpr float kReleaseSeconds = 0.08f;

}  // namespace

Mixer::~Mixer() {
  // A source may outlive the mixer, so its pointer back is cleared here rather than left dangling.
  for (AudioSource* s : sources_) s->mixer_ = nullptr;
}


void Mixer::add(AudioSource* source) {
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Mixer::remove(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

int Mixer::playingCount() const {
  int n = 0;
  for (const AudioSource* s : sources_)
    if (s->isPlaying() || !s->oneShots_.empty()) ++n;
  return n;
}

// `position` and `step` count clip frames, not output frames: a 24000 Hz clip at pitch 1 into a
// 48000 Hz stream has a step of 0.5.
bool Mixer::mixVoice(const AudioClip& clip, double& position, float gain, double step, bool loop,
                     float* out, int frames) const {
  const int n = clip.frames();
  if (n <= 0 || clip.sampleRate <= 0) return false;
  if (step <= 0) return true;  // held still: silent, keeps its place

  if (gain <= 0) {
    // Inaudible: only the clock moves.
    position += step * frames;
    if (position < n) return true;
    if (!loop) return false;
    position = std::fmod(position, static_cast<double>(n));
    return true;
  }

  const int16_t* s = clip.samples.data();
  const float k = 1.f / AudioClip::kFullScale;
  const bool stereo = clip.channels == 2;
  double pos = position;
  for (int i = 0; i < frames; ++i) {
    if (pos >= n) {
      if (!loop) { position = pos; return false; }
      pos = std::fmod(pos, static_cast<double>(n));
    }
    const int i0 = static_cast<int>(pos);
    // Linear interpolation: position 2.25 takes three quarters of frame 2 and one quarter of frame
    // 3.
    const float t = static_cast<float>(pos - i0);
    // Past the last frame a looping clip continues from its first; a one-off fades to silence.
    const int i1 = i0 + 1 < n ? i0 + 1 : (loop ? 0 : -1);
    float l, r;
    if (stereo) {
      const float l0 = s[2 * i0] * k, r0 = s[2 * i0 + 1] * k;
      const float l1 = i1 >= 0 ? s[2 * i1] * k : 0.f, r1 = i1 >= 0 ? s[2 * i1 + 1] * k : 0.f;
      l = l0 + (l1 - l0) * t;
      r = r0 + (r1 - r0) * t;
    } else {
      const float m0 = s[i0] * k, m1 = i1 >= 0 ? s[i1] * k : 0.f;
      l = r = m0 + (m1 - m0) * t;
    }
    out[2 * i] += l * gain;
    out[2 * i + 1] += r * gain;
    pos += step;
  }
  if (pos >= n) {
    if (!loop) { position = pos; return false; }
    pos = std::fmod(pos, static_cast<double>(n));
  }
  position = pos;
  return true;
}

void Mixer::render(float* stereoOut, int frames) {
  if (frames <= 0) return;
  std::fill(stereoOut, stereoOut + 2 * static_cast<size_t>(frames), 0.f);
  const float listener = clamp01(listenerVolume);
  const double outRate = sampleRate > 0 ? sampleRate : 48000;

  for (AudioSource* src : sources_) {
    const float gain = clamp01(src->volume) * listener;
    const double pitch = src->pitch;
    // Must come before mixing: position_ belongs to the clip that was started, not to the one now
    // assigned.
    if (src->playing_ && src->clip != src->playingClip_) src->playing_ = false;  // the clip was swapped out
    if (src->playing_) {
      const AudioClip& c = *src->playingClip_;
      src->playing_ =
          mixVoice(c, src->position_, gain, c.sampleRate / outRate * pitch, src->loop, stereoOut, frames);
    }
    // However playing stopped, the clip is let go of and the position rewound here, once.
    if (!src->playing_ && src->playingClip_) {
      src->playingClip_.reset();
      src->position_ = 0;
    }
    auto& shots = src->oneShots_;
    size_t kept = 0;
    for (size_t k = 0; k < shots.size(); ++k) {
      AudioSource::Voice& v = shots[k];
      if (mixVoice(*v.clip, v.position, gain * clamp01(v.gain), v.clip->sampleRate / outRate * pitch, false,
                   stereoOut, frames)) {
        // Voices still sounding slide down over finished ones, keeping their order; the test
        // avoids moving a voice onto itself.
        if (kept != k) shots[kept] = std::move(v);
        ++kept;
      }
    }
    shots.resize(kept);
  }

  // The share of the remaining gap to full gain regained per frame: about 1/3840 at 48000 Hz, so
  // some 63% of the gap closes in 80 ms.
  const float release = 1 - std::exp(-1 / (kReleaseSeconds * static_cast<float>(outRate)));
  for (size_t f = 0; f < static_cast<size_t>(frames); ++f) {
    float* lr = stereoOut + 2 * f;
    const float top = std::max(std::fabs(lr[0]), std::fabs(lr[1]));
    const float need = top > kCeiling ? kCeiling / top : 1;
    // A peak of 1.78 needs a gain of 0.5 and gets it on that very frame; the minimum lets the gain
    // rise only as far as the current peak allows. Both channels share it, so the stereo balance
    // holds.
    limiterGain_ = std::min(need, limiterGain_ + (1 - limiterGain_) * release);
    lr[0] *= limiterGain_;
    lr[1] *= limiterGain_;
  }
}

}  // namespace platform
