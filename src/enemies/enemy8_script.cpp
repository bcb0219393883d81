#include "enemies/enemy8_script.h"

#include "enemies/hazard_rules.h"

void enemy8_script::Awake() {
  sphere1 = gameObject()->child(0);
  sphere2 = gameObject()->child(1);
}

void enemy8_script::OnEnable() {
  transform().setPosition(hazard::target(*this)->transform.position());
  // The ring's angle belongs to this object, so placing the spheres keeps it.
  sphere1->transform.localPosition = {3.5f, 0, 0};
  sphere2->transform.localPosition = {-3.5f, 0, 0};
}

void enemy8_script::Update() {
  hazard::turnZ(gameObject(), 1);
  transform().setPosition(hazard::target(*this)->transform.position());
}
