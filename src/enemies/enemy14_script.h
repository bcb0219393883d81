// Two opposite spheres swinging half a turn around the jelly target and back.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy14_script : public platform::Cloneable<enemy14_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  platform::GameObject* sphere2 = nullptr;
  float speed_multiplier = 0;
  float t = 0;
};
