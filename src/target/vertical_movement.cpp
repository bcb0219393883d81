/*
 * Shifts the target by a fixed step per frame while move_v is set and game_started is at most 1.
 * The limits are 6.5 less half its height: a scale of 2 turns past 5.5 and -5.5.
 */
#include "target/vertical_movement.h"

#include "ball/Ball_player.h"
#include "platform/scene/game_object.h"

void vertical_movement::Update() {
  if (!move_v || bp->game_started > 1) return;
  platform::Transform& t = transform();
  t.setPosition(t.position() + move);
  float y = t.position().y;
  if (y > 6.5f - 0.5f * t.localScale.y) move = {0, -0.1f, 0};
  if (y < 0.5f * t.localScale.y - 6.5f) move = {0, 0.1f, 0};
}
