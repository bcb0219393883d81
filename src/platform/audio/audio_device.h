// Where the mixed sound goes: the main loop pumps the mixer into a device once per frame.
#pragma once

namespace platform {

class Mixer;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Called once per frame from the main loop. `elapsedSeconds` is the real time since the previous
  // pump; a device that paces itself (a sound card's queue) may ignore it.
  virtual void pump(Mixer& mixer, double elapsedSeconds) = 0;
  // Short name for the log: "null", "sdl".
  virtual const char* name() const = 0;
};

}  // namespace platform
