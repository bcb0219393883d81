/*
 * Slides two cubes as a mirrored pair on a random row, closing at 0.1 a frame and opening at 0.5.
 */
#include "enemies/enemy3_script.h"

#include "enemies/hazard_rules.h"

void enemy3_script::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void enemy3_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

void enemy3_script::Update() { hazard::closingPairStep(cube_negetive, cube_positive, move, 0.1f, 0.5f); }
