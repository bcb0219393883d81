// A sphere on an arm swinging half a turn about a pivot placed above the jelly target.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy35_script : public platform::Cloneable<enemy35_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  float t = 0;
};
