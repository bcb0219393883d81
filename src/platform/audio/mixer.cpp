#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {


float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Transparent below the knee, then bends smoothly (matching slope) towards ±1, so a burst of
// overlapping splashes gets rounder instead of wrapping or clicking.
float softClip(float x) {
  constexpr float kKnee = 0.8f;
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return x < 0 ? -bent : bent;
}

}  // namespace

Mixer::~Mixer() {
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
    if (src->playing_ && src->clip != src->playingClip_) src->playing_ = false;  // the clip was swapped out
    if (src->playing_) {
      const AudioClip& c = *src->playingClip_;
      src->playing_ =
          mixVoice(c, src->position_, gain, c.sampleRate / outRate * pitch, src->loop, stereoOut, frames);
    }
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
        if (kept != k) shots[kept] = std::move(v);
        ++kept;
      }
    }
    shots.resize(kept);
  }

  for (size_t i = 0, n = 2 * static_cast<size_t>(frames); i < n; ++i) stereoOut[i] = softClip(stereoOut[i]);
}

}  // namespace platform
