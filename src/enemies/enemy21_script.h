// Two cubes on a random row bouncing in mirror between fixed bounds either side of the centre.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy21_script : public platform::Cloneable<enemy21_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 move{0.1f, 0, 0};
  platform::GameObject* cube1 = nullptr;
  platform::GameObject* cube2 = nullptr;
};
