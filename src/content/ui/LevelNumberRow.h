// The "W - L" row of the level-complete panel: once the endless levels hide the level numeral,
// the endless picture takes the middle of the row at a size it can be seen.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
}

class LevelNumberRow : public platform::Cloneable<LevelNumberRow, platform::Behaviour> {
 public:
  platform::Ref<platform::GameObject> WorldNoImage;
  platform::Ref<platform::GameObject> LevelNoImage;

  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};
