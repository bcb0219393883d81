// Four cubes sliding diagonally up from the bottom corners across the screen, wrapping; the target waits low.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy30_script : public platform::Cloneable<enemy30_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::GameObject* cube1 = nullptr;
  platform::GameObject* cube2 = nullptr;
  platform::GameObject* cube3 = nullptr;
  platform::GameObject* cube4 = nullptr;
  float sh = 0;
  float sw = 0;
  platform::Vec3 rd{};
  platform::Vec3 ld{};
};
