// Throws the chunks of a burst apart: drives the chunk mesh's two blend shapes (outward and
// falling) over a short flight, then hides the renderer.
#pragma once
#include "platform/scene/behaviour.h"

class ChunkFly : public platform::Cloneable<ChunkFly, platform::Behaviour> {
 public:
  float flightTime = 0.7f;  // seconds

  void OnEnable() override;
  void Update() override;

 private:
  void apply();
  float age_ = 0;
};
