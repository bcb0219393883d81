/*
 * Runs each drop of the ball as a state machine kept in game_started, stepped once per Update().
 * State 0 waits, 1 falls, 2 fails, 3 draws the ball to the jelly's centre, 4 bursts a perfect
 * stop, 5 scores, and 6 and 7 are the tutorial's fall and its wait for a tap. While the level
 * needs more cubes, state 5 leads to roll_up(), whose routines bring the ball back and end in
 * waitAtStart(), which returns to 0. Trigger callbacks run beside this and handle hazards, stars
 * and melting.
 */
#include "ball/Ball_player.h"

#include <cmath>
#include <string>

#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/audio/audio_source.h"
#include "platform/core/event_sink.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "screens/NativeShareScript.h"
#include "target/JellyMelt.h"
#include "target/Obstacle.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

using platform::GameObject;
using platform::Vec3;

namespace {


// Builds the inside of a JSON object without braces, which the listener adds. It reads the running
// score itself, so callers must add the points first: a perfect stop at level 2 with 10 points
// reports 4 points and a score of 14.
void emitBurst(int points, bool perfect, int cube) {
  platform::events().emit("\"ev\":\"burst\",\"level\":" + std::to_string(GlobalVariables::level) + ",\"points\":" + std::to_string(points) +
                          ",\"perfect\":" + (perfect ? "true" : "false") + ",\"score\":" + std::to_string(GlobalVariables::score) +
                          ",\"cube\":" + std::to_string(cube));
}

}  // namespace

// CreateJellySplash() gives Invoke() this same string, so the two spellings must stay equal.
Ball_player::Ball_player() { Register("SetAudioPitchNormal", &Ball_player::SetAudioPitchNormal); }

void Ball_player::stopBall() {
  // The body is fetched in Start(); until then there is nothing to stop.
  if (!rb) return;
  rb->setVelocity({0, 0});
  // A push made earlier in this frame would otherwise start the ball again at the next step.
  rb->clearForce();
}

bool Ball_player::touchesTarget() const {
  auto* mine = gameObject()->GetComponent<platform::Collider2D>();
  auto* theirs = obstacle->GetComponent<platform::Collider2D>();
  return mine && mine->IsTouching(theirs);
}

void Ball_player::Start() {
  const platform::Device& d = scene().device();
  // The far corner of the screen in world space, where MoveStar() sends a collected star.
  pos = scene().mainCamera()->ScreenToWorldPoint(
      Vec3(static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight), 20));
  scene().time().targetFrameRate = 30;
  // With main_camera_z at 20 this is about 23.1, so the ball starts near y = 9.24 and the lower
  // edge lies near -11.55.
  screen_y_size = (main_camera_z / 1.732f) * 2;
  ball_starting_position = Vec3(0, screen_y_size * 0.4f, 0);
  transform().setPosition(ball_starting_position);
  rb = gameObject()->GetComponent<platform::Rigidbody2D>();
  gravity = g;
  cube = 0;
  game_started = 0;
  Finger->SetActive(false);
  game_controller->upgrade_level_variables();
  place_obstacle();
  obstacle->SetActive(true);
  bu->update_background();
  // The splash and the fade-in change only the alpha of this copy, so the ball keeps its red,
  // green and blue through every drop.
  objectColor = gameObject()->GetComponent<platform::MeshRenderer>()->material()->color();
}

// A press that began over the UI counts as over it for its whole frame, even when the button it
// released on has already hidden its panel.
bool Ball_player::IsPointerOverUIObject() const {
  const platform::EventSystem& ui = scene().ui();
  return ui.IsPointerOverUI(scene().input().pointer) || ui.pressBeganOverUI();
}

