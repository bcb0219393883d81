#include "enemies/bouncing_blocks.h"

#include <cmath>

#include "enemies/hazard_rules.h"

namespace hazard {

namespace {

void liftLowTarget(platform::GameObject* target) {
  float y = target->transform.position().y;
  if (y < -1) target->transform.setPosition({0, y + 4, 0});
}

}  // namespace

BouncingBlock::BouncingBlock(BlockMotion motion) : motion_(motion), move(along(0.1f)) {}

void BouncingBlock::OnEnable() {
  if (motion_.pulses) liftLowTarget(target(*this));
  transform().setPosition({0, motion_.ownRow ? drawRow(*this, 2, 7) : 0, 0});
}

void BouncingBlock::Update() {
  platform::Transform& tr = transform();
  if (motion_.pulses) {
    t = t + 0.1f;
    // The height is never reset: it carries its pulse over from target to target.
    tr.localScale = {tr.localScale.x, tr.localScale.y + 0.1f * std::sin(t), tr.localScale.z};
    liftLowTarget(target(*this));
  }
  tr.setPosition(tr.position() + move);
  // Tested with the height just set, so a growing block turns a little earlier.
  if (motion_.vertical) bounce(tr.position().y, tr.localScale.y, -9.5f, 7.5f, move, along(-0.1f), along(0.1f));
  else bounce(tr.position().x, tr.localScale.x, -W(*this), W(*this), move, along(-0.1f), along(0.1f));
}

}  // namespace hazard

void enemy21_script::Awake() {
  cube1 = gameObject()->child(0);
  cube2 = gameObject()->child(1);
}

void enemy21_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

void enemy21_script::Update() {
  platform::Transform& a = cube1->transform;
  a.setPosition(a.position() + move);
  hazard::bounce(a.position().x, a.localScale.x, -6.5f, 6.5f, move, {-0.1f, 0, 0}, {0.1f, 0, 0});
  // The second cube steers the shared step too, so each cube turns at its own bound.
  platform::Transform& b = cube2->transform;
  b.setPosition(b.position() - move);
  hazard::bounce(b.position().x, b.localScale.x, -6.5f, 6.5f, move, {0.1f, 0, 0}, {-0.1f, 0, 0});
}
