// Keeps a full-screen UI panel inside the screen's safe area (clear of notches, rounded corners
// and system bars), and fits it again whenever the safe area changes.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class RectTransform;
}

class PinToSafeArea : public platform::Cloneable<PinToSafeArea, platform::Behaviour> {
 public:
  platform::Rect lastSafeArea{};  // screen pixels; all zero until first applied
  platform::Ref<platform::RectTransform> parentRectTransform;

  void Start() override;
  void Update() override;

  void ApplySafeArea();
};
