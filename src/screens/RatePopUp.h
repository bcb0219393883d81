// Asks the rate-the-app prompt to show when the scene starts (it shows only when its own
// conditions allow), and lets controls count custom events or force the prompt.
#pragma once
#include <memory>

#include "platform/scene/behaviour.h"

class RatePopUp : public platform::Cloneable<RatePopUp, platform::Behaviour> {
 public:
  RatePopUp() = default;
  // A copy is a new listener; callbacks promised to the original stay with the original.
  RatePopUp(const RatePopUp& o) : Cloneable(o) {}

  void Start() override;

  void IncreaseCustomEvents();
  void ForceShowPopup();
  // Called by the prompt when it closes.
  void PopupClosedMethod();

 private:
  // The prompt may close after a reload destroyed this behaviour; its callback checks this first.
  std::shared_ptr<RatePopUp*> self_ = std::make_shared<RatePopUp*>(this);
};
