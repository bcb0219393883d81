// Four spheres a quarter turn apart circling the jelly target (a later level's copy of enemy10_script).
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy20_script : public platform::Cloneable<enemy20_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  platform::GameObject* sphere2 = nullptr;
  platform::GameObject* sphere3 = nullptr;
  platform::GameObject* sphere4 = nullptr;
};