void Ball_player::Update() {
  const platform::InputState& in = scene().input();
  mouse_clicked = in.primaryDown;
  if (!mouse_clicked) mouse_clicked = in.spaceDown;
  // Returning here holds back the whole state machine for the frame, not just the tap, so a press
  // on a button neither starts nor stops the ball.
  if (IsPointerOverUIObject()) return;

  // True until the first point is scored; state 7 sets the score to 1, which ends it for good at
  // this level unless the score is reset.
  const bool tutorial = GlobalVariables::level == 1 && GlobalVariables::score == 0;
  switch (game_started) {
    case 0:
      if (mouse_clicked && tutorial) {
        Finger->SetActive(false);
        TutorialText->SetActive(false);
        game_started = 6;
      } else if (tutorial) {
        Finger->SetActive(true);
        TutorialText->SetActive(true);
      } else if (mouse_clicked) {
        game_started = 1;
      }
      break;
    // A frame either judges the stop or pushes the ball on, so the tap is measured where the ball
    // is now, with no further force added.
    case 1:
      if (mouse_clicked) ball_stop();
      else ball_fall();
      break;
    case 2:
      stopBall();
      game_controller->LevelFailed();
      break;
    case 3:
      stopBall();
      ball_suck();
      break;
    case 4:
      stopBall();
      obstacle->SetActive(false);
      // Raised before CreateJellySplash() plays the clip, so a perfect stop sounds higher. The
      // call delayed there by 2 seconds puts the pitch back to 1.
      gameObject()->GetComponent<platform::AudioSource>()->pitch = 1.5f;
      CreateJellySplash();
      inzone = false;
      game_started = 5;
      CameraShake::shakeDuration = 0.2f;
      scene().device().Vibrate();
      break;
    // With cubes still to go, roll_up() moves the state to -10, so a drop starts its recycle only
    // once. At the level's count no roll-up follows.
    case 5:
      Score_Update();
      if (cube < game_controller->cube_to_cross_level) roll_up();
      break;
    case 6:
      // The tutorial stops the ball by itself on first contact and then asks for the tap, so a new
      // player cannot miss by tapping late in the fall.
      if (touchesTarget()) {
        stopBall();
        Finger->SetActive(true);
        TutorialText->GetComponent<platform::Text>()->text = "Tap to Burst";
        TutorialText->SetActive(true);
        game_started = 7;
      } else {
        rb->AddForce({0, -gravity});
        gravity = gravity + gravity_increase;
        if (transform().position().y < -11) game_controller->LevelFailed();
      }
      break;
    case 7:
      if (touchesTarget()) {
        obstacle->GetComponent<JellyMelt>()->StartMelt();
        stopBall();
        // The ball creeps down while it waits for the tap. If it slips out of the target, the drop
        // goes on as an ordinary fall in state 1.
        transform().setPosition(transform().position() + Vec3(0, -0.025f, 0));
      } else {
        game_started = 1;
        Finger->SetActive(false);
        TutorialText->SetActive(false);
      }
      // Tested after the contact check, so a tap in the very frame the ball slips out still
      // counts: the 3 set here replaces the 1 set above.
      if (mouse_clicked) {
        Finger->SetActive(false);
        TutorialText->SetActive(false);
        // The tutorial burst bypasses ball_stop(), so the cube and its single point are set
        // directly.
        cube = 1;
        GlobalVariables::score = 1;
        game_started = 3;
        emitBurst(1, false, cube);
      }
      break;
    default:
      break;
  }
}

void Ball_player::ball_fall() {
  gameObject()->child(0)->SetActive(true);
  rb->AddForce({0, -gravity});
  // The push grows with time rather than with frames: from the default 18 it reaches about 18.2
  // after two seconds of falling.
  gravity = gravity + gravity_increase * scene().time().deltaTime;
  // Half the ball's size is added below the edge, so the drop fails only once the ball is fully
  // out of view. A ball of scale 1 fails below about -12.05.
  if (transform().position().y < screen_y_size * -0.5f + transform().localScale.x * -0.5f) {
    game_started = 2;
    inzone = false;
    stopBall();
  }
}

