/*
 * Carries the game from level start through completion or death to the next level, a continue or a
 * scene reload. Level, score and stars live in GlobalVariables, are loaded in Awake and are saved
 * after changes, so they outlast a reload. The ball's cube count drives progress: Check_Level
 * compares it with the goal that upgrade_level_variables took from the level table. Completion and
 * death both stop the background and hide the player first, then open their panel by a delayed
 * call.
 */
#include "levelflow/Game_Controller.h"

#include <string>

#include "ads/AdInitialize.h"
#include "ball/Ball_player.h"
#include "levelflow/GlobalVariables.h"
#include "levelflow/SplodgeResources.h"
#include "levelflow/level_table.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/mixer.h"
#include "platform/core/event_sink.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/render/environment.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/RatePopUp.h"
#include "target/horizontal_movement.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

using platform::Vec3;

namespace {
void emitPanel(const char* name) { platform::events().emit(std::string("\"ev\":\"panel\",\"name\":\"") + name + "\""); }
}  // namespace

Game_Controller::Game_Controller() {
  fillLevelMatrix(level_matrix);
  // Invoke finds these methods by name, so the strings must match those used in Check_Level and
  // LevelFailed.
  Register("ShowLevelCompletePanel", &Game_Controller::ShowLevelCompletePanel);
  Register("On_death", &Game_Controller::On_death);
}

void Game_Controller::Awake() {
  scene().time().targetFrameRate = 30;
  // Loaded here because Start already reads the level, score and stars.
  GlobalVariables::Load(scene().device().dataDir);
}

void Game_Controller::Start() {
  // Analytics is initialised first because Level_update below sends the level's start event.
  if (auto* s = scene().services(); s && s->analytics) s->analytics->initialize();
  SetStarUI();
  upgrade_level_variables();
  panel_level_text->text = "Level " + std::to_string(GlobalVariables::level);
  level_text->text = "Level " + std::to_string(GlobalVariables::level);
  ball_player->score_text->text = std::to_string(GlobalVariables::score);
  ball_player->game_started = 0;
  choose_background();
  Level_update();
  ball_player->cube = 0;
  // The interstitial interval counts from here, so none is shown in the first 90 seconds after
  // Start.
  prevdateTime = scene().device().wallClock();
}

void Game_Controller::SetStarUI() {
  int s = GlobalVariables::stars;
  star_text->text = std::to_string(s);
  // The icon moves left as the number gains digits: 7 stars put it at 115, 42 at 100 and 150 at
  // 85.
  float x = s <= 9 ? 115.0f : (s <= 99 ? 100.0f : 85.0f);
  StarImage->GetComponent<platform::RectTransform>()->anchoredPosition = {x, -15};
  // Saving here means that callers which change the stars and then refresh the display need no
  // save of their own.
  GlobalVariables::Save(scene().device().dataDir);
}

void Game_Controller::choose_background() {
  bu->Sprite_number = platform::freshRange(scene().tickCountMs(), 0, 8);
}

void Game_Controller::Level_update() {
  level_text->text = "Level " + std::to_string(GlobalVariables::level);
  if (auto* s = scene().services(); s && s->analytics)
    s->analytics->progressionEvent(platform::ProgressionStatus::Start, std::to_string(GlobalVariables::level));
}

void Game_Controller::Update_Level_Slider() {
  // The casts avoid integer division: 3 cubes of 8 give 0.375, not 0. The goal must be non-zero.
  Level_Slider->GetComponent<platform::Slider>()->setValue(static_cast<float>(ball_player->cube) /
                                                           static_cast<float>(cube_to_cross_level));
}

