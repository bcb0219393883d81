// A block bouncing up and down through the middle of the screen between fixed heights.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class enemy11_script : public platform::Cloneable<enemy11_script, platform::Behaviour> {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 move{0, 0.1f, 0};
};
