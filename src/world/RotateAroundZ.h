// Spins a decoration steadily about its own z axis, one degree per frame.
#pragma once
#include "platform/scene/behaviour.h"

class RotateAroundZ : public platform::Cloneable<RotateAroundZ, platform::Behaviour> {
 public:
  void Update() override;
};
