// Jitters the camera for as long as the process-wide shake time is positive; writers start a
// shake by setting shakeDuration to a number of seconds.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

class CameraShake : public platform::Cloneable<CameraShake, platform::Behaviour> {
 public:
  platform::Ref<platform::Transform> camTransform;  // empty: this behaviour's own transform
  // Outlives scene reloads, so a shake set just before a reload carries on in the new scene.
  static inline float shakeDuration = 0;
  float shakeAmount = 0.1f;     // largest offset from rest, world units
  float decreaseFactor = 1.0f;  // seconds of shake used up per second of frame time
  platform::Vec3 originalPos{};

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};
