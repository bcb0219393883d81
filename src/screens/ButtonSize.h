// Press feedback for a button: every click shrinks it to 0.9 of its size, for good.
// Meant for buttons that are hidden or rebuilt after use.
#pragma once
#include "platform/scene/behaviour.h"

class ButtonSize : public platform::Cloneable<ButtonSize, platform::Behaviour> {
 public:
  void Start() override;
  void ReduceSize();
};
