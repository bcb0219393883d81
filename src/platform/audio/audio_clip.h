// A sound held in memory as PCM: interleaved float samples in -1..1, mono or stereo.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  int channels = 1;            // 1 (mono) or 2 (stereo, interleaved left/right)
  std::vector<float> samples;  // frames() * channels values

  // Number of sample frames (one value per channel each).
  int frames() const;
  // Duration in seconds at the clip's own rate.
  double length() const;
};

// Clips are immutable once built and shared by every source that plays them.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace platform
