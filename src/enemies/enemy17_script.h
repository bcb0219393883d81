// A block bouncing up and down while its height pulses; it lifts a low target into its reach.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class enemy17_script : public platform::Cloneable<enemy17_script, platform::Behaviour> {
 public:
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 move{0, 0.1f, 0};
  float t = 0;
};
