// The sound card through SDL2: float stereo pushed into SDL's queue from the main loop, no callback
// thread, so the mixer and the sources are only ever touched by the game's one thread.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_device.h"

namespace platform {

class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the default output at `sampleRate` (the mixer's rate), float32 stereo. When no device can be opened (no sound
  // card, no driver) returns a NullAudioDevice instead and says so in one log line.
  static std::unique_ptr<AudioDevice> open(int sampleRate = 48000);

  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Tops the queue up to about 80 ms ahead of the card; `elapsedSeconds` is not needed.
  void pump(Mixer& mixer, double elapsedSeconds) override;
  const char* name() const override { return "sdl"; }
  // Sound handed to SDL and not yet played, in seconds (debug overlay, tests).
  double queuedSeconds() const;

 private:
  SdlAudioDevice(uint32_t id, int sampleRate) : id_(id), sampleRate_(sampleRate) {}

  uint32_t id_;
  int sampleRate_;
  std::vector<float> scratch_;
};

}  // namespace platform