// Meant to be called once per cube gained: each call shrinks the target again, and the equality
// test would repeat the completion for an unchanged count.
void Game_Controller::Check_Level() {
  int cube = ball_player->cube;
  // The shrinking compounds, so ten cubes leave the target at about 78 percent of its size.
  if (cube >= 1) obstacle->transform.localScale = obstacle->transform.localScale * 0.975f;
  if (cube == cube_to_cross_level) {
    // Sent before RaiseLevel so that the event names the level just finished.
    if (auto* s = scene().services(); s && s->analytics)
      s->analytics->progressionEvent(platform::ProgressionStatus::Complete, std::to_string(GlobalVariables::level));
    bu->up_speed = {0, 0, 0};
    obstacle->transform.localScale = {1, 1, 1};
    LevelCompleteConfetti->SetActive(true);
    LevelCompleteConfetti->GetComponent<platform::ParticleSystem>()->startColor = bu->cubeColor;
    obstacle->SetActive(false);
    enemy1->SetActive(false);
    Player->SetActive(false);
    CameraShake::shakeDuration = 0.4f;
    GlobalVariables::RaiseLevel();
    GlobalVariables::Save(scene().device().dataDir);
    // A finished level is when a player is most pleased with the game: the rate prompt counts these.
    if (rate_popup) rate_popup->IncreaseCustomEvents();
    obstacle->GetComponent<horizontal_movement>()->move_h = false;
    // The level is already raised when this runs, which is why the panel subtracts 1.
    Invoke("ShowLevelCompletePanel", 1.5);
    if (auto* a = gameObject()->GetComponent<platform::AudioSource>()) a->Play();
  }
  // Read after the raise above, so the finish that brings the level to 8 applies it at once.
  if (GlobalVariables::level >= 8) ball_player->gravity_increase = 0.7f;
}

void Game_Controller::ShowLevelCompletePanel() {
  // The finished level. Worlds hold five levels each: 7 shows world sprite 2 with level sprite 2,
  // while 10 shows world sprite 2 with the last level sprite. Levels 1 to 40 use world indices 1
  // to 8; from 41 on the free-fall sprite replaces both numbers.
  int c = GlobalVariables::level - 1;
  auto* world = WorldNoImage->GetComponent<platform::Image>();
  if (c >= 41) {
    world->sprite = FreeFallSprite;
    LevelNoImage->SetActive(false);
  } else if (c % 5 != 0) {
    world->sprite = WorldNoSprites[c / 5 + 1];
    LevelNoImage->GetComponent<platform::Image>()->sprite = LevelNoSprites[c % 5];
  } else {
    world->sprite = WorldNoSprites[c / 5];
    LevelNoImage->GetComponent<platform::Image>()->sprite = LevelNoSprites.back();
  }
  LevelCompletePanel->SetActive(true);
  levelCompleteScore->text = std::to_string(GlobalVariables::score);
  emitPanel("level_complete");
}

void Game_Controller::OnLevelContinueClicked() {
  CheckAndShowInterstitial();
  // Without this reset the next level would start with its goal already partly or fully counted.
  ball_player->cube = 0;
  LevelCompletePanel->SetActive(false);
  bu->update_background();
  LevelCompleteConfetti->SetActive(false);
  Player->SetActive(true);
  Level_update();
  int done = GlobalVariables::level - 1;
  // Finishing a world, levels 5, 10 and so on up to 40, leads back to the level menu; other levels
  // carry straight on.
  if (done % 5 == 0 && done <= 40) {
    ball_player->SetFirstDropParameters();
    LevelMenu->SetActive(true);
  }
}

void Game_Controller::LevelFailed() {
  Final_score_on_death->text = std::to_string(GlobalVariables::score);
  // The explosion takes the player's position, and the death panel waits 1.5 seconds so that it
  // can be seen.
  scene().Instantiate(PlayerExplode, Player->transform.position(), platform::Quat::identity());
  Player->SetActive(false);
  Invoke("On_death", 1.5);
  if (auto* s = scene().services(); s && s->analytics)
    s->analytics->progressionEvent(platform::ProgressionStatus::Fail, std::to_string(GlobalVariables::level));
}

void Game_Controller::On_death() {
  obstacle->SetActive(false);
  bu->up_speed = {0, 0, 0};
  Death_panel->SetActive(true);
  scene().log().line("Stars are " + std::to_string(GlobalVariables::stars));
  // Both buttons are hidden first so that exactly one is shown: the star button with 15 or more
  // stars, else the ad button if an ad is ready, else the star button greyed out.
  ContinueButton->SetActive(false);
  ContinueAdButton->SetActive(false);
  auto* stars = ContinueButton->GetComponent<platform::Button>();
  // Undoes the greying that an earlier death may have left.
  stars->interactable = true;
  if (GlobalVariables::stars >= 15) {
    ContinueButton->SetActive(true);
    scene().log().line("inside stars");
  } else if (AdInitialize::_instance && AdInitialize::_instance->RewardedAdReady()) {
    ContinueAdButton->SetActive(true);
  } else {
    scene().log().line("Inside else");
    ContinueButton->SetActive(true);
    stars->interactable = false;
  }
  if (auto* s = scene().services(); s && s->leaderboard && s->leaderboard->isSignedIn())
    s->leaderboard->submitScore(static_cast<int64_t>(GlobalVariables::score), SplodgeResources::leaderboard_high_score,
                                [](bool) {});
  emitPanel("death");
}

