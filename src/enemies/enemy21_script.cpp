#include "enemies/enemy21_script.h"

#include "enemies/hazard_rules.h"

void enemy21_script::Awake() {
  cube1 = gameObject()->child(0);
  cube2 = gameObject()->child(1);
}

void enemy21_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

void enemy21_script::Update() {
  platform::Transform& a = cube1->transform;
  a.setPosition(a.position() + move);
  float x = a.position().x;
  float s = a.localScale.x;
  if (x > 6.5f - s / 2) move = {-0.1f, 0, 0};
  if (x < s / 2 - 6.5f) move = {0.1f, 0, 0};

  // The second cube steers the shared step too, so each cube turns at its own bound.
  platform::Transform& b = cube2->transform;
  b.setPosition(b.position() - move);
  x = b.position().x;
  s = b.localScale.x;
  if (x > 6.5f - s / 2) move = {0.1f, 0, 0};
  if (x < s / 2 - 6.5f) move = {-0.1f, 0, 0};
}
