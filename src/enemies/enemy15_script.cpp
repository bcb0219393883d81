/*
 * Places the bar once per activation, then turns it and puts the target back at y -6 every frame.
 */
#include "enemies/enemy15_script.h"

#include "enemies/hazard_rules.h"

void enemy15_script::OnEnable() { transform().setPosition({-2.5f, 4.5f, 0}); }

void enemy15_script::Update() {
  hazard::target(*this)->transform.setPosition({0, -6, 0});
  hazard::turnZ(gameObject(), -1);
}
