/*
 * Turns pivots by constant rates or a shared sine step, and pulses the width of two bars. Cubes
 * and spheres are children at fixed local offsets, so turning the pivot is what sweeps them along.
 * Awake finds the pieces that the later callbacks use.
 */
#include "enemies/pivots.h"

#include <cmath>

#include "enemies/hazard_rules.h"

namespace hazard {

void Rotors::Awake() {
  if (layout_.rotors == 1) bar[0] = gameObject();
  else for (int k = 0; k < layout_.rotors; ++k) bar[k] = gameObject()->child(k);
}

void Rotors::OnEnable() {
  // World places are set here, while the angle is left as it was.
  for (int k = 0; k < layout_.rotors; ++k) bar[k]->transform.setPosition(layout_.places[k]);
}

void Rotors::Update() {
  pinTarget(*this, {0, -6, 0});
  for (int k = 0; k < layout_.rotors; ++k) turnZ(bar[k], layout_.rates[k]);
}

void HangingShells::Awake() {
  speed_multiplier = 1;
  // Placed once for the life of the scene: later targets find the shells where they stopped.
  cube1shell = gameObject()->child(0);
  cube1shell->transform.setPosition({-6, 3, 0});
  cube1shell->child(0)->transform.localPosition = {0, -3, 0};
  cube2shell = gameObject()->child(1);
  cube2shell->transform.setPosition({6, 3, 0});
  cube2shell->child(0)->transform.localPosition = {0, 3, 0};
}

void HangingShells::Update() {
  // With k 5 the shells swing about 179 degrees out and back in some 112 frames; with k 2.5 they
  // reach about 89.
  float swing = swingStep(t, 0.056f, swing_.k, speed_multiplier);
  turnZ(cube1shell, swing);
  turnZ(cube2shell, -swing);
  switch (swing_.onTarget) {
    case ShellsOnTarget::Nothing: break;
    case ShellsOnTarget::PushDownFromAbove0: {
      platform::GameObject* tg = target(*this);
      float y = tg->transform.position().y;
      // A target at 3 drops to -1 and is then left alone; one at 6 goes to 2 and, on the next
      // frame, to -2.
      if (y > 0) tg->transform.setPosition({0, y - 4, 0});
      break;
    }
    case ShellsOnTarget::PinAtMinus5: pinTarget(*this, {0, -5, 0}); break;
  }
}

void SwingingArm::Awake() { sphere1 = gameObject()->child(0); }

void SwingingArm::OnEnable() {
  if (swing_.placedAgainAtStart) sphere1 = gameObject()->child(0);
  // Only the pivot's place and the arm's length are redone; its angle and phase carry on.
  float y = swing_.aboveTarget ? target(*this)->transform.position().y + 5 : 9;
  transform().setPosition({0, y, 0});
  sphere1->transform.localPosition = {swing_.arm, 0, 0};
}

void SwingingArm::Start() {
  // Repeats the whole placement, including the child lookup, for patterns that ask for it.
  if (swing_.placedAgainAtStart) OnEnable();
}

void SwingingArm::Update() { turnZ(gameObject(), swingStep(t, 0.056f, swing_.k, 1)); }

}  // namespace hazard

void enemy27_script::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void enemy27_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

void enemy27_script::Update() {
  t = t + 0.1f;
  // The width runs between 2 and 8, one pulse taking about 63 frames.
  const platform::Vec3 scale{5 + 3 * std::sin(t), 0.4f, 0.1f};
  cube_negetive->transform.localScale = scale;
  cube_positive->transform.localScale = scale;
}
