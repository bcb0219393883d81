// Slides the target to and fro sideways while a hazard pattern asks for it.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

class Ball_player;

class horizontal_movement : public platform::Cloneable<horizontal_movement, platform::Behaviour> {
 public:
  platform::Vec3 move{0.1f, 0, 0};
  platform::Ref<Ball_player> bp;
  bool move_h = false;
  float sw = 0;

  void Awake() override;
  void OnEnable() override { move_h = false; }
  void Update() override;
};
