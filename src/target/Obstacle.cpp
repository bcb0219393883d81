#include "target/Obstacle.h"

#include "ball/Ball_player.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void Obstacle::Update() {
  if (!should_move) return;
  float dt = scene().time().deltaTime;
  if (ball_player->inzone) {
    // The fast spin ignores stopRotate: the press that halted the slow spin is what started the suck.
    celebrate = celebrate + platform::Vec3{0, 0.4f, 0} * (dt * 60);
    float r = static_cast<float>(rotation);
    transform().Rotate(celebrate.x * r, celebrate.y * r, celebrate.z * r);
    return;
  }
  celebrate = {0, 0, 0};
  if (!stopRotate) transform().Rotate(0, 50 * dt, 0);
}

void Obstacle::StopRotate() { stopRotate = true; }

void Obstacle::StartRotate() { stopRotate = false; }
