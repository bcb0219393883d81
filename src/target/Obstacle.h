// Turns the jelly target: a slow steady spin while the ball falls, and a spin that speeds up
// while the ball is being drawn into the target's centre.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

class Ball_player;

class Obstacle : public platform::Cloneable<Obstacle, platform::Behaviour> {
 public:
  platform::Ref<Ball_player> ball_player;
  platform::Vec3 celebrate{0, 0, 0};  // degrees per frame of the fast spin
  int rotation = 0;                   // 1 or -1, chosen by the ball as it is drawn in
  bool should_move = true;
  bool stopRotate = false;

  void Update() override;

  void StopRotate();
  void StartRotate();
};