// Judges a tap by height alone once the colliders touch. With the jelly's centre at y = -3, a ball
// at -2.95 is 0.05 away and perfect, while one at -2.8 is a plain hit. At level 3 these give 6 and
// 3 points. No contact is a miss, however close the centres are.
void Ball_player::ball_stop() {
  gameObject()->child(0)->SetActive(false);
  obstacle->GetComponent<Obstacle>()->StopRotate();
  float d = std::fabs(JellyCenter->position().y - transform().position().y);
  bool touching = touchesTarget();
  GameObject* child1 = gameObject()->child(1);
  if (static_cast<double>(d) <= 0.1 && touching) {
    // A perfect stop is already centred, so it goes straight to the burst; a plain hit goes to 3
    // and is drawn in first.
    game_started = 4;
    SetScore(2);
    inzone = true;
    cube = cube + 1;
    IndividualScoreText->text = "PERFECT\n+" + std::to_string(2 * GlobalVariables::level);
    // Perfect stops add up: two after a plain hit take the scale from 1 to 1.4, and the next plain
    // hit sets it back to 1.
    child1->transform.localScale = child1->transform.localScale + Vec3(0.2f, 0.2f, 0.2f);
    emitBurst(2 * GlobalVariables::level, true, cube);
  } else if (touching) {
    game_started = 3;
    inzone = true;
    SetScore(1);
    cube = cube + 1;
    IndividualScoreText->text = std::string("+").append(std::to_string(GlobalVariables::level));
    child1->transform.localScale = {1, 1, 1};
    emitBurst(GlobalVariables::level, false, cube);
  } else {
    inzone = false;
    // The texts are filled in now because the next Update() in state 2 calls LevelFailed().
    game_controller->Final_score_on_death->text = std::to_string(GlobalVariables::score);
    game_controller->levelCompleteScore->text = std::to_string(GlobalVariables::score);
    game_started = 2;
  }
  stopBall();
}

// Widening the level before multiplying keeps the product from overflowing an int.
void Ball_player::SetScore(int n) { GlobalVariables::AddScore(int64_t{GlobalVariables::level} * n); }

// Every new target comes through here. The tutorial's sits at y = 0 so that the first drop is
// predictable; later ones get a height drawn from the clock's tick count, apart from the scene's
// own random sequence.
void Ball_player::place_obstacle() {
  Star->GetComponent<platform::SpriteRenderer>()->color = platform::Rgba(1, 1, 1, 1);
  game_controller->upgrade_level_variables();
  if (GlobalVariables::level == 1 && GlobalVariables::score == 0) rintzone = 0;
  else rintzone = platform::freshRange(scene().tickCountMs(), -5, -1);
  obstacle->transform.setPosition(Vec3(0, static_cast<float>(rintzone), 0));
  // ball_suck() scales this by dt * 60, so the ball crosses half the target's height in one
  // second. A target of scale 4 gives 0.0333, or 2 units a second.
  center_in_zone_speed = Vec3(0, obstacle->transform.localScale.y * 0.5f / 60.0f, 0);
}

void Ball_player::OnTriggerEnter2D(platform::Collider2D* C) {
  GameObject* other = C->gameObject();
  // The stop that reaches the level's count has already won the level: a hazard sweeping through
  // the bursting jelly must not fail it, or the continue would resume a level that can never end.
  if (other->CompareTag("enemy") && cube < game_controller->cube_to_cross_level) {
    obstacle->GetComponent<Obstacle>()->StopRotate();
    game_controller->LevelFailed();
  }
  if (other->tag == "Star") {
    scene().log().line("Collided with Star");
    if (auto* anim = other->GetComponent<platform::Animation>()) anim->setEnabled(true);
    if (auto* a = other->GetComponent<platform::AudioSource>()) a->Play();
    StartRoutine(MoveStar(other));
    game_controller->StarCollect();
  }
  if (other->CompareTag("obstacle")) {
    obstacle->GetComponent<JellyMelt>()->StartMelt();
    JellyEffect->SetActive(true);
  }
}

