// A dynamic 2D body. AddForce accumulates until the next physics step, is applied over it, then cleared.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

class b2Body;

namespace platform {

class Rigidbody2D : public Cloneable<Rigidbody2D> {
 public:
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;  // linear damping

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // A continuous force in newtons for the next physics step.
  void AddForce(Vec2 f) { force_ = force_ + f; }
  Vec2 pendingForce() const { return force_; }
  // Drops the force gathered for the next step: a body stopped after a push this frame stays put.
  void clearForce() { force_ = {}; }

  b2Body* body() const { return body_; }

  // Physics world side.
  void onAttached() override;
  void onActivated() override;
  void onDeactivated() override;
  void onRemoved() override;
  void beforeStep();
  void afterStep();
  void applyMass();
  void ensureBody() { if (isLive()) create(); }  // Box2D recomputes mass when fixtures change; ours wins

 private:
  void create();
  void destroyBody();
  b2Body* body_ = nullptr;
  Vec2 force_{};
  Vec2 velocity_{};       // kept while the body does not exist
  Vec3 lastWritten_{};    // transform position written after the last step
  bool registered_ = false;
};

}  // namespace platform
