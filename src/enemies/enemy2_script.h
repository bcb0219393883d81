// Two cubes on a random row that close on the centre line like jaws and part to the screen edges.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy2_script : public platform::Cloneable<enemy2_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* cube_negetive = nullptr;
  platform::GameObject* cube_positive = nullptr;
  platform::Vec3 move{0.1f, 0, 0};
};
