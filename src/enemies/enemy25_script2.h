// A sphere on a short arm swinging half a turn under a pivot high on the screen.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy25_script2 : public platform::Cloneable<enemy25_script2, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* sphere1 = nullptr;
  float t = 0;
};
