#include "enemies/enemy11_script.h"

#include "enemies/hazard_rules.h"

void enemy11_script::OnEnable() { transform().setPosition({0, 0, 0}); }

void enemy11_script::Update() {
  platform::Transform& t = transform();
  t.setPosition(t.position() + move);
  float y = t.position().y;
  float s = t.localScale.y;
  // Fixed heights, not the screen's: the block must clear the waiting ball on any screen.
  if (y > 7.5f - s / 2) move = {0, -0.1f, 0};
  if (y < s / 2 - 9.5f) move = {0, 0.1f, 0};
}
