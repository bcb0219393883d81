// Two cubes hung from pivots at the screen sides, swinging half a turn in opposite senses; the target waits low.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy34_script : public platform::Cloneable<enemy34_script, platform::Behaviour> {
 public:
  void Awake() override;
  void Update() override;

 private:
  float t = 0;
  platform::GameObject* cube1shell = nullptr;
  platform::GameObject* cube2shell = nullptr;
};
