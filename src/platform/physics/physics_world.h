// The one Box2D world: bodies follow their objects, the ball's rigid body moves them,
// and trigger contacts are recorded during the step and delivered after it.
#pragma once
#include <memory>
#include <vector>

class b2World;

namespace platform {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D();
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // One step of `dt` seconds: bodies take their objects' transforms, Box2D steps, dynamic bodies
  // write back, then the recorded contact events are delivered (see below).
  // Not to be called from inside a contact callback.
  void step(float dt);

  // Contact delivery. Box2D reports begin and end during its step, and an end whenever a
  // touching fixture goes away (its object deactivated or destroyed, the collider disabled).
  // Both are recorded, never acted on inside Box2D, and delivered to the behaviours of each
  // object of the pair that is still active, in the order recorded:
  //  - after each step: everything recorded since the last delivery, including ends of
  //    colliders deactivated or disabled in between; events recorded by the handlers
  //    themselves wait for the next delivery;
  //  - when a collider is destroyed: its own pending ends, at once, while it still exists, so
  //    the partner always gets OnTriggerExit2D for a contact that began.
  // The collider that went away gets nothing itself: its object is no longer active.
  void deliverEndsOf(const std::vector<const Collider2D*>& going);
  // Forgets the pending events of these colliders (a scene reload, where every partner goes too).
  void dropEventsOf(const std::vector<const Collider2D*>& going);

  b2World& world() { return *world_; }
  float gravityY = -9.81f;

  // Used by Collider2D and Rigidbody2D.
  void add(Collider2D* c);
  void remove(Collider2D* c);
  void add(Rigidbody2D* rb);
  void remove(Rigidbody2D* rb);
  void recordContact(Collider2D* a, Collider2D* b, bool begin);

 private:
  struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    bool begin;
  };
  class Listener;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  void flushContacts();
  static bool refersTo(const ContactEvent& e, const std::vector<const Collider2D*>& going);

  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> dispatching_;
};

}  // namespace platform
