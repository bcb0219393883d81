/*
 * Sets the target back to x 0, y -4 on every update.
 */
#include "enemies/enemy26_script.h"

#include "enemies/hazard_rules.h"

void enemy26_script::Start() {}

void enemy26_script::Update() { hazard::target(*this)->transform.setPosition({0, -4, 0}); }
