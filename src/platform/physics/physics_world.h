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
  // write back, then begin/end contacts are delivered to the behaviours of both objects.
  // Not to be called from inside a contact callback.
  void step(float dt);
  // Delivers contact ends recorded outside a step (an object deactivated or destroyed).
  void flushContacts();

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
  std::vector<ContactEvent> events_;
  std::vector<ContactEvent> dispatching_;
};

}  // namespace platform
