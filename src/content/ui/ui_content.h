// Builds the game's whole on-screen UI (HUD, main menu, level select, failure, level-complete and
// credits panels) on one portrait canvas, and hands every label, panel and button to the game's
// controller and ball. Also builds the object that carries the advertising controller.
#pragma once
#include <vector>

#include "platform/render/texture.h"

namespace platform {
class Scene;
class GameObject;
class Text;
class Button;
}  // namespace platform

class Game_Controller;
class Ball_player;
class MenuManager;
class LevelManager;
class NativeShareScript;
class RatePopUp;
class RateScript;
class LevelStars;

struct UiObjects {
  platform::GameObject* canvas = nullptr;

  // HUD.
  platform::GameObject* hud = nullptr;
  platform::Text* level_text = nullptr;
  platform::Text* score_text = nullptr;
  platform::Text* star_text = nullptr;
  platform::GameObject* StarImage = nullptr;
  platform::GameObject* Level_Slider = nullptr;
  platform::Text* IndividualScoreText = nullptr;
  platform::GameObject* Finger = nullptr;
  platform::GameObject* TutorialText = nullptr;

  // Failure panel.
  platform::GameObject* Death_panel = nullptr;
  platform::Text* panel_level_text = nullptr;
  platform::Text* Final_score_on_death = nullptr;
  platform::GameObject* ContinueButton = nullptr;
  platform::GameObject* ContinueAdButton = nullptr;
  platform::GameObject* RestartButton = nullptr;
  platform::GameObject* ResetButton = nullptr;
  platform::GameObject* ResetConfirm = nullptr;  // "Reset all progress?" over the failure panel

  // Level-complete panel.
  platform::GameObject* LevelCompletePanel = nullptr;
  platform::GameObject* WorldNoImage = nullptr;
  platform::GameObject* LevelNoImage = nullptr;
  platform::Text* levelCompleteScore = nullptr;
  platform::GameObject* LevelContinueButton = nullptr;
  LevelStars* levelStars = nullptr;  // lit from the level's perfects

  // Credits.
  platform::GameObject* Credit_Panel = nullptr;
  platform::GameObject* CreditBackButton = nullptr;

  // Main menu.
  platform::GameObject* MainMenu = nullptr;
  platform::GameObject* PlayButton = nullptr;
  platform::GameObject* CreditsButton = nullptr;
  platform::GameObject* ShareButton = nullptr;
  // Where a player is after a burst: these shares carry the burst's screenshot.
  platform::GameObject* DeathShareButton = nullptr;
  platform::GameObject* LevelCompleteShareButton = nullptr;
  platform::GameObject* RateButton = nullptr;
  MenuManager* menuManager = nullptr;

  // Level select.
  platform::GameObject* LevelMenu = nullptr;
  LevelManager* levelManager = nullptr;
  std::vector<platform::GameObject*> WorldButtons;
  platform::GameObject* WorldFreeFallButton = nullptr;
  platform::GameObject* Title = nullptr;
  platform::GameObject* WorldButtonHolder = nullptr;

  // Shown for a moment when progress could not be saved.
  platform::GameObject* SaveNoticeText = nullptr;

  // Sharing and rating.
  NativeShareScript* nativeShare = nullptr;
  RatePopUp* ratePopUp = nullptr;
  RateScript* rateScript = nullptr;

  // Pictures the game swaps in at run time.
  std::vector<platform::SpritePtr> WorldNoSprites;        // 0..8
  std::vector<platform::SpritePtr> LevelNoSprites;        // [1]..[4], last for the fifth
  std::vector<platform::SpritePtr> LevelNumberSprites;    // [1]..[5]
  std::vector<platform::SpritePtr> UnlockedLevelSprites;  // one per world
  platform::SpritePtr FreeFallSprite;
};

// Builds the canvas and sets every UI reference of `gc` and `ball` (either may be null: then
// only the UI exists and the buttons that would reach them do nothing).
UiObjects buildUi(platform::Scene& scene, Game_Controller* gc, Ball_player* ball);

// The object carrying the process-wide ad controller. Build it in every scene load: a copy
// arriving after the first removes itself.
platform::GameObject* buildAdController(platform::Scene& scene);
