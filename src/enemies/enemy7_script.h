// One sphere circling the jelly target.
#pragma once
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy7_script : public platform::Cloneable<enemy7_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Child 0 of the pattern, found in Awake; OnEnable dereferences it, so Awake has to run first.
  platform::GameObject* sphere1 = nullptr;
};
