// The upper closing pair of the stacked jaws: closes slowly, springs open. Placed by enemy22_script.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy22_set1_script : public platform::Cloneable<enemy22_set1_script, platform::Behaviour> {
 public:
  void Awake() override;
  void Update() override;

 private:
  platform::GameObject* cube_negetive = nullptr;
  platform::GameObject* cube_positive = nullptr;
  platform::Vec3 move{0.1f, 0, 0};
};
