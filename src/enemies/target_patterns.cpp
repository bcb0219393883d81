/*
 * Puts the target back at (0, -4, 0) on every Update.
 */
#include "enemies/target_patterns.h"

#include "enemies/hazard_rules.h"

void enemy26_script::Update() { hazard::pinTarget(*this, {0, -4, 0}); }
