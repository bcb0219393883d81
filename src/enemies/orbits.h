// Orbits: spheres ringing the jelly target at a radius of 3.5. The pattern's own object sits on
// the target and turns, steadily or to and fro by the sine swing; the ring follows the target.
#pragma once
#include <array>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace hazard {

// The spheres' places in the ring, then either a steady turn in degrees per frame or a swing
// (phase step dt, factor k, both scaled by the speed multiplier).
struct RingMotion {
  int spheres;
  std::array<platform::Vec3, 4> places;
  float degreesPerFrame;
  float dt = 0;
  float k = 0;
  float speed_multiplier = 1;
};

// Placing the spheres on activation keeps the ring's angle, which belongs to the pattern's own
// object: the ring and its phase resume where the last target left them.
class Orbit : public platform::Behaviour {
 public:
  explicit Orbit(RingMotion motion) : motion_(motion) {}
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  RingMotion motion_;
  std::array<platform::Ref<platform::GameObject>, 4> sphere;  // sphere1 to sphere4
  float t = 0;
  float speed_multiplier = 1;
};

constexpr float kRing = 3.5f;
// Four spheres a quarter turn apart, from the right counter-clockwise.
constexpr std::array<platform::Vec3, 4> kFourSpheres{
    {{kRing, 0, 0}, {0, kRing, 0}, {-kRing, 0, 0}, {0, -kRing, 0}}};

}  // namespace hazard

class enemy7_script : public platform::Cloneable<enemy7_script, hazard::Orbit> {
 public:
  enemy7_script() : Cloneable({.spheres = 1, .places = {{{3.5f, 0, 0}}}, .degreesPerFrame = 1}) {}
};

class enemy8_script : public platform::Cloneable<enemy8_script, hazard::Orbit> {
 public:
  enemy8_script() : Cloneable({.spheres = 2, .places = {{{3.5f, 0, 0}, {-3.5f, 0, 0}}}, .degreesPerFrame = 1}) {}
};

// 120 degrees apart; 3.031 is 3.5·cos 30°.
class enemy9_script : public platform::Cloneable<enemy9_script, hazard::Orbit> {
 public:
  enemy9_script()
      : Cloneable({.spheres = 3, .places = {{{0, 3.5f, 0}, {3.031f, -1.75f, 0}, {-3.031f, -1.75f, 0}}}, .degreesPerFrame = 1}) {}
};

class enemy10_script : public platform::Cloneable<enemy10_script, hazard::Orbit> {
 public:
  enemy10_script() : Cloneable({.spheres = 4, .places = hazard::kFourSpheres, .degreesPerFrame = 1}) {}
};

class enemy20_script : public platform::Cloneable<enemy20_script, hazard::Orbit> {
 public:
  enemy20_script() : Cloneable({.spheres = 4, .places = hazard::kFourSpheres, .degreesPerFrame = 1}) {}
};

// Winds almost three turns and back.
class enemy12_script : public platform::Cloneable<enemy12_script, hazard::Orbit> {
 public:
  enemy12_script()
      : Cloneable({.spheres = 4, .places = hazard::kFourSpheres, .degreesPerFrame = 0, .dt = 0.01f, .k = 5}) {}
};

// The arms' half-turn swing slowed to three quarters.
class enemy13_script : public platform::Cloneable<enemy13_script, hazard::Orbit> {
 public:
  enemy13_script()
      : Cloneable({.spheres = 1,
                   .places = {{{3.5f, 0, 0}}},
                   .degreesPerFrame = 0,
                   .dt = 0.056f,
                   .k = 5,
                   .speed_multiplier = 0.75f}) {}
};

class enemy14_script : public platform::Cloneable<enemy14_script, hazard::Orbit> {
 public:
  enemy14_script()
      : Cloneable({.spheres = 2,
                   .places = {{{0, 3.5f, 0}, {0, -3.5f, 0}}},
                   .degreesPerFrame = 0,
                   .dt = 0.056f,
                   .k = 5,
                   .speed_multiplier = 0.75f}) {}
};
