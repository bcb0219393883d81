// A circle or box 2D collider. Without a rigid body of its own object, its body follows the
// object's transform each step (x, y, rotation about z; size from world scale).
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;

class Collider2D : public Cloneable<Collider2D> {
 public:
  enum class Shape { Circle, Box };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};     // box size in local units
  float radius = 0.5f; // circle radius in local units
  Vec2 offset{};
  bool isTrigger = true;

  static Collider2D* AddBox(GameObject* go, Vec2 size = {1, 1}, bool trigger = true);
  static Collider2D* AddCircle(GameObject* go, float radius = 0.5f, bool trigger = true);

  Collider2D() = default;
  Collider2D(const Collider2D& o);
  ~Collider2D() override;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  // Whether Box2D reports these two colliders as touching after the last step.
  bool IsTouching(const Collider2D* other) const;

  // Physics world side.
  void onAttached() override;
  void onActivated() override;
  void onDeactivated() override;
  void onRemoved() override;
  void beforeStep();
  // Whether beforeStep has anything to do: a collider that is off and has no fixture has not.
  bool stepsWithWorld() const { return fixture_ || (enabled_ && isLive()); }
  b2Fixture* fixture() const { return fixture_; }
  void bodyGone(b2Body* body);  // the rigid body carrying our fixture is being destroyed

 private:
  void sync(bool wantFixture);
  void createFixture();
  void destroyFixture();
  bool enabled_ = true;
  bool registered_ = false;
  b2Body* ownBody_ = nullptr;     // kinematic body that follows the transform
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* attached_ = nullptr;
  Vec3 builtScale_{};
};

}  // namespace platform
