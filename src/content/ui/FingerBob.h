// The tutorial hand: bobs gently up and down so the eye finds it.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class FingerBob : public platform::Cloneable<FingerBob, platform::Behaviour> {
 public:
  float amplitude = 22;  // canvas units
  float period = 0.9f;   // seconds per bob

  void Awake() override;
  void Update() override;

 private:
  platform::Vec2 rest_{};
};
