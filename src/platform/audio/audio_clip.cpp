#include "platform/audio/audio_clip.h"

namespace platform {

int AudioClip::frames() const {
  if (channels <= 0) return 0;
  return static_cast<int>(samples.size() / static_cast<size_t>(channels));
}

double AudioClip::length() const {
  if (sampleRate <= 0) return 0;
  return static_cast<double>(frames()) / sampleRate;
}

}  // namespace platform
