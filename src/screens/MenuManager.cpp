#include "screens/MenuManager.h"

#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"

void MenuManager::Awake() {
  // A restart after a failure reloads the scene; the player expects to land back on the map,
  // not on the title screen.
  if (GlobalVariables::sceneRestart) {
    OnMainMenuPlayClicked();
    GlobalVariables::sceneRestart = false;
  }
}

void MenuManager::OnMainMenuPlayClicked() {
  if (MainMenu) MainMenu->SetActive(false);
  if (LevelMenu) LevelMenu->SetActive(true);
}
