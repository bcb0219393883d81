/*
 * Hands its two cubes and the stored step to hazard::closingPairStep each frame, with speeds 0.5
 * and 0.1.
 */
#include "enemies/enemy23_set2_script.h"

#include "enemies/hazard_rules.h"

void enemy23_set2_script::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void enemy23_set2_script::Update() { hazard::closingPairStep(cube_negetive, cube_positive, move, 0.5f, 0.1f); }
