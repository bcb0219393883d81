// One of the two overlapping closing pairs: snaps shut, opens slowly. Placed by enemy23_script.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy23_set2_script : public platform::Cloneable<enemy23_set2_script, platform::Behaviour> {
 public:
  void Awake() override;
  void Update() override;

 private:
  platform::GameObject* cube_negetive = nullptr;
  platform::GameObject* cube_positive = nullptr;
  platform::Vec3 move{0.1f, 0, 0};
};
