// The player ball: waits, falls onto the jelly target, judges the stop, bursts the target,
// scores, and rolls up to the next drop.
#pragma once
#include <memory>
#include <vector>

#include "platform/audio/lazy_clips.h"
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class GameObject;
class Transform;
class Rigidbody2D;
class Text;
class Collider2D;
}  // namespace platform

class Game_Controller;
class background_update;
class NativeShareScript;

class Ball_player : public platform::Cloneable<Ball_player, platform::Behaviour> {
 public:
  // Scene references.
  platform::Ref<platform::GameObject> obstacle;
  platform::Ref<Game_Controller> game_controller;
  platform::Ref<platform::GameObject> JellyExplode;
  platform::Ref<platform::GameObject> Finger;
  platform::Ref<platform::GameObject> TutorialText;
  platform::Ref<platform::Text> IndividualScoreText;
  platform::Ref<platform::GameObject> Star;
  platform::Ref<platform::Transform> JellyCenter;
  platform::Ref<platform::GameObject> JellyEffect;
  float main_camera_z = 20;
  float screen_y_size = 0;
  int cube = 0;
  platform::Ref<background_update> bu;
  int rintzone = 0;
  platform::Ref<platform::Rigidbody2D> rb;
  platform::Vec3 ball_starting_position{};
  float g = 18;
  float gravity = 0;
  float gravity_increase = 0.1f;
  int game_started = 0;
  platform::Ref<platform::Text> score_text;
  bool inzone = false;
  bool mouse_clicked = false;
  platform::Vec3 center_in_zone_speed{0, 0.02f, 0};
  platform::Vec3 pos{};
  bool takeScreenshot = true;
  platform::Ref<NativeShareScript> ns;
  platform::Rgba objectColor{};
  platform::LazyClips SplashAudioClips;  // each made when it first splats, if it was not yet

  Ball_player();

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  void OnTriggerExit2D(platform::Collider2D* other) override;

  // Called by the game controller.
  void CreateJellySplash();
  void roll_up();
  void CallRecycle();
  void SetContinueParameters();
  // Puts the ball at its start, visible and waiting, over a target placed for the current level.
  void SetFirstDropParameters();

  // Whether the ball's collider touches the target's, as the physics reports it.
  bool touchesTarget() const;

 private:
  void ball_fall();
  void ball_stop();
  void SetScore(int n);
  void place_obstacle();
  bool IsPointerOverUIObject() const;
  void ball_suck();
  void Score_Update();
  void SetAudioPitchNormal();
  void stopBall();
  void showStarAfresh();
  void waitAtStart();
  platform::Routine Recycle();
  platform::Routine FadeInObject();
  platform::Routine MoveStar(platform::Ref<platform::GameObject> G);
};
