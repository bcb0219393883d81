// Particles simulated on the CPU (headless too): bursts and a rate, gravity, fading, and
// collisions against BoxCollider3D objects that report events with world intersection points.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/render/box_collider3d.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace platform {

struct Particle {
  Vec3 position, velocity;
  Rgba color;
  float size = 0.2f;
  float startSize = 0.2f;
  float age = 0, lifetime = 1;
  float rotation = 0, angularVelocity = 0;
};

struct ParticleCollisionEvent {
  Vec3 intersection;
  Vec3 normal;
  Vec3 velocity;
  GameObject* collider = nullptr;
};

class ParticleSystem : public Cloneable<ParticleSystem> {
 public:
  enum class EmitShape { Sphere, Hemisphere, Cone, Circle, Box };
  struct Burst {
    float time = 0;
    int count = 10;
  };

  // Main module.
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  Rgba startColor = Rgba::white();
  Vec2 startLifetime{1, 1};   // min, max seconds
  Vec2 startSpeed{1, 3};
  Vec2 startSize{0.1f, 0.3f};
  float gravityModifier = 0;  // times 9.81 downward
  int maxParticles = 300;
  float drag = 0;
  // Emission.
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  // Shape, in the object's local frame.
  EmitShape emitShape = EmitShape::Sphere;
  float shapeRadius = 0.1f;
  Vec3 shapeBox{1, 1, 1};
  float coneAngle = 25;       // degrees around local +y
  // Over lifetime.
  float endSizeFactor = 1;
  float endAlpha = 1;
  // Collision.
  bool collision = false;
  std::vector<std::string> collidesWithTags;  // empty: every BoxCollider3D
  float bounce = 0.2f;
  bool killOnCollision = true;
  // Looks.
  MaterialPtr material;
  bool stretch = false;       // draw stretched along the velocity
  bool paper = false;         // draw as flat strips that tumble as they turn (confetti)
  // When set, each particle takes one of these colours or the start colour, all equally likely
  // (the start colour's alpha still rules).
  std::vector<Rgba> palette;
  // 0: seeded from the scene's generator on first activation (a seeded run repeats exactly).
  // Otherwise this seed: a purely decorative system then leaves the game's own draws alone.
  uint64_t fixedSeed = 0;

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);

  void Play();
  void Stop();   // stops emitting; live particles run out
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  size_t particleCount() const { return particles_.size(); }

  // Events of the last simulation step against `other`; returns how many were written.
  int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const;
  const std::vector<ParticleCollisionEvent>& collisionEvents() const { return events_; }

  // Render world side.
  void onAttached() override;
  void onActivated() override;
  void onDeactivated() override;
  void onRemoved() override;
  void simulate(float dt, const std::vector<BoxCollider3D::Bounds>& colliders) {
    emit(dt);
    move(dt, colliders);
  }
  // simulate() in its two halves, so that the boxes are placed only once there are particles
  // to meet them: the bursts and the rate's particles are made, then everything moves.
  void emit(float dt);
  void move(float dt, const std::vector<BoxCollider3D::Bounds>& colliders);
  void dispatchCollisions();

 private:
  void spawn(int n);
  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> events_;
  std::vector<const BoxCollider3D::Bounds*> reachable_;  // this step's colliders with a tag it meets
  Random rng_{7};
  float elapsed_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool registered_ = false;
  bool seeded_ = false;
};

}  // namespace platform
