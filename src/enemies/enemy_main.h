// Marks a hazard pattern (or its holder) with the jelly target that its behaviours act on.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

class enemy_main : public platform::Cloneable<enemy_main, platform::Behaviour> {
 public:
  platform::Ref<platform::GameObject> obstacle;
};
