#include "platform/render/render_world.h"

#include <algorithm>

#include "platform/render/box_collider3d.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

void RenderWorld::remove(ParticleSystem* p) { systems_.erase(std::remove(systems_.begin(), systems_.end(), p), systems_.end()); }
void RenderWorld::remove(BoxCollider3D* c) { colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end()); }

void RenderWorld::simulate(float dt) {
  activeColliders_.clear();
  for (BoxCollider3D* c : colliders_)
    if (c->enabled && c->gameObject()->activeInHierarchy()) activeColliders_.push_back(c);
  snapshot_.assign(systems_.begin(), systems_.end());
  for (ParticleSystem* p : snapshot_)
    if (p->gameObject()->activeInHierarchy()) p->simulate(dt, activeColliders_);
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

Vec3 BoxCollider3D::worldMin() const {
  Vec3 s = transform().lossyScale();
  Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  return transform().transformPoint(center) - half;
}

Vec3 BoxCollider3D::worldMax() const {
  Vec3 s = transform().lossyScale();
  Vec3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
  return transform().transformPoint(center) + half;
}

}  // namespace platform
