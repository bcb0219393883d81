// Slides the target up and down while a hazard pattern asks for it.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

class Ball_player;

class vertical_movement : public platform::Cloneable<vertical_movement, platform::Behaviour> {
 public:
  platform::Vec3 move{0, 0.1f, 0};
  bool move_v = false;
  platform::Ref<Ball_player> bp;

  void OnEnable() override { move_v = false; }
  void Update() override;
};
