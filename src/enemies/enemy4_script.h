// A closing pair on a random row that snaps shut and opens slowly.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy4_script : public platform::Cloneable<enemy4_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* cube_negetive = nullptr;
  platform::GameObject* cube_positive = nullptr;
  platform::Vec3 move{0.1f, 0, 0};
};
