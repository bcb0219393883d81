// Opens the game's store page from the rate button.
#pragma once
#include "platform/scene/behaviour.h"

class RateScript : public platform::Cloneable<RateScript, platform::Behaviour> {
 public:
  void OnRateButtonClick();
};
