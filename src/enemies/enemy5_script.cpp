/*
 * Spreads three cubes a third of the screen width apart on a random row, then shifts them together
 * and sends back each one that has wholly left on the right.
 */
#include "enemies/enemy5_script.h"

#include "enemies/hazard_rules.h"

void enemy5_script::Awake() {
  cube_1 = gameObject()->child(0);
  cube_2 = gameObject()->child(1);
  cube_3 = gameObject()->child(2);
  x = 2 * hazard::W();
}

void enemy5_script::OnEnable() {
  transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0});
  cube_1->transform.localPosition = {-x / 3, 0, 0};
  cube_2->transform.localPosition = {0, 0, 0};
  cube_3->transform.localPosition = {x / 3, 0, 0};
}

void enemy5_script::Update() {
  for (platform::GameObject* c : {cube_1, cube_2, cube_3}) c->transform.setPosition(c->transform.position() + move);
  // Every cube jumps back by the same distance, measured with cube_1's width.
  float s1 = cube_1->transform.localScale.x;
  for (platform::GameObject* c : {cube_1, cube_2, cube_3}) {
    float p = c->transform.position().x;
    float s = c->transform.localScale.x;
    // With W 3 and widths of 1, a cube just past 3.5 goes back 6.5 to about -3. Subtracting keeps
    // its overshoot.
    if (p > hazard::W() + s / 2) c->transform.localPosition.x -= x + s1 / 2;
  }
}
