// Lets a control, an animation or a timer hide the object this sits on.
#pragma once
#include "platform/scene/behaviour.h"

class DisableGameObject : public platform::Cloneable<DisableGameObject, platform::Behaviour> {
 public:
  void DisableObject();
};
