#include "enemies/enemy32_script.h"

#include "enemies/hazard_rules.h"
#include "target/vertical_movement.h"

void enemy32_script::Awake() { obstacle = hazard::target(*this); }

// The target clears the flag itself on activation, so the slide ends with this pattern.
void enemy32_script::Update() { obstacle->GetComponent<vertical_movement>()->move_v = true; }
