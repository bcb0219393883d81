// Keeps the jelly target sliding up and down for as long as this pattern is active.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy32_script : public platform::Cloneable<enemy32_script, platform::Behaviour> {
 public:
  void Awake() override;
  void Update() override;

 private:
  platform::GameObject* obstacle = nullptr;
};
