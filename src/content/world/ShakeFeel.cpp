/*
 * Update watches the shared shake duration and turns each rise into a knock, while other code may
 * call knock directly. Both set the same amplitude, length and age, so a new knock replaces the
 * running one instead of adding to it.
 */
#include "content/world/ShakeFeel.h"

#include <algorithm>
#include <cmath>

#include "content/ui/ScreenFlash.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/CameraShake.h"

void ShakeFeel::knock(float share, float seconds) {
  if (seconds <= 0) return;
  amplitude_ = std::min(share, largest) * viewHeight;
  length_ = seconds;
  age_ = 0;
  // Golden-angle steps: each knock leaves in a clearly different direction.
  const float a = 2.39996f * float(++turn_);
  direction_ = {std::cos(a), std::sin(a)};
}

void ShakeFeel::Update() {
  const float shake = CameraShake::shakeDuration;
  // Only a rise counts: a duration that holds or falls starts nothing.
  if (shake > lastShake_ + 1e-4f) {
    knock(base + perSecond * shake, shake);
    // A perfect or a finished level also lights the screen for a blink.
    if (platform::GameObject* f = scene().FindByName(ScreenFlash::kName))
      if (auto* flash = f->GetComponent<ScreenFlash>()) flash->flash(flashColour, 0.18f);
  }
  lastShake_ = shake;

  platform::Vec3 offset{};
  if (age_ < length_) {
    const float t = age_ / length_;
    // Squared fade: halfway through, a quarter of the amplitude is left.
    const float envelope = (1 - t) * (1 - t);
    const float wobble = std::sin(6.2831853f * frequency * age_);
    const float side = std::sin(6.2831853f * frequency * 0.63f * age_ + 1.3f);
    offset = {amplitude_ * envelope * (direction_.x * wobble - direction_.y * side * 0.5f),
              amplitude_ * envelope * (direction_.y * wobble + direction_.x * side * 0.5f), 0};
    age_ += scene().time().deltaTime;
  }
  // Written every frame, so the rig returns to zero once the knock ends.
  transform().localPosition = offset;
}
