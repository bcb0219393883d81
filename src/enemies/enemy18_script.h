// Two cubes hung from pivots at the screen sides, swinging a quarter turn in opposite senses.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy18_script : public platform::Cloneable<enemy18_script, platform::Behaviour> {
 public:
  void Awake() override;
  void Update() override;

 private:
  float t = 0;
  platform::GameObject* cube1shell = nullptr;
  platform::GameObject* cube2shell = nullptr;
  float speed_multiplier = 0;
};
