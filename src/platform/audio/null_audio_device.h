// The headless device: renders the mix at the pace it is asked for and throws it away, so sources
// still advance and end exactly as they would with a sound card.
#pragma once
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

class NullAudioDevice : public AudioDevice {
 public:
  void pump(Mixer& mixer, double elapsedSeconds) override;
  const char* name() const override { return "null"; }

  long long framesRendered() const { return framesRendered_; }

 private:
  double owed_ = 0;  // fraction of a frame carried to the next pump so the pace does not drift
  long long framesRendered_ = 0;
  std::vector<float> scratch_;
};

}  // namespace platform
