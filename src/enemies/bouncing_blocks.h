// Blocks that bounce between two bounds: sideways between the screen edges, up and down between
// fixed heights (one of them pulsing its height), and a mirrored pair between fixed sides.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace hazard {

// A block moving its own scene object along one axis at 0.1 a frame. Sideways its room is the
// screen, recomputed at every test; up and down it is from -9.5 to 7.5, fixed heights that
// keep the waiting ball clear on any screen. A pulsing block grows and shrinks its height as
// it goes and lifts a low target into its reach.
struct BlockMotion {
  bool vertical;
  bool ownRow;  // a random row on each activation; otherwise back to the origin
  bool pulses;
};

class BouncingBlock : public platform::Behaviour {
 public:
  explicit BouncingBlock(BlockMotion motion);
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 along(float v) const { return motion_.vertical ? platform::Vec3{0, v, 0} : platform::Vec3{v, 0, 0}; }

  BlockMotion motion_;
  platform::Vec3 move;
  float t = 0;  // the pulse's phase
};

}  // namespace hazard

class enemy1_script : public platform::Cloneable<enemy1_script, hazard::BouncingBlock> {
 public:
  enemy1_script() : Cloneable({.vertical = false, .ownRow = true, .pulses = false}) {}
};

class enemy11_script : public platform::Cloneable<enemy11_script, hazard::BouncingBlock> {
 public:
  enemy11_script() : Cloneable({.vertical = true, .ownRow = false, .pulses = false}) {}
};

class enemy17_script : public platform::Cloneable<enemy17_script, hazard::BouncingBlock> {
 public:
  enemy17_script() : Cloneable({.vertical = true, .ownRow = false, .pulses = true}) {}
};

// Two cubes on a random row, the second mirroring the first, each turning at its own fixed bound.
class enemy21_script : public platform::Cloneable<enemy21_script, platform::Behaviour> {
 public:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 move{0.1f, 0, 0};
  platform::Ref<platform::GameObject> cube1;
  platform::Ref<platform::GameObject> cube2;
};
