// Two cubes on a random row running right and wrapping back in at the left edge.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy6_script : public platform::Cloneable<enemy6_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* cube_1 = nullptr;
  platform::GameObject* cube_2 = nullptr;
  float x = 0;
  platform::Vec3 move{0.1f, 0, 0};
};
