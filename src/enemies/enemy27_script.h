// Two bars on a random row whose widths pulse in step, closing and opening the gap between them.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy27_script : public platform::Cloneable<enemy27_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* cube_negetive = nullptr;
  platform::GameObject* cube_positive = nullptr;
  float t = 0;
};
