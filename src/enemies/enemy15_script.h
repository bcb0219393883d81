// A bar turning slowly clockwise about a fixed point left of the drop; the target waits low.
#pragma once
#include "platform/scene/behaviour.h"

class enemy15_script : public platform::Cloneable<enemy15_script, platform::Behaviour> {
 public:
  void OnEnable() override;
  void Update() override;
};
