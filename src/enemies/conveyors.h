// Conveyors: cubes that travel one way at a constant step and, once off the screen, jump back to
// the side they came from; a row running right, or four cubes crossing the screen diagonally.
#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace hazard {

// Where activation respaces the row's cubes: cube k at places[k]·x/divisor, x the visible width.
struct RowSpacing {
  int cubes;
  float divisor;
  std::array<float, 3> places;
};

// The row's width x is taken once, at creation, for the spacing and the jump; the wrap test
// asks for the screen afresh. Every cube jumps back by x plus half of cube_1's width.
class RowConveyor : public platform::Behaviour {
 public:
  explicit RowConveyor(RowSpacing spacing) : spacing_(spacing) {}
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  RowSpacing spacing_;
  std::array<platform::Ref<platform::GameObject>, 3> cube_;  // cube_1, cube_2, cube_3
  float x = 0;
  platform::Vec3 move{0.1f, 0, 0};
};

// Four cubes from two corners of one screen edge: cube1 and cube3 start in the corners, cube2
// and cube4 half way along their diagonals. `dy` is -1 from the top corners down, +1 from the
// bottom corners up. Only the world x is tested for the wrap.
class DiagonalConveyor : public platform::Behaviour {
 public:
  explicit DiagonalConveyor(float dy) : dy_(dy) {}
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  platform::Vec3 leftCorner() const { return {-sw, -dy_ * sh, 0}; }
  platform::Vec3 rightCorner() const { return {sw, -dy_ * sh, 0}; }

  float dy_;
  platform::Ref<platform::GameObject> cube1;
  platform::Ref<platform::GameObject> cube2;
  platform::Ref<platform::GameObject> cube3;
  platform::Ref<platform::GameObject> cube4;
  float sh = 0;
  float sw = 0;
  platform::Vec3 rd{};
  platform::Vec3 ld{};
};

}  // namespace hazard

// Three cubes a third of the screen apart.
class enemy5_script : public platform::Cloneable<enemy5_script, hazard::RowConveyor> {
 public:
  enemy5_script() : Cloneable({.cubes = 3, .divisor = 3, .places = {-1, 0, 1}}) {}
};

// Two cubes half the screen apart.
class enemy6_script : public platform::Cloneable<enemy6_script, hazard::RowConveyor> {
 public:
  enemy6_script() : Cloneable({.cubes = 2, .divisor = 4, .places = {-1, 1, 0}}) {}
};

class enemy29_script : public platform::Cloneable<enemy29_script, hazard::DiagonalConveyor> {
 public:
  enemy29_script() : Cloneable(-1.0f) {}
};

class enemy30_script : public platform::Cloneable<enemy30_script, hazard::DiagonalConveyor> {
 public:
  enemy30_script() : Cloneable(1.0f) {}
};
