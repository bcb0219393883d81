// Pieces that turn or stretch about fixed points: rotors turning at a constant rate, hanging
// cubes swinging in opposite senses, single arms swinging a sphere, and bars whose widths pulse.
// Rotations and phases carry over from target to target; only the placements are redone.
#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace hazard {

// Up to two rotors, each placed on activation and turned by its rate in degrees per frame
// about its own z axis, while the target waits at (0, -6). A single rotor is the pattern's own
// object; two are its children.
struct RotorLayout {
  int rotors;
  std::array<platform::Vec3, 2> places;
  std::array<float, 2> rates;
};

class Rotors : public platform::Behaviour {
 public:
  explicit Rotors(RotorLayout layout) : layout_(layout) {}
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  RotorLayout layout_;
  std::array<platform::Ref<platform::GameObject>, 2> bar;  // bar1, bar2
};

// What a pair of hanging shells does to the target after each swing.
enum class ShellsOnTarget { Nothing, PushDownFromAbove0, PinAtMinus5 };

struct ShellSwing {
  float k;  // cube1shell turns by k·sin(t), cube2shell by the opposite
  ShellsOnTarget onTarget;
};

// Two shells, pivots holding a cube 3 away, placed once at creation at the screen's sides:
// the left cube hangs below its pivot, the right one stands above its own.
class HangingShells : public platform::Behaviour {
 public:
  explicit HangingShells(ShellSwing swing) : swing_(swing) {}
  void Awake() override;
  void Update() override;

 private:
  ShellSwing swing_;
  float t = 0;
  platform::Ref<platform::GameObject> cube1shell;
  platform::Ref<platform::GameObject> cube2shell;
  float speed_multiplier = 1;
};

// The pattern's own object is the pivot, high on the screen or 5 above wherever the target was
// at activation (before the new drop's target is placed); sphere1 rides at the arm's end.
struct ArmSwing {
  bool aboveTarget;
  float arm;  // local x of sphere1
  float k;    // the sign sets the sense of the first swing
  bool placedAgainAtStart;
};

class SwingingArm : public platform::Behaviour {
 public:
  explicit SwingingArm(ArmSwing swing) : swing_(swing) {}
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  ArmSwing swing_;
  platform::Ref<platform::GameObject> sphere1;
  float t = 0;
};

}  // namespace hazard

// One bar turning slowly clockwise about a point left of the drop.
class enemy15_script : public platform::Cloneable<enemy15_script, hazard::Rotors> {
 public:
  enemy15_script() : Cloneable({.rotors = 1, .places = {{{-2.5f, 4.5f, 0}}}, .rates = {-1}}) {}
};

// Two bars at different rates and senses.
class enemy16_script : public platform::Cloneable<enemy16_script, hazard::Rotors> {
 public:
  enemy16_script() : Cloneable({.rotors = 2, .places = {{{-2.5f, 5, 0}, {2.5f, -1, 0}}}, .rates = {-1, 2}}) {}
};

class enemy18_script : public platform::Cloneable<enemy18_script, hazard::HangingShells> {
 public:
  enemy18_script() : Cloneable({.k = 2.5f, .onTarget = hazard::ShellsOnTarget::Nothing}) {}
};

class enemy19_script : public platform::Cloneable<enemy19_script, hazard::HangingShells> {
 public:
  enemy19_script() : Cloneable({.k = 2.5f, .onTarget = hazard::ShellsOnTarget::PushDownFromAbove0}) {}
};

class enemy34_script : public platform::Cloneable<enemy34_script, hazard::HangingShells> {
 public:
  enemy34_script() : Cloneable({.k = 5, .onTarget = hazard::ShellsOnTarget::PinAtMinus5}) {}
};

class enemy24_script : public platform::Cloneable<enemy24_script, hazard::SwingingArm> {
 public:
  enemy24_script() : Cloneable({.aboveTarget = false, .arm = 5, .k = 5, .placedAgainAtStart = false}) {}
};

class enemy25_script2 : public platform::Cloneable<enemy25_script2, hazard::SwingingArm> {
 public:
  enemy25_script2() : Cloneable({.aboveTarget = false, .arm = -4, .k = 5, .placedAgainAtStart = false}) {}
};

class enemy26_script1 : public platform::Cloneable<enemy26_script1, hazard::SwingingArm> {
 public:
  enemy26_script1() : Cloneable({.aboveTarget = false, .arm = 6, .k = -5, .placedAgainAtStart = false}) {}
};

class enemy26_script2 : public platform::Cloneable<enemy26_script2, hazard::SwingingArm> {
 public:
  enemy26_script2() : Cloneable({.aboveTarget = false, .arm = -4, .k = 5, .placedAgainAtStart = true}) {}
};

class enemy35_script : public platform::Cloneable<enemy35_script, hazard::SwingingArm> {
 public:
  enemy35_script() : Cloneable({.aboveTarget = true, .arm = 5, .k = 5, .placedAgainAtStart = false}) {}
};

// Two bars on a random row whose widths pulse in step, closing and opening the gap between them.
class enemy27_script : public platform::Cloneable<enemy27_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::Ref<platform::GameObject> cube_negetive;
  platform::Ref<platform::GameObject> cube_positive;
  float t = 0;
};
