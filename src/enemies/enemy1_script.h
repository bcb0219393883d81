// A block on a random row bouncing sideways between the screen edges.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class enemy1_script : public platform::Cloneable<enemy1_script, platform::Behaviour> {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 move{0.1f, 0, 0};
};
