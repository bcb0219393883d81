// Clips with known shapes, a render helper and the game's generated sounds, shared by the audio tests.
#pragma once
#include <cmath>
#include <memory>
#include <vector>

#include "content/audio/procedural_audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"

namespace audio_test {

// Clips hold 16-bit samples: a value comes back within one step of what was asked for.
constexpr float kPcmStep = 1.f / platform::AudioClip::kFullScale;

inline platform::AudioClipRef makeClip(std::vector<float> samples, int rate = 48000, int channels = 1) {
  auto c = std::make_shared<platform::AudioClip>();
  c->name = "test";
  c->sampleRate = rate;
  c->channels = channels;
  c->setSamples(samples);
  return c;
}

inline platform::AudioClipRef constantClip(int frames, float value, int rate = 48000) {
  return makeClip(std::vector<float>(static_cast<size_t>(frames), value), rate);
}

// `cycles` whole periods of a cosine: the last sample leads smoothly back into the first.
inline platform::AudioClipRef cosineClip(int frames, int cycles, float amp = 0.5f, int rate = 48000) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = amp * static_cast<float>(std::cos(6.283185307179586 * cycles * i / frames));
  return makeClip(std::move(s), rate);
}

// Interleaved stereo output of `frames` frames.
inline std::vector<float> render(platform::Mixer& m, int frames) {
  std::vector<float> out(2 * static_cast<size_t>(frames));
  m.render(out.data(), frames);
  return out;
}

inline std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> l(stereo.size() / 2);
  for (size_t i = 0; i < l.size(); ++i) l[i] = stereo[2 * i];
  return l;
}

inline float maxAbs(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

inline float maxStep(const std::vector<float>& v) {
  float m = 0;
  for (size_t i = 1; i < v.size(); ++i) m = std::max(m, std::fabs(v[i] - v[i - 1]));
  return m;
}

inline float rmsOf(const std::vector<float>& v) {
  double s = 0;
  for (float x : v) s += static_cast<double>(x) * x;
  return v.empty() ? 0.f : static_cast<float>(std::sqrt(s / static_cast<double>(v.size())));
}

// Generated once per test program: the synthesis is deterministic, so every test sees the same sounds.
inline const GameAudio& gameAudio() {
  static const GameAudio audio = makeGameAudio();
  return audio;
}

}  // namespace audio_test
