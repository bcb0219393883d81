// The small patterns: still ones whose pieces stay where the scene puts them, one that holds the
// target under its pattern's arms, and two that keep the target sliding while they are active.
#pragma once
#include "enemies/hazard_rules.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/game_object.h"
#include "target/horizontal_movement.h"
#include "target/vertical_movement.h"

namespace hazard {

// Sets one of the target's slide flags every frame. The target clears it itself on
// activation, so the slide ends with this pattern. The target is the one found at creation.
template <class Self, class Slide, bool Slide::*flag>
class KeepsTargetSliding : public platform::Cloneable<Self, platform::Behaviour> {
 public:
  void Awake() override { obstacle = target(*this); }
  void Update() override { obstacle->GetComponent<Slide>()->*flag = true; }

 private:
  platform::Ref<platform::GameObject> obstacle;
};

}  // namespace hazard

// Marks the swinging-arm pattern whose arm (enemy25_script2) does the moving; does nothing itself.
class enemy25_script : public platform::Cloneable<enemy25_script, platform::Behaviour> {};

// Marks a static hazard pattern: its pieces stay where the scene puts them.
class enemy33_script : public platform::Cloneable<enemy33_script, platform::Behaviour> {};

// Holds the jelly target at a fixed height under the two swinging arms of its pattern.
class enemy26_script : public platform::Cloneable<enemy26_script, platform::Behaviour> {
 public:
  void Start() override {}
  void Update() override;
};

class enemy31_script
    : public hazard::KeepsTargetSliding<enemy31_script, horizontal_movement, &horizontal_movement::move_h> {};

class enemy32_script
    : public hazard::KeepsTargetSliding<enemy32_script, vertical_movement, &vertical_movement::move_v> {};
