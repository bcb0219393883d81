// Sums every playing audio source into one stereo stream at the output rate, under the global
// listener volume. Runs on the main loop only: render() is the one place sources advance.
#pragma once
#include <vector>

#include "platform/audio/audio_source.h"

namespace platform {

class Mixer {
 public:
  int sampleRate = 48000;    // output frames per second; set before the first render
  float listenerVolume = 1;  // the process-wide audio volume: 0 mutes everything, 1 is full

  Mixer() = default;
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer();  // sources still registered are released, not destroyed

  // Writes `frames` interleaved stereo frames (2 × frames floats, never past ±0.89, -1 dBFS) and advances every
  // playing source by that much time. Sources keep advancing while the listener volume is 0.
  void render(float* stereoOut, int frames);

  // Registration, done by AudioSource itself; a source is listed at most once.
  void add(AudioSource* source);
  void remove(AudioSource* source);
  size_t sourceCount() const { return sources_.size(); }
  int playingCount() const;  // sources whose clip or one-shots are sounding

 private:
  // Adds one voice into `out`; returns false once a non-looping voice has run past its end.
  bool mixVoice(const AudioClip& clip, double& position, float gain, double step, bool loop,
                float* out, int frames) const;

  std::vector<AudioSource*> sources_;
  float limiterGain_ = 1;  // the output limiter's gain, carried from one render to the next
};

}  // namespace platform
