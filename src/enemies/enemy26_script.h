// Holds the jelly target at a fixed height under the two swinging arms of its pattern.
#pragma once
#include "platform/scene/behaviour.h"

class enemy26_script : public platform::Cloneable<enemy26_script, platform::Behaviour> {
 public:
  void Start() override;
  void Update() override;
};
