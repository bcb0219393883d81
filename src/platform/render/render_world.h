// What the renderer draws that is not a plain component lookup: the environment lighting, and
// the registries of particle systems and particle colliders that are simulated every frame.
#pragma once
#include <vector>

#include "platform/render/box_collider3d.h"
#include "platform/render/environment.h"

namespace platform {

class ParticleSystem;
class BoxCollider3D;

class RenderWorld {
 public:
  Environment& environment() { return environment_; }
  // Advances every active particle system, then delivers their collision callbacks.
  void simulate(float dt);

  void add(ParticleSystem* p) { systems_.push_back(p); }
  void remove(ParticleSystem* p);
  void add(BoxCollider3D* c) { colliders_.push_back(c); }
  void remove(BoxCollider3D* c);
  const std::vector<ParticleSystem*>& particleSystems() const { return systems_; }

 private:
  Environment environment_;
  std::vector<ParticleSystem*> systems_;
  std::vector<BoxCollider3D*> colliders_;
  std::vector<BoxCollider3D::Bounds> activeColliders_;
  std::vector<ParticleSystem*> snapshot_;
};

}  // namespace platform
