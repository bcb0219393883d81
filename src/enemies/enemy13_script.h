// One sphere swinging half a turn over the jelly target and back.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy13_script : public platform::Cloneable<enemy13_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  float t = 0;
  float speed_multiplier = 1;
};