void Ball_player::OnTriggerExit2D(platform::Collider2D* C) {
  // A target hidden by its burst needs no more melting; only one still showing when the ball
  // leaves it melts whole.
  if (C->gameObject()->CompareTag("obstacle") && obstacle->activeInHierarchy())
    obstacle->GetComponent<JellyMelt>()->MeltAllJelly();
}

// ---- burst, scoring and recovery ----------------------------------------------------------

void Ball_player::ball_suck() {
  float dt = scene().time().deltaTime;
  float cy = JellyCenter->position().y;
  float y = transform().position().y;
  float d = std::fabs(y - cy);
  // The snap distance is one and a half times the move below, so the ball cannot step past the
  // centre and swing back and forth. With a speed of 0.0333 at 30 frames a second, it moves 0.067
  // and snaps within 0.1.
  float step = center_in_zone_speed.y * dt * 90;
  if (d <= step) {
    transform().setPosition(Vec3(0, cy, 0));
    inzone = false;
    game_started = 5;
    CreateJellySplash();
    obstacle->SetActive(false);
  } else {
    inzone = true;
    auto* o = obstacle->GetComponent<Obstacle>();
    if (y > cy) {
      // The sign tells the target which side the ball comes from: 1 from above, -1 from below.
      o->rotation = 1;
      transform().setPosition(transform().position() - center_in_zone_speed * (dt * 60));
    } else {
      o->rotation = -1;
      transform().setPosition(transform().position() + center_in_zone_speed * (dt * 60));
    }
  }
}

void Ball_player::CreateJellySplash() {
  JellyEffect->SetActive(false);
  gameObject()->child(1)->SetActive(false);
  // FadeInObject() counts up from this alpha; left at 1, its loop would end at once and the ball
  // would return without a fade.
  objectColor = platform::Rgba(objectColor.r, objectColor.g, objectColor.b, 0);
  gameObject()->GetComponent<platform::MeshRenderer>()->material()->setColor(objectColor);
  GameObject* copy = scene().Instantiate(JellyExplode, JellyCenter->position(), platform::Quat::identity());
  // The JellyExplode object must have at least two children, each with a mesh renderer.
  for (size_t k = 0; k < 2; ++k) {
    platform::Material* m = copy->child(k)->GetComponent<platform::MeshRenderer>()->material();
    m->SetColor("_Color", platform::Rgba(0, 0, 0, 1));
    m->SetColor("_EmissionColor", bu->cubeColor);
  }
  if (takeScreenshot) {
    ns->ScreenshotNShare();
    // Cleared so that later bursts take no screenshot until the flag is set again.
    takeScreenshot = false;
  }
  auto* audio = gameObject()->GetComponent<platform::AudioSource>();
  audio->clip = SplashAudioClips[static_cast<size_t>(scene().random().range(0, static_cast<int>(SplashAudioClips.size())))];
  audio->Play();
  Invoke("SetAudioPitchNormal", 2);
  scene().Destroy(copy, 3);
  IndividualScoreText->gameObject()->SetActive(true);
}

void Ball_player::SetAudioPitchNormal() { gameObject()->GetComponent<platform::AudioSource>()->pitch = 1; }

void Ball_player::Score_Update() {
  score_text->text = std::to_string(GlobalVariables::score);
  game_controller->Check_Level();
  game_controller->Update_Level_Slider();
}

void Ball_player::roll_up() {
  // Update() has no case for -10, so taps do nothing until waitAtStart() sets 0.
  game_started = -10;
  StartRoutine(Recycle());
  Score_Update();
  game_controller->enemy->SetActive(false);
  Star->SetActive(false);
  obstacle->SetActive(false);
  // Only the renderer is switched off; the ball's object stays active while its routines run.
  gameObject()->GetComponent<platform::MeshRenderer>()->enabled = false;
  gameObject()->child(1)->SetActive(false);
}

// Recycles without the hiding or the state change of roll_up(); the state stays as it was until
// the fade ends.
void Ball_player::CallRecycle() { StartRoutine(Recycle()); }

