/*
 * Shifts the target by a fixed step per frame while move_h is set and game_started is at most 1,
 * turning it at limits worked out from the screen's shape.
 */
#include "target/horizontal_movement.h"

#include "ball/Ball_player.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void horizontal_movement::Awake() {
  const platform::Device& d = scene().device();
  // A 1080 by 1920 screen gives 7.55 * 0.5625, about 4.25.
  sw = 7.55f * static_cast<float>(d.screenWidth) / static_cast<float>(d.screenHeight);
}

void horizontal_movement::Update() {
  if (!move_h || bp->game_started > 1) return;
  platform::Transform& t = transform();
  t.setPosition(t.position() + move);
  float x = t.position().x;
  // Half the target's width is taken off, so its edge and not its centre meets the limit: with sw
  // = 4.25 and a scale of 2 it turns past 3.25.
  if (x > sw - 0.5f * t.localScale.x) move = {-0.1f, 0, 0};
  if (x < 0.5f * t.localScale.x - sw) move = {0.1f, 0, 0};
}
