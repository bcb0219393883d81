// Tells the player, briefly and once per run of failures, that progress could not be saved:
// play goes on, but a completion kept only in memory is lost when the game is closed.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
}

class SaveNotice : public platform::Cloneable<SaveNotice, platform::Behaviour> {
 public:
  platform::Ref<platform::GameObject> Label;  // hidden until a save fails
  float showSeconds = 3;

  void Update() override;

 private:
  double shownAt_ = -1;
};