// Brings the ball back after a burst: half a second of pause, then the move to the start and a
// fade of about another half second. The fade runs as its own routine, so the rotation and the
// star start again without waiting for it.
platform::Routine Ball_player::Recycle() {
  scene().log().line("REcycle Called");
  obstacle->GetComponent<JellyMelt>()->ResetJelly();
  co_await platform::seconds(0.5);
  transform().setPosition(ball_starting_position);
  StartRoutine(FadeInObject());
  obstacle->GetComponent<Obstacle>()->StartRotate();
  Star->SetActive(true);
}

platform::Routine Ball_player::FadeInObject() {
  auto* renderer = gameObject()->GetComponent<platform::MeshRenderer>();
  renderer->enabled = true;
  gameObject()->child(1)->SetActive(true);
  while (renderer->material()->color().a < 1) {
    // Alpha rises by 2 a second, about 15 frames at 30 frames a second.
    objectColor.a = objectColor.a + 2 * scene().time().deltaTime;
    renderer->material()->setColor(objectColor);
    co_await platform::next_frame();
  }
  // Runs last, so the target appears and taps count only once the ball is fully visible.
  waitAtStart();
}

// Resumes a failed level. The score and the cube count are left alone, so the player goes on from
// where the level stopped.
void Ball_player::SetContinueParameters() {
  Star->GetComponent<platform::Collider2D>()->setEnabled(true);
  game_controller->enemy->SetActive(false);
  showStarAfresh();
  // A failure during the suck leaves this set; the target would spin up through the whole next drop.
  inzone = false;
  transform().setPosition(ball_starting_position);
  waitAtStart();
}

void Ball_player::SetFirstDropParameters() {
  // What a roll-up and its recycle would leave, done at once: left pending behind the level
  // select, they would decide where the new world's first drop starts and which pattern it shows,
  // depending on how soon the player picks the world.
  StopAllRoutines();
  obstacle->GetComponent<JellyMelt>()->ResetJelly();
  transform().setPosition(ball_starting_position);
  auto* renderer = gameObject()->GetComponent<platform::MeshRenderer>();
  renderer->enabled = true;
  // Stopping the routines may have cut a fade short at, say, 0.4, and nothing would raise the
  // alpha afterwards.
  objectColor.a = 1;
  renderer->material()->setColor(objectColor);
  gameObject()->child(1)->SetActive(true);
  obstacle->GetComponent<Obstacle>()->StartRotate();
  showStarAfresh();
  inzone = false;
  waitAtStart();
  game_controller->Update_Level_Slider();
}

// The end of every way back to a waiting ball (a recycle's fade-in, a continue, a world's first
// drop): a new target and pattern, the ball still and its fall force reset.
void Ball_player::waitAtStart() {
  game_started = 0;
  place_obstacle();
  gameObject()->SetActive(true);
  obstacle->SetActive(true);
  stopBall();
  // The push grew during the last fall; without this, each drop would start harder than the one
  // before.
  gravity = g;
}

void Ball_player::showStarAfresh() {
  // A star whose flight to the corner was cut short by a failure is still active where it hung:
  // only a new activation puts it back in place with a fresh pattern.
  Star->SetActive(false);
  Star->SetActive(true);
}

// Flies a star to the screen corner, one step per frame. The star is held by a Ref and tested
// after each wait, since it can be destroyed between frames.
platform::Routine Ball_player::MoveStar(platform::Ref<GameObject> G) {
  scene().log().line("inside coroutine");
  for (;;) {
    if (!G) co_return;  // the star went with its scene while it flew
    Vec3 p = G->transform.position();
    if (Vec3::distance(p, pos) <= 0.05f) {
      if (auto* anim = G->GetComponent<platform::Animation>()) anim->setEnabled(false);
      G->SetActive(false);
      co_return;
    }
    // The step follows the time scale but not the frame time: at scale 1 a star 10 units away
    // needs about 20 frames, and at scale 0 it hangs still.
    G->transform.setPosition(Vec3::moveTowards(p, pos, 0.5f * scene().time().timeScale));
    co_await platform::next_frame();
  }
}
