// Rides on the burst that replaces a failed ball: the moment it appears the screen washes in the
// ball's colour and the camera takes a knock, so a failure is felt, not just seen.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class ImpactFeel : public platform::Cloneable<ImpactFeel, platform::Behaviour> {
 public:
  platform::Rgba flashColour{1, 1, 1, 0.5f};
  float flashSeconds = 0.25f;
  float knockShare = 0.022f;  // of the view height
  float knockSeconds = 0.35f;

  void OnEnable() override;
};
