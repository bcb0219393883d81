/*
 * Puts the star back in its starting place on every activation and runs at most one routine, drawn
 * at random, to move or blink it. OnEnable measures the screen's corner first, because both moving
 * patterns compare the star's x with pos.x to know when to turn or wrap. The routines loop without
 * an end of their own and give way once per frame or for a set wait.
 */
#include "target/StarScript.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/physics/collider2d.h"
#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

using platform::Vec3;

void StarScript::OnEnable() {
  const platform::Device& d = scene().device();
  // Taken once per activation. The patterns use -pos.x as the left edge, which matches the screen
  // while the camera is centred on x = 0.
  pos = scene().mainCamera()->ScreenToWorldPoint(
      Vec3{static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight), 20});

  gameObject()->GetComponent<platform::Animation>()->setEnabled(false);
  // OnAndOff switches the collider off for part of its cycle, so a star deactivated in that phase
  // needs it back on to be collected again.
  gameObject()->GetComponent<platform::Collider2D>()->setEnabled(true);

  transform().setPosition({0, 2, 0});
  transform().localScale = {2.5f, 2.5f, 2.5f};

  // Draws 0 to 3; 3 has no routine of its own.
  rand = scene().random().range(0, 4);
  scene().log().line(std::to_string(rand));

  switch (rand) {
    case 0: StartRoutine(MoveLeftRight()); break;
    case 1: StartRoutine(MoveAcross()); break;
    case 2: StartRoutine(OnAndOff()); break;
    default: break;  // stands still where it was put
  }
}

void StarScript::OnDisable() { scene().log().line("inside disable"); }

platform::Routine StarScript::MoveLeftRight() {
  for (;;) {
    platform::Transform& t = transform();
    t.setPosition(t.position() + move);
    float x = t.position().x;
    // Turning sets the direction instead of flipping it, so a star still past the edge on the next
    // frame keeps heading inwards. The step also drops from the initial 0.1 to 0.075, and since
    // move outlives the activation, a later MoveAcross may start with this value, even leftwards.
    if (x > pos.x) move = {-0.075f, 0, 0};
    if (x < -pos.x) move = {0.075f, 0, 0};
    co_await platform::next_frame();
  }
}

platform::Routine StarScript::MoveAcross() {
  scene().log().line(transform().localPosition.str());
  scene().log().line(pos.str() + " Position");
  for (;;) {
    platform::Transform& t = transform();
    t.localPosition += move;
    // Only a star leaving on the right comes back; one drifting left is gone for this drop.
    if (t.localPosition.x > pos.x + 1) t.localPosition = {-pos.x, 2, 0};
    co_await platform::next_frame();
  }
}

// After a first second in full view, the cycle takes about 4.5 s: a 1.5 s fade, 2 s gone and 1 s
// visible again.
platform::Routine StarScript::OnAndOff() {
  auto* sprite = gameObject()->GetComponent<platform::SpriteRenderer>();
  auto* box = gameObject()->GetComponent<platform::Collider2D>();
  blinkColor_ = sprite->color;
  co_await platform::seconds(1);
  for (;;) {
    fadeStart_ = scene().time().time;
    // Still collectable while it fades; only the off phase below takes the collider away.
    while (scene().time().time <= fadeStart_ + fadeDuration_) {
      // Halfway through the fade, at 0.75 s, k is 0.5 and so is the alpha. Only the alpha changes;
      // the red, green and blue stay as read from the sprite at the start.
      float k = static_cast<float>((scene().time().time - fadeStart_) / fadeDuration_);
      blinkColor_.a = 1 - std::clamp(k, 0.0f, 1.0f);
      sprite->color = blinkColor_;
      co_await platform::next_frame();
    }
    box->setEnabled(false);
    co_await platform::seconds(2);
    blinkColor_.a = 1;
    sprite->color = blinkColor_;
    box->setEnabled(true);
    co_await platform::seconds(1);
  }
}
