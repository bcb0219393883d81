#include "enemies/enemy13_script.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy13_script::Awake() {
  sphere1 = gameObject()->child(0);
}

void enemy13_script::OnEnable() {
  speed_multiplier = 0.75f;
  transform().setPosition(hazard::target(*this)->transform.position());
  // The ring's angle belongs to this object, so placing the spheres keeps it.
  sphere1->transform.localPosition = {3.5f, 0, 0};
}

void enemy13_script::Update() {
  t = t + 0.056f * speed_multiplier;
  hazard::turnZ(gameObject(), 5 * speed_multiplier * std::sin(t));
  transform().setPosition(hazard::target(*this)->transform.position());
}
