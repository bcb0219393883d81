// A device, a mixer and a scene wired together for headless runs: tests, tools and benchmarks.
#pragma once
#include <cstdint>

#include "platform/audio/mixer.h"
#include "platform/device/device.h"
#include "platform/scene/scene.h"

namespace platform {

struct HeadlessRig {
  Device device;
  Mixer mixer;
  Scene scene;

  explicit HeadlessRig(uint64_t seed = 1, int screenW = 1080, int screenH = 1920)
      : scene((device.setScreen(screenW, screenH), device), mixer, seed) {}

  // Runs n frames of exactly 1/30 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(1.0f / 30.0f);
  }
};

}  // namespace platform
