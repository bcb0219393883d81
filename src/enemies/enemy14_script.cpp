#include "enemies/enemy14_script.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy14_script::Awake() {
  sphere1 = gameObject()->child(0);
  sphere2 = gameObject()->child(1);
  speed_multiplier = 0.75f;
}

void enemy14_script::OnEnable() {
  transform().setPosition(hazard::target(*this)->transform.position());
  // The ring's angle belongs to this object, so placing the spheres keeps it.
  sphere1->transform.localPosition = {0, 3.5f, 0};
  sphere2->transform.localPosition = {0, -3.5f, 0};
}

void enemy14_script::Update() {
  t = t + 0.056f * speed_multiplier;
  hazard::turnZ(gameObject(), 5 * speed_multiplier * std::sin(t));
  transform().setPosition(hazard::target(*this)->transform.position());
}
