/*
 * Starts two cubes half a screen width apart on a random row, then shifts them together and sends
 * back each one that has wholly left on the right.
 */
#include "enemies/enemy6_script.h"

#include "enemies/hazard_rules.h"

void enemy6_script::Awake() {
  cube_1 = gameObject()->child(0);
  cube_2 = gameObject()->child(1);
  x = 2 * hazard::W();
}

void enemy6_script::OnEnable() {
  transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0});
  cube_1->transform.localPosition = {-x / 4, 0, 0};
  cube_2->transform.localPosition = {x / 4, 0, 0};
}

void enemy6_script::Update() {
  for (platform::GameObject* c : {cube_1, cube_2}) c->transform.setPosition(c->transform.position() + move);
  // Both cubes jump back by the same distance, measured with cube_1's width.
  float s1 = cube_1->transform.localScale.x;
  for (platform::GameObject* c : {cube_1, cube_2}) {
    float p = c->transform.position().x;
    float s = c->transform.localScale.x;
    // World x is tested but local x is changed, which relies on the pattern standing at x 0.
    // Subtracting, not assigning, keeps the overshoot.
    if (p > hazard::W() + s / 2) c->transform.localPosition.x -= x + s1 / 2;
  }
}
