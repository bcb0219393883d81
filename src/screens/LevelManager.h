// The level select screen: shows the eight worlds as cleared, open or locked from the saved level,
// and the endless-levels button once all table levels are done. Pressing an open button starts play.
#pragma once
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
}

class Ball_player;

class LevelManager : public platform::Cloneable<LevelManager, platform::Behaviour> {
 public:
  std::vector<platform::Ref<platform::GameObject>> WorldButtons;  // worlds 1 to 8
  platform::Ref<platform::GameObject> WorldFreeFallButton;
  std::vector<platform::SpritePtr> UnlockedLevelSprites;  // open face per world, 0 to 7
  std::vector<platform::SpritePtr> LevelNumberSprites;    // level within the world, 1 to 5
  platform::Ref<platform::GameObject> Title;
  platform::Ref<platform::GameObject> WorldButtonHolder;
  platform::Ref<Ball_player> ball_player;

  void OnEnable() override;
  void OnDisable() override;

  // Press handler of every world button and of the endless-levels button.
  void OnWorldButtonPress();
  void SetLevelMenuButtons();
  // Marks one world button as finished: not pressable, cleared badge only.
  void SetCompleteParameters(platform::GameObject* G);
};
