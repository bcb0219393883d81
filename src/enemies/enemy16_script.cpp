/*
 * Places two bars at fixed points on activation, then turns them in opposite senses, the second
 * twice as fast, while holding the target at y -6.
 */
#include "enemies/enemy16_script.h"

#include "enemies/hazard_rules.h"

void enemy16_script::Awake() {
  bar1 = gameObject()->child(0);
  bar2 = gameObject()->child(1);
}

void enemy16_script::OnEnable() {
  bar1->transform.setPosition({-2.5f, 5, 0});
  bar2->transform.setPosition({2.5f, -1, 0});
}

void enemy16_script::Update() {
  hazard::target(*this)->transform.setPosition({0, -6, 0});
  hazard::turnZ(bar1, -1);
  hazard::turnZ(bar2, 2);
}
