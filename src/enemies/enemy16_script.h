// Two bars turning about fixed points at different rates and senses; the target waits low.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy16_script : public platform::Cloneable<enemy16_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* bar1 = nullptr;
  platform::GameObject* bar2 = nullptr;
};
