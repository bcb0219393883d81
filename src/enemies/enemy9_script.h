// Three spheres a third of a turn apart circling the jelly target.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy9_script : public platform::Cloneable<enemy9_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  platform::GameObject* sphere2 = nullptr;
  platform::GameObject* sphere3 = nullptr;
};
