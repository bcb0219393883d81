#include "enemies/enemy35_script.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy35_script::Awake() { sphere1 = gameObject()->child(0); }

void enemy35_script::OnEnable() {
  // The target has not yet been placed for the new drop: the pivot follows where it last was.
  float y = hazard::target(*this)->transform.position().y;
  transform().setPosition({0, y + 5, 0});
  sphere1->transform.localPosition = {5, 0, 0};
}

void enemy35_script::Update() {
  t = t + 0.056f;
  hazard::turnZ(gameObject(), 5 * std::sin(t));
}
