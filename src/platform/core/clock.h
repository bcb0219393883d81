// The runtime's clocks: game time, frame time and real time, all driven by the frame loop.
#pragma once
#include <cstdint>

namespace platform {

// Sums of 1/30 s frames drift below a due time they should reach exactly; every "is it due yet"
// test of game or real time allows this much.
constexpr double kTimeEps = 1e-6;

struct Clock {
  double time = 0;            // game time at the start of this frame, seconds
  float deltaTime = 0;        // game time since the previous frame, seconds
  double realtime = 0;        // real time since start, seconds (unscaled)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  int targetFrameRate = -1;   // -1: as fast as the platform presents
  uint64_t frameCount = 0;
  uint64_t tickBaseMs = 0;    // added to real time for the millisecond tick count

  // Milliseconds since an arbitrary epoch; the seed source of fresh per-draw generators.
  uint64_t tickCountMs() const { return tickBaseMs + static_cast<uint64_t>(realtime * 1000.0); }

  // Advances by one frame of `realDt` seconds of real time.
  void advance(float realDt) {
    unscaledDeltaTime = realDt;
    deltaTime = realDt * timeScale;
    time += deltaTime;
    realtime += realDt;
    ++frameCount;
  }
};

}  // namespace platform
