// The stars continue, while the player cannot afford it, shows how far they are ("5/15") with a
// fill along the pill, instead of a dull grey button with no hint.
#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class ContinueProgress : public platform::Cloneable<ContinueProgress, platform::Behaviour> {
 public:
  int price = 15;

  // The caption for `stars` when the continue can or cannot be bought.
  static std::string caption(int stars, int price, bool affordable);
  void Awake() override;
  void OnEnable() override { refresh(); }
  void Update() override { refresh(); }

 private:
  void refresh();
  platform::GameObject* bar_ = nullptr;
};
