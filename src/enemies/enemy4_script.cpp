/*
 * Slides two cubes as a mirrored pair on a random row, closing at 0.5 a frame and opening at 0.1.
 */
#include "enemies/enemy4_script.h"

#include "enemies/hazard_rules.h"

void enemy4_script::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void enemy4_script::OnEnable() { transform().setPosition({0, hazard::drawRow(*this, 2, 7), 0}); }

// The first move is the 0.1 set in the class; these speeds apply once a bound is passed.
void enemy4_script::Update() { hazard::closingPairStep(cube_negetive, cube_positive, move, 0.5f, 0.1f); }
