#include "platform/render/render_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/box_collider3d.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

void RenderWorld::remove(ParticleSystem* p) { systems_.erase(std::remove(systems_.begin(), systems_.end(), p), systems_.end()); }
void RenderWorld::remove(BoxCollider3D* c) { colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end()); }

void RenderWorld::simulate(float dt) {
  // Nothing moves while the particles step, so each box is placed once for all of them, and
  // only when a system that collides has particles to move.
  activeColliders_.clear();
  bool placed = false;
  snapshot_.assign(systems_.begin(), systems_.end());
  for (ParticleSystem* p : snapshot_) {
    if (!p->gameObject()->activeInHierarchy()) continue;
    p->emit(dt);
    if (p->collision && !placed && p->particleCount() > 0) {
      for (BoxCollider3D* c : colliders_)
        if (c->enabled && c->gameObject()->activeInHierarchy()) activeColliders_.push_back(c->bounds());
      placed = true;
    }
    p->move(dt, activeColliders_);
  }
  // Callbacks may spawn objects (new systems register) or deactivate some; the snapshot keeps
  // this pass to the systems that were simulated.
  for (ParticleSystem* p : snapshot_)
    if (p->gameObject()->activeInHierarchy()) p->dispatchCollisions();
}

BoxCollider3D::~BoxCollider3D() = default;

void BoxCollider3D::onAttached() {
  scene().render().add(this);
  registered_ = true;
}

void BoxCollider3D::onRemoved() {
  if (registered_) scene().render().remove(this);
  registered_ = false;
}

// The box's world centre and half size.
static std::pair<Vec3, Vec3> placed(const BoxCollider3D& b) {
  const Transform::Placement w = b.transform().placement();
  const Vec3 s = w.scale;
  Vec3 half{std::fabs(b.size.x * s.x) * 0.5f, std::fabs(b.size.y * s.y) * 0.5f, std::fabs(b.size.z * s.z) * 0.5f};
  return {w.position + w.rotation * Vec3::scale(w.scale, b.center), half};  // transformPoint(center)
}

Vec3 BoxCollider3D::worldMin() const {
  auto [c, half] = placed(*this);
  return c - half;
}

Vec3 BoxCollider3D::worldMax() const {
  auto [c, half] = placed(*this);
  return c + half;
}

BoxCollider3D::Bounds BoxCollider3D::bounds() {
  auto [c, half] = placed(*this);
  return {this, c - half, c + half};
}

}  // namespace platform
