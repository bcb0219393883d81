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

namespace platform {
class GameObject;
class Text;
class AudioSource;
}  // namespace platform

class Ball_player;
class background_update;
class RatePopUp;

class Game_Controller : public platform::Cloneable<Game_Controller, platform::Behaviour> {
 public:
  platform::GameObject* Player = nullptr;
  background_update* bu = nullptr;
  Ball_player* ball_player = nullptr;
  platform::GameObject* obstacle = nullptr;
  platform::GameObject* PlayerExplode = nullptr;
  platform::GameObject* Level_Slider = nullptr;
  platform::GameObject* Death_panel = nullptr;
  platform::GameObject* Credit_Panel = nullptr;
  platform::GameObject* LevelCompleteConfetti = nullptr;
  platform::Text* Final_score_on_death = nullptr;
  platform::Text* levelCompleteScore = nullptr;
  platform::GameObject* enemy1 = nullptr;
  platform::GameObject* enemy = nullptr;
  platform::MaterialPtr enemyMat;
  platform::GameObject* ContinueButton = nullptr;
  platform::GameObject* LevelCompletePanel = nullptr;
  platform::GameObject* ContinueAdButton = nullptr;
  platform::GameObject* StarImage = nullptr;
  platform::Text* level_text = nullptr;
  platform::Text* panel_level_text = nullptr;
  platform::Text* star_text = nullptr;
  int32_t cube_to_cross_level = 100000;
  platform::GameObject* LevelMenu = nullptr;
  platform::GameObject* LevelNoImage = nullptr;
  platform::GameObject* WorldNoImage = nullptr;
  platform::SpritePtr FreeFallSprite;
  std::vector<platform::SpritePtr> LevelNoSprites;
  std::vector<platform::SpritePtr> WorldNoSprites;
  double prevdateTime = 0;  // wall clock, seconds
  std::string level_matrix[40][10];
  RatePopUp* rate_popup = nullptr;  // told of every completed level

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
