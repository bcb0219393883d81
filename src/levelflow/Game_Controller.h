// Runs a level from its start to completion or failure: labels, star counter, progress slider,
// level-complete and failure panels, continues, restarts, interstitial pacing and the level table.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
class Text;
class AudioSource;
}  // namespace platform

// Ref takes an incomplete type here, so these three need no include; a source that uses their
// members has to include their headers.
class Ball_player;
class background_update;
class RatePopUp;

// Names itself as a template argument so that the base knows the concrete type. No copy
// constructor is declared, so a copy takes each field as it stands, the 400 table strings
// included.
class Game_Controller : public platform::Cloneable<Game_Controller, platform::Behaviour> {
 public:
  platform::Ref<platform::GameObject> Player;
  platform::Ref<background_update> bu;
  platform::Ref<Ball_player> ball_player;
  platform::Ref<platform::GameObject> obstacle;
  platform::Ref<platform::GameObject> PlayerExplode;
  platform::Ref<platform::GameObject> Level_Slider;
  platform::Ref<platform::GameObject> Death_panel;
  platform::Ref<platform::GameObject> Credit_Panel;
  platform::Ref<platform::GameObject> LevelCompleteConfetti;
  platform::Ref<platform::Text> Final_score_on_death;
  platform::Ref<platform::Text> levelCompleteScore;
  platform::Ref<platform::GameObject> enemy1;
  platform::Ref<platform::GameObject> enemy;
  platform::MaterialPtr enemyMat;
  platform::Ref<platform::GameObject> ContinueButton;
  platform::Ref<platform::GameObject> LevelCompletePanel;
  platform::Ref<platform::GameObject> ContinueAdButton;
  platform::Ref<platform::GameObject> StarImage;
  platform::Ref<platform::Text> level_text;
  platform::Ref<platform::Text> panel_level_text;
  platform::Ref<platform::Text> star_text;
  int32_t cube_to_cross_level = 100000;
  platform::Ref<platform::GameObject> LevelMenu;
  platform::Ref<platform::GameObject> LevelNoImage;
  platform::Ref<platform::GameObject> WorldNoImage;
  platform::SpritePtr FreeFallSprite;
  // Both lists start empty, so an index into them has to be checked against their size.
  std::vector<platform::SpritePtr> LevelNoSprites;
  std::vector<platform::SpritePtr> WorldNoSprites;
  // A double, since a float near a present-day Unix time of 1,700,000,000 moves in steps of 128
  // seconds.
  double prevdateTime = 0;  // wall clock, seconds
  // fillLevelMatrix takes an array of exactly this shape, so both sizes change together with its
  // declaration. Rows count from 0 and levels from 1: level 1 is row 0 and level 40 is row 39.
  // Level 57 has to be held at row 39 too, since GlobalVariables lets the level rise to 100000.
  std::string level_matrix[40][10];
  platform::Ref<RatePopUp> rate_popup;  // told of every completed level

  Game_Controller();

  void Awake() override;
  void Start() override;

  void SetStarUI();
  void choose_background();
  void Level_update();
  void Update_Level_Slider();
  void Check_Level();
  void ShowLevelCompletePanel();
  void OnLevelContinueClicked();
  void LevelFailed();
  void On_death();
  void OnContinueClick();
  void ShowRewardedAd();
  void OnContinueAdCompleted();
  void On_death_panel_button_click();
  void On_reset_button_click();
  void SceneRestart();
  void CheckAndShowInterstitial();
  void StarCollect();
  void OnCreditButtonClick();
  void OnCreditPanelBackClick();
  void SetEnemyColour();
  void upgrade_level_variables();
};
