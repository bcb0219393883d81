#include "platform/physics/physics_world.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace platform {

class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& w) : w_(w) {}
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }

 private:
  void record(b2Contact* c, bool begin) {
    auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
    if (a && b) w_.recordContact(a, b, begin);
  }
  PhysicsWorld2D& w_;
};

PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  world_->SetAllowSleeping(false);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  world_->SetContactListener(nullptr);
}

void PhysicsWorld2D::add(Collider2D* c) { colliders_.push_back(c); }
void PhysicsWorld2D::add(Rigidbody2D* rb) { bodies_.push_back(rb); }

void PhysicsWorld2D::remove(Collider2D* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  auto refers = [c](const ContactEvent& e) { return e.a == c || e.b == c; };
  events_.erase(std::remove_if(events_.begin(), events_.end(), refers), events_.end());
  for (auto& e : dispatching_)
    if (refers(e)) e.a = e.b = nullptr;
}

void PhysicsWorld2D::remove(Rigidbody2D* rb) {
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
}

void PhysicsWorld2D::recordContact(Collider2D* a, Collider2D* b, bool begin) { events_.push_back({a, b, begin}); }

static void deliver(Collider2D* self, Collider2D* other, bool begin) {
  GameObject* go = self->gameObject();
  if (!go || !go->activeInHierarchy()) return;
  // Components are only ever added: the ones present now are the first `n`, whatever a handler
  // attaches, and walking them in place spares a list per contact.
  const auto& components = go->components();
  for (size_t i = 0, n = components.size(); i < n; ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b || !b->isActiveAndEnabled()) continue;
    if (begin) b->OnTriggerEnter2D(other);
    else b->OnTriggerExit2D(other);
    if (!go->activeInHierarchy()) return;
  }
}

void PhysicsWorld2D::step(float dt) {
  world_->SetGravity(b2Vec2(0, gravityY));
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->beforeStep();
  // Most colliders at a time sit on switched-off pieces: those are passed over without a call.
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i]->stepsWithWorld()) colliders_[i]->beforeStep();
  world_->Step(dt, 8, 3);
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->afterStep();
  flushContacts();
}

bool PhysicsWorld2D::refersTo(const ContactEvent& e, const std::vector<const Collider2D*>& going) {
  return std::find(going.begin(), going.end(), e.a) != going.end() ||
         std::find(going.begin(), going.end(), e.b) != going.end();
}

void PhysicsWorld2D::deliverEndsOf(const std::vector<const Collider2D*>& going) {
  std::vector<ContactEvent> now;
  for (auto it = events_.begin(); it != events_.end();) {
    if (refersTo(*it, going)) {
      if (!it->begin) now.push_back(*it);  // a begin without its end is moot once the collider goes
      it = events_.erase(it);
    } else {
      ++it;
    }
  }
  // The going side is inactive, so deliver() only reaches the partner.
  for (const ContactEvent& e : now) {
    deliver(e.a, e.b, false);
    deliver(e.b, e.a, false);
  }
}

void PhysicsWorld2D::dropEventsOf(const std::vector<const Collider2D*>& going) {
  events_.erase(std::remove_if(events_.begin(), events_.end(), [&](const ContactEvent& e) { return refersTo(e, going); }),
                events_.end());
}

void PhysicsWorld2D::flushContacts() {
  // Handlers may change the world (deactivate objects), which records new events; those
  // wait for the next delivery rather than being delivered in the middle of this one.
  if (events_.empty()) return;
  dispatching_.swap(events_);
  events_.clear();
  for (size_t i = 0; i < dispatching_.size(); ++i) {
    if (dispatching_[i].a && dispatching_[i].b) deliver(dispatching_[i].a, dispatching_[i].b, dispatching_[i].begin);
    // A handler may have removed a collider of this pair.
    if (dispatching_[i].a && dispatching_[i].b) deliver(dispatching_[i].b, dispatching_[i].a, dispatching_[i].begin);
  }
  dispatching_.clear();
}

}  // namespace platform
