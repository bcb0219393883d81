// A simple procedural animation that plays while enabled: a spin about z and a pulse of scale.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {

class Animation : public Cloneable<Animation, Behaviour> {
 public:
  float spinDegreesPerSecond = 360;
  float pulseAmount = 0.15f;   // fraction of the scale
  float pulseHz = 3;

  void OnEnable() override { phase_ = 0; baseScale_ = transform().localScale; }
  void OnDisable() override { transform().localScale = baseScale_; }
  void Update() override;

 private:
  float phase_ = 0;
  Vec3 baseScale_{1, 1, 1};
};

}  // namespace platform
