#include "platform/physics/collider2d.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

Collider2D* Collider2D::AddBox(GameObject* go, Vec2 size, bool trigger) {
  auto* c = go->AddComponent<Collider2D>();
  c->shape = Shape::Box;
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

Collider2D* Collider2D::AddCircle(GameObject* go, float radius, bool trigger) {
  auto* c = go->AddComponent<Collider2D>();
  c->shape = Shape::Circle;
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

Collider2D::Collider2D(const Collider2D& o)
    : Cloneable<Collider2D>(o), shape(o.shape), size(o.size), radius(o.radius), offset(o.offset),
      isTrigger(o.isTrigger), enabled_(o.enabled_) {}

Collider2D::~Collider2D() { destroyFixture(); }

void Collider2D::onAttached() {
  scene().physics().add(this);
  registered_ = true;
}

void Collider2D::onActivated() { sync(enabled_); }
void Collider2D::onDeactivated() { destroyFixture(); }

void Collider2D::onRemoved() {
  destroyFixture();
  if (registered_) scene().physics().remove(this);
  registered_ = false;
}

void Collider2D::bodyGone(b2Body* body) {
  if (attached_ && attached_->body() == body) {
    fixture_ = nullptr;  // Box2D frees it with the body and reports the contact ends
    attached_ = nullptr;
  }
}

namespace {

// Sizes a fixture's shape (a circle or a box, as the collider says) for the object's world
// scale: one rule for a new fixture and for reshaping one in place.
void fitShape(const Collider2D& c, Vec3 scale, b2Shape& shape) {
  float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  if (c.shape == Collider2D::Shape::Circle) {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_radius = std::max(c.radius * std::max(sx, sy), 0.001f);
    circle.m_p.Set(c.offset.x * sx, c.offset.y * sy);
  } else {
    static_cast<b2PolygonShape&>(shape).SetAsBox(std::max(c.size.x * sx * 0.5f, 0.001f),
                                                 std::max(c.size.y * sy * 0.5f, 0.001f),
                                                 b2Vec2(c.offset.x * sx, c.offset.y * sy), 0);
  }
}

}  // namespace

static float zAngleRadians(Quat q) { return std::atan2(2 * (q.w * q.z + q.x * q.y), 1 - 2 * (q.y * q.y + q.z * q.z)); }

void Collider2D::createFixture() {
  if (fixture_ || !gameObject()) return;
  Transform& t = transform();
  Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
  b2Body* body = nullptr;
  if (rb) {
    rb->ensureBody();
    if (!rb->body()) return;  // the body comes with the rigid body's own activation
    body = rb->body();
    attached_ = rb;
  } else {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    Vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = zAngleRadians(t.rotation());
    def.allowSleep = false;
    ownBody_ = scene().physics().world().CreateBody(&def);
    body = ownBody_;
  }
  Vec3 s = t.lossyScale();
  builtScale_ = s;
  b2FixtureDef fd;
  fd.isSensor = isTrigger;
  fd.density = 1;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape& fitted = shape == Shape::Circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(box);
  fitShape(*this, s, fitted);
  fd.shape = &fitted;
  fixture_ = body->CreateFixture(&fd);
  if (attached_) attached_->applyMass();
}

void Collider2D::destroyFixture() {
  if (ownBody_) {
    ownBody_->GetWorld()->DestroyBody(ownBody_);  // reports contact ends to the listener
    ownBody_ = nullptr;
    fixture_ = nullptr;
  } else if (fixture_ && attached_ && attached_->body()) {
    attached_->body()->DestroyFixture(fixture_);
    fixture_ = nullptr;
  }
  fixture_ = nullptr;
  attached_ = nullptr;
}

void Collider2D::sync(bool want) {
  if (want && !fixture_) createFixture();
  else if (!want && fixture_) destroyFixture();
}

void Collider2D::beforeStep() {
  sync(enabled_ && isLive());
  if (!fixture_) return;
  const Transform& t = transform();
  // A body of its own follows the object's place and turn too: all three from one walk up the parents.
  const Transform::Placement w = ownBody_ ? t.placement() : Transform::Placement{{}, {}, t.lossyScale()};
  Vec3 s = w.scale;
  b2Body* body = fixture_->GetBody();
  bool resized = !(s == builtScale_);
  if (resized) {
    // Reshape in place: a new fixture would end and begin every contact it has.
    fitShape(*this, s, *fixture_->GetShape());
    builtScale_ = s;
  }
  if (ownBody_) {
    Vec3 p = w.position;
    float a = zAngleRadians(w.rotation);
    b2Vec2 cur = ownBody_->GetPosition();
    if (resized || cur.x != p.x || cur.y != p.y || ownBody_->GetAngle() != a)
      ownBody_->SetTransform(b2Vec2(p.x, p.y), a);
  } else if (resized) {
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refresh the broad-phase box
  }
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  if (!fixture_ || !other || !other->fixture_) return false;
  for (b2ContactEdge* ce = fixture_->GetBody()->GetContactList(); ce; ce = ce->next) {
    b2Contact* c = ce->contact;
    if ((c->GetFixtureA() == fixture_ && c->GetFixtureB() == other->fixture_) ||
        (c->GetFixtureB() == fixture_ && c->GetFixtureA() == other->fixture_))
      return c->IsTouching();
  }
  return false;
}

}  // namespace platform
