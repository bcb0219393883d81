// A full-screen wash of colour that fades in a blink: makes a failure land without stopping time.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class ScreenFlash : public platform::Cloneable<ScreenFlash, platform::Behaviour> {
 public:
  static constexpr const char* kName = "ScreenFlash";
  // Washes the screen in `colour` (its alpha the strongest moment), gone after `seconds`.
  void flash(platform::Rgba colour, float seconds);
  void Update() override;

 private:
  platform::Rgba colour_{};
  float length_ = 0, age_ = 0;
};
