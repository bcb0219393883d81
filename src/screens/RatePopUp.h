// Asks the rate-the-app prompt to show when the scene starts (it shows only when its own
// conditions allow), and lets controls count custom events or force the prompt.
#pragma once
#include "platform/scene/behaviour.h"

class RatePopUp : public platform::Cloneable<RatePopUp, platform::Behaviour> {
 public:
  void Start() override;

  void IncreaseCustomEvents();
  void ForceShowPopup();
  // Called by the prompt when it closes.
  void PopupClosedMethod();
};
