// Keeps the jelly target sliding sideways for as long as this pattern is active.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy31_script : public platform::Cloneable<enemy31_script, platform::Behaviour> {
 public:
  void Awake() override;
  void Update() override;

 private:
  platform::GameObject* obstacle = nullptr;
};
