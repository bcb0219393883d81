/*
 * Hands its two cubes and the stored step to hazard::closingPairStep each frame, with speeds 0.1
 * and 0.5.
 */
#include "enemies/enemy22_set1_script.h"

#include "enemies/hazard_rules.h"

void enemy22_set1_script::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void enemy22_set1_script::Update() { hazard::closingPairStep(cube_negetive, cube_positive, move, 0.1f, 0.5f); }
