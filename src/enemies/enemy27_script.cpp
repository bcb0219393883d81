/*
 * Gives two bars the same sine-driven width each frame, leaving their positions alone.
 */
#include "enemies/enemy27_script.h"

#include <cmath>

#include "enemies/hazard_rules.h"

void enemy27_script::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void enemy27_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

void enemy27_script::Update() {
  t = t + 0.1f;
  // The width runs between 2 and 8, and one pulse takes about 63 frames (2π / 0.1).
  const platform::Vec3 scale{5 + 3 * std::sin(t), 0.4f, 0.1f};
  cube_negetive->transform.localScale = scale;
  cube_positive->transform.localScale = scale;
}
