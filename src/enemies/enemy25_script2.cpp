#include "enemies/enemy25_script2.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy25_script2::Awake() { sphere1 = gameObject()->child(0); }

void enemy25_script2::OnEnable() {
  // Only the pivot's place and the arm's length are redone; its angle and phase carry on.
  transform().setPosition({0, 9, 0});
  sphere1->transform.localPosition = {-4, 0, 0};
}

void enemy25_script2::Update() {
  t = t + 0.056f;
  hazard::turnZ(gameObject(), 5 * std::sin(t));
}
