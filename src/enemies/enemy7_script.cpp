#include "enemies/enemy7_script.h"

#include "enemies/hazard_rules.h"

void enemy7_script::Awake() {
  sphere1 = gameObject()->child(0);
}

void enemy7_script::OnEnable() {
  transform().setPosition(hazard::target(*this)->transform.position());
  // The ring's angle belongs to this object, so placing the spheres keeps it.
  sphere1->transform.localPosition = {3.5f, 0, 0};
}

void enemy7_script::Update() {
  hazard::turnZ(gameObject(), 1);
  transform().setPosition(hazard::target(*this)->transform.position());
}
