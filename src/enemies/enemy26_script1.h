// A sphere on a long arm swinging half a turn clockwise under a pivot high on the screen.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy26_script1 : public platform::Cloneable<enemy26_script1, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  float t = 0;
};
