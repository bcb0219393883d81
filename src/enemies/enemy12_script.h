// Four spheres winding almost three turns around the jelly target and back.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy12_script : public platform::Cloneable<enemy12_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  platform::GameObject* sphere2 = nullptr;
  platform::GameObject* sphere3 = nullptr;
  platform::GameObject* sphere4 = nullptr;
  float t = 0;
};
