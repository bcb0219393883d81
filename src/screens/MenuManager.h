// Switches from the main menu to the level select screen: on the play button, or at once when the
// scene was reloaded after a failure.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
}

class MenuManager : public platform::Cloneable<MenuManager, platform::Behaviour> {
 public:
  platform::Ref<platform::GameObject> MainMenu;
  platform::Ref<platform::GameObject> LevelMenu;

  void Awake() override;

  // Bound to the main menu's play button.
  void OnMainMenuPlayClicked();
};