void Game_Controller::OnContinueClick() {
  // The price equals the 15 stars that On_death requires before enabling this button.
  GlobalVariables::AddStars(-15);
  SetStarUI();
  ball_player->SetContinueParameters();
  Death_panel->SetActive(false);
  Player->SetActive(true);
  // On_death set the speed to zero, so the background has to be started again.
  bu->up_speed = {0, bu->up_speed_value, 0};
  ball_player->CallRecycle();
}

void Game_Controller::ShowRewardedAd() {
  if (AdInitialize::_instance) AdInitialize::_instance->ShowRewardedAd();
}

// Resumes like OnContinueClick but spends no stars, and also restores the sound volume.
void Game_Controller::OnContinueAdCompleted() {
  ball_player->SetContinueParameters();
  Death_panel->SetActive(false);
  Player->SetActive(true);
  bu->up_speed = {0, bu->up_speed_value, 0};
  scene().audio().listenerVolume = 1;
  ball_player->CallRecycle();
}

void Game_Controller::On_death_panel_button_click() {
  // The zero must be saved before the restart, because Awake loads the score from disk again.
  GlobalVariables::score = 0;
  GlobalVariables::Save(scene().device().dataDir);
  Death_panel->SetActive(false);
  CheckAndShowInterstitial();
  scene().audio().listenerVolume = 0;
  SceneRestart();
}

void Game_Controller::On_reset_button_click() {
  // Loading first makes the saved state the base, so only level and score differ when it is
  // written back.
  GlobalVariables::Load(scene().device().dataDir);
  GlobalVariables::level = 1;
  GlobalVariables::score = 0;
  GlobalVariables::Save(scene().device().dataDir);
  On_death_panel_button_click();
}

void Game_Controller::SceneRestart() {
  if (AdInitialize::_instance) AdInitialize::_instance->HideBannerAd();
  bu->up_speed = {0, bu->up_speed_value, 0};
  // A static flag, so it is still set after the scene has been reloaded.
  GlobalVariables::sceneRestart = true;
  scene().RequestReload();
}

void Game_Controller::CheckAndShowInterstitial() {
  if (GlobalVariables::level < 6) return;
  double now = scene().device().wallClock();
  // The interval restarts even when no ad object exists. After a showing at 100 seconds, a call at
  // 190 does nothing and one at 191 may show the next.
  if (now - prevdateTime > 90.0) {
    prevdateTime = now;
    if (AdInitialize::_instance) AdInitialize::_instance->ShowInterstitial();
  }
}

void Game_Controller::StarCollect() {
  GlobalVariables::AddStars(1);
  SetStarUI();
  platform::events().emit("\"ev\":\"star\",\"stars\":" + std::to_string(GlobalVariables::stars));
}

void Game_Controller::OnCreditButtonClick() { Credit_Panel->SetActive(true); }
void Game_Controller::OnCreditPanelBackClick() { Credit_Panel->SetActive(false); }

void Game_Controller::SetEnemyColour() {
  enemy1->SetActive(true);
  enemyMat->setColor(scene().environment().ambientEquatorColor);
}

void Game_Controller::upgrade_level_variables() {
  // Every hazard pattern is switched off first, so that only the one chosen below is active.
  for (size_t c = 0; c < enemy1->childCount(); ++c) enemy1->child(c)->SetActive(false);
  int L = GlobalVariables::level;
  // Level 1 uses row 0 and level 39 row 38; level 40 and all later ones share row 39.
  int r = L < 40 ? L - 1 : 39;
  std::string row[10];
  for (int c = 0; c < 10; ++c) row[c] = level_matrix[r][c];
  // Columns 0, 3 and 9 must hold numeric text, and column 5 too below level 40, since std::stoi
  // and std::stof throw otherwise.
  ball_player->g = static_cast<float>(std::stoi(row[0]));
  float s = std::stof(row[3]);
  ball_player->gameObject()->transform.localScale = {s, s, s};
  // From level 40 the table's pattern is replaced by a random child from 1 to 29; child 0 is not
  // drawn.
  int i = L < 40 ? std::stoi(row[5]) : platform::freshRange(scene().tickCountMs(), 1, 30);
  enemy = enemy1->child(static_cast<size_t>(i));
  enemy->SetActive(true);
  cube_to_cross_level = std::stoi(row[9]);
}
