/*
 * Spins the object and pulses its scale with a sine of the time since it was enabled.
 */
#include "platform/render/animation.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

void Animation::Update() {
  float dt = scene().time().deltaTime;
  phase_ += dt;
  transform().Rotate(0, 0, spinDegreesPerSecond * dt);
  float k = 1 + pulseAmount * std::sin(phase_ * pulseHz * 6.2831853f);
  // Scaled from the saved base, so pulses never compound.
  transform().localScale = baseScale_ * k;
}

}  // namespace platform
