/*
 * Bounces a block whose height follows a sine, and raises the target whenever it is found below y
 * -1.
 */
#include "enemies/enemy17_script.h"

#include <cmath>

#include "enemies/hazard_rules.h"

namespace {

// Lifts by 4 per call, so a low target may need two: from -6 it goes to -2, then to 2, where it
// stays. It also centres x.
void liftLowTarget(platform::GameObject* target) {
  float y = target->transform.position().y;
  if (y < -1) target->transform.setPosition({0, y + 4, 0});
}

}  // namespace

void enemy17_script::OnEnable() {
  liftLowTarget(hazard::target(*this));
  transform().setPosition({0, 0, 0});
}

void enemy17_script::Update() {
  platform::Transform& tr = transform();
  t = t + 0.1f;
  // The height is never reset: it carries its pulse over from target to target.
  tr.localScale = {tr.localScale.x, tr.localScale.y + 0.1f * std::sin(t), tr.localScale.z};
  liftLowTarget(hazard::target(*this));
  tr.setPosition(tr.position() + move);
  float y = tr.position().y;
  float s = tr.localScale.y;
  // The limits use the current height, so they shift with the pulse: at height 2 the centre turns
  // above 6.5 or below -8.5.
  if (y > 7.5f - s / 2) move = {0, -0.1f, 0};
  if (y < s / 2 - 9.5f) move = {0, 0.1f, 0};
}
