#include "enemies/enemy26_script1.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy26_script1::Awake() { sphere1 = gameObject()->child(0); }

void enemy26_script1::OnEnable() {
  // Only the pivot's place and the arm's length are redone; its angle and phase carry on.
  transform().setPosition({0, 9, 0});
  sphere1->transform.localPosition = {6, 0, 0};
}

void enemy26_script1::Update() {
  t = t + 0.056f;
  hazard::turnZ(gameObject(), -5 * std::sin(t));
}
