// Scales a burst piece up quickly and back down to nothing, then hides its renderer:
// the jelly skin of a target or ball popping outward.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class BurstPuff : public platform::Cloneable<BurstPuff, platform::Behaviour> {
 public:
  float startScale = 1;
  float peakScale = 2;
  float growTime = 0.15f;  // seconds to the peak
  float endTime = 0.35f;   // seconds until gone

  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
  platform::Vec3 base_{1, 1, 1};
};
