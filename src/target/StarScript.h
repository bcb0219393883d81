// The star pickup: on every activation it returns above the target and picks one of four
// patterns at random (glide side to side, drift across and wrap, blink on and off, stand still).
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

class StarScript : public platform::Cloneable<StarScript, platform::Behaviour> {
 public:
  int rand = 0;                      // the pattern drawn at the last activation, 0 to 3
  platform::Vec3 move{0.1f, 0, 0};   // carried over from one activation to the next
  platform::Vec3 pos{};              // world point under the top-right screen corner

  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine MoveLeftRight();
  platform::Routine MoveAcross();
  platform::Routine OnAndOff();

  // State of the blinking pattern.
  platform::Rgba blinkColor_{};
  double fadeStart_ = 0;
  float fadeDuration_ = 1.5f;
};
