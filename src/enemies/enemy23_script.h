// Two closing pairs sharing one random row, one fast to open, one fast to shut.
#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace platform {
class GameObject;
}

class enemy23_script : public platform::Cloneable<enemy23_script, platform::Behaviour> {
 public:
  int32_t pos1 = 0;  // the row drawn at the last activation

  void Awake() override;
  void OnEnable() override;

 private:
  platform::GameObject* set1 = nullptr;
  platform::GameObject* set2 = nullptr;
};
