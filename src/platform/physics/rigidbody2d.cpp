/*
 * Keeps a Box2D body in being only while the component is active, and moves state between that
 * body and the object's transform. Activation creates the body from the transform and velocity_;
 * deactivation saves the velocity there before destroying it. Around a world step, beforeStep
 * passes outside moves, settings and gathered force to Box2D, and afterStep writes the new
 * position back. lastWritten_ links the two: a transform that no longer equals it was moved by
 * other code.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

// The body, gathered force and registration are not copied, so the copy gets its own on attaching
// and activation.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Cloneable<Rigidbody2D>(o), mass(o.mass), gravityScale(o.gravityScale), drag(o.drag), velocity_(o.velocity_) {}

Rigidbody2D::~Rigidbody2D() { destroyBody(); }

void Rigidbody2D::onAttached() {
  scene().physics().add(this);
  registered_ = true;
}

void Rigidbody2D::onActivated() { create(); }
void Rigidbody2D::onDeactivated() {
  if (body_) velocity_ = {body_->GetLinearVelocity().x, body_->GetLinearVelocity().y};
  destroyBody();
}

void Rigidbody2D::onRemoved() {
  destroyBody();
  if (registered_) scene().physics().remove(this);
  registered_ = false;
}

void Rigidbody2D::create() {
  if (body_ || !gameObject()) return;
  b2BodyDef def;
  def.type = b2_dynamicBody;
  Vec3 p = transform().position();
  def.position.Set(p.x, p.y);
  def.fixedRotation = true;
  def.allowSleep = false;  // a waiting ball must still meet a hazard that sweeps into it
  def.awake = true;
  def.gravityScale = gravityScale;
  def.linearDamping = drag;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  body_ = scene().physics().world().CreateBody(&def);
  lastWritten_ = p;
  applyMass();
}

void Rigidbody2D::applyMass() {
  if (!body_) return;
  b2MassData md;
  md.mass = mass > 0 ? mass : 1;
  md.center.SetZero();
  md.I = 0;
  body_->SetMassData(&md);
}

void Rigidbody2D::destroyBody() {
  if (!body_) return;
  b2World* w = body_->GetWorld();
  // Colliders on this object hold fixtures of the body; they are dropped with it.
  for (auto* c : gameObject()->GetComponents<Collider2D>()) c->bodyGone(body_);
  // Destroying a body frees its fixtures too, so the colliders must have let go of theirs by now.
  w->DestroyBody(body_);
  body_ = nullptr;
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void Rigidbody2D::beforeStep() {
  if (!body_) { force_ = {}; return; }
  Vec3 p = transform().position();
  if (!(p == lastWritten_)) {  // moved by code since the last step: teleport
    body_->SetTransform(b2Vec2(p.x, p.y), 0);
    lastWritten_ = p;
  }
  body_->SetGravityScale(gravityScale);
  body_->SetLinearDamping(drag);
  // A mass of zero or less is excluded because applyMass turns it into 1, which would differ again
  // at every step.
  if (body_->GetMass() != mass && mass > 0) applyMass();
  if (force_.x != 0 || force_.y != 0) body_->ApplyForceToCenter(b2Vec2(force_.x, force_.y), true);
  force_ = {};
}

void Rigidbody2D::afterStep() {
  if (!body_) return;
  b2Vec2 p = body_->GetPosition();
  Vec3 cur = transform().position();
  Vec3 np{p.x, p.y, cur.z};
  transform().setPosition(np);
  // Read back instead of reusing np, so rounding inside setPosition cannot pass for a teleport in
  // the exact comparison of beforeStep.
  lastWritten_ = transform().position();
}

}  // namespace platform
