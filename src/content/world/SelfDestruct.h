// Removes its object a fixed time after the object first runs: the lifetime of spawned effects
// that nothing else cleans up (splashes, the ball's burst).
#pragma once
#include "platform/scene/behaviour.h"

class SelfDestruct : public platform::Cloneable<SelfDestruct, platform::Behaviour> {
 public:
  float lifetime = 3;  // seconds of game time

  void Start() override;
};
