// The visible body of a splash: a sprite that takes its tint from the splash's particle start
// colour (set by whoever spawned it), pops in, spreads a little and fades out.
// The sprite moves with its object, so a splash on a wall scrolls with the wall.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class SplashBlob : public platform::Cloneable<SplashBlob, platform::Behaviour> {
 public:
  float lifetime = 2.5f;       // fully gone at this age, seconds
  float fadeStart = 1.9f;      // age at which the fade begins
  float popTime = 0.08f;       // age at which it reaches full size
  platform::Vec2 size{1.6f, 1.6f};
  float opacity = 0.92f;

  void OnEnable() override { age_ = 0; }
  void Update() override;

 private:
  float age_ = 0;
};
