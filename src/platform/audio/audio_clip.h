// A sound held in memory as 16-bit PCM, mono or stereo: half the size of float samples, and what
// a sound card plays anyway.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  static constexpr float kFullScale = 32767.f;

  std::string name;
  int sampleRate = 48000;
  int channels = 1;              // 1 (mono) or 2 (stereo, interleaved left/right)
  std::vector<int16_t> samples;  // frames() * channels values; kFullScale is 1

  // Number of sample frames (one value per channel each).
  int frames() const;
  // Duration in seconds at the clip's own rate.
  double length() const;
  // Sample `i` in -1..1.
  float at(size_t i) const { return float(samples[i]) * (1.f / kFullScale); }
  // Sets the samples from values in -1..1 (beyond it they clip), rounding to the nearest step.
  void setSamples(const std::vector<float>& values);
  // Every sample in -1..1.
  std::vector<float> values() const;
};

// Clips are immutable once built and shared by every source that plays them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
