#include "enemies/enemy31_script.h"

#include "enemies/hazard_rules.h"
#include "target/horizontal_movement.h"

void enemy31_script::Awake() { obstacle = hazard::target(*this); }

// The target clears the flag itself on activation, so the slide ends with this pattern.
void enemy31_script::Update() { obstacle->GetComponent<horizontal_movement>()->move_h = true; }
