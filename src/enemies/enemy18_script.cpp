#include "enemies/enemy18_script.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy18_script::Awake() {
  speed_multiplier = 1;
  // Placed once for the life of the scene: later targets find the shells where they stopped.
  cube1shell = gameObject()->child(0);
  cube1shell->transform.setPosition({-6, 3, 0});
  cube1shell->child(0)->transform.localPosition = {0, -3, 0};
  cube2shell = gameObject()->child(1);
  cube2shell->transform.setPosition({6, 3, 0});
  cube2shell->child(0)->transform.localPosition = {0, 3, 0};
}

void enemy18_script::Update() {
  t = t + 0.056f * speed_multiplier;
  float swing = 2.5f * speed_multiplier * std::sin(t);
  hazard::turnZ(cube1shell, swing);
  hazard::turnZ(cube2shell, -swing);
}
