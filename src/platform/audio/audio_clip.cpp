/*
 * Measures a clip in frames and seconds, and converts its 16-bit samples from and to floats.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

namespace platform {

int AudioClip::frames() const {
  if (channels <= 0) return 0;
  return static_cast<int>(samples.size() / static_cast<size_t>(channels));
}

double AudioClip::length() const {
  if (sampleRate <= 0) return 0;
  return static_cast<double>(frames()) / sampleRate;
}

void AudioClip::setSamples(const std::vector<float>& values) {
  samples.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    // Clamping first keeps the result inside int16_t: 1.7 becomes 32767 and -3 becomes -32767,
    // while 0.5 gives 16383.5, rounded to 16384.
    const float c = values[i] > 1.f ? 1.f : (values[i] < -1.f ? -1.f : values[i]);
    samples[i] = static_cast<int16_t>(std::lround(c * kFullScale));
  }
}

std::vector<float> AudioClip::values() const {
  std::vector<float> v(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) v[i] = at(i);
  return v;
}

}  // namespace platform
