/*
 * Slides a block along its row and reverses it when an edge passes the side of the screen.
 */
#include "enemies/enemy1_script.h"

#include "enemies/hazard_rules.h"

void enemy1_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

void enemy1_script::Update() {
  platform::Transform& t = transform();
  t.setPosition(t.position() + move);
  float x = t.position().x;
  float s = t.localScale.x;
  // The direction is assigned, not negated, so a block still past the edge next frame keeps
  // heading inwards.
  if (x > hazard::W() - s / 2) move = {-0.1f, 0, 0};
  if (x < s / 2 - hazard::W()) move = {0.1f, 0, 0};
}
