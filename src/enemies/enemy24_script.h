// A sphere on an arm swinging half a turn about a pivot high on the screen.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy24_script : public platform::Cloneable<enemy24_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  float t = 0;
};
