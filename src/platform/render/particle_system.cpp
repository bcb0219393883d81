/*
 * Emits, moves and collides particles on the CPU. RenderWorld calls emit() and then move() on each
 * active system, and calls dispatchCollisions() after all of them have moved. Bursts, the rate and
 * Emit() all go through spawn(), which caps the live count. move() records hits in events_, which
 * dispatchCollisions() and GetCollisionEvents() read until the next move() or a deactivation
 * clears them. The render world keeps a plain pointer to the system, so onRemoved() has to undo
 * what onAttached() registered.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/box_collider3d.h"
#include "platform/render/render_world.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

// Copies the settings and leaves the live particles, playback state, seeding and registration at
// their defaults, so a clone starts its own run. A new setting has to be added to this list by
// hand.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable<ParticleSystem>(o), duration(o.duration), looping(o.looping), playOnAwake(o.playOnAwake),
      startColor(o.startColor), startLifetime(o.startLifetime), startSpeed(o.startSpeed), startSize(o.startSize),
      gravityModifier(o.gravityModifier), maxParticles(o.maxParticles), drag(o.drag), rateOverTime(o.rateOverTime),
      bursts(o.bursts), emitShape(o.emitShape), shapeRadius(o.shapeRadius), shapeBox(o.shapeBox),
      coneAngle(o.coneAngle), endSizeFactor(o.endSizeFactor), endAlpha(o.endAlpha), collision(o.collision),
      collidesWithTags(o.collidesWithTags), bounce(o.bounce), killOnCollision(o.killOnCollision),
      material(o.material), stretch(o.stretch), paper(o.paper), palette(o.palette), fixedSeed(o.fixedSeed) {}

void ParticleSystem::onAttached() {
  scene().render().add(this);
  registered_ = true;
}

void ParticleSystem::onActivated() {
  // Seeding happens once, so a later reactivation continues the random sequence instead of
  // repeating it.
  if (!seeded_) {
    // Seeded from the scene's generator so that a seeded run repeats exactly.
    rng_.reseed(fixedSeed != 0 ? fixedSeed : static_cast<uint64_t>(scene().random().value() * 4294967296.0) + 17);
    seeded_ = true;
  }
  if (playOnAwake) Play();
}

void ParticleSystem::onDeactivated() {
  playing_ = false;
  particles_.clear();
  events_.clear();
}

void ParticleSystem::onRemoved() {
  if (registered_) scene().render().remove(this);
  registered_ = false;
}

// Rewinds the timeline and its bursts but leaves live particles alone.
void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }
// Works while stopped too, since spawn() doesn't look at playing_.
void ParticleSystem::Emit(int count) { spawn(count); }

void ParticleSystem::spawn(int n) {
  if (!gameObject()) return;
  const Transform& t = transform();
  Vec3 origin = t.position();
  Quat rot = t.rotation();
  Vec3 scale = t.lossyScale();
  // Particles beyond maxParticles are dropped, not queued for later.
  for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) {
    Vec3 dir, offset;
    switch (emitShape) {
      case EmitShape::Sphere:
        dir = rng_.insideUnitSphere().normalized();
        // A draw that normalises to zero has no direction, so straight up stands in.
        if (dir.length() == 0) dir = {0, 1, 0};
        offset = dir * (shapeRadius * rng_.value());
        break;
      case EmitShape::Hemisphere:
        dir = rng_.insideUnitSphere().normalized();
        if (dir.y < 0) dir.y = -dir.y;
        offset = dir * (shapeRadius * rng_.value());
        break;
      case EmitShape::Cone: {
        // The square root spreads directions about evenly over the cone's cross-section; a plain
        // factor would crowd them round the axis. With coneAngle 25, a draw of 0.25 gives 12.5
        // degrees.
        float a = coneAngle * kDeg2Rad * std::sqrt(rng_.value());
        float th = rng_.value() * 6.2831853f;
        dir = {std::sin(a) * std::cos(th), std::cos(a), std::sin(a) * std::sin(th)};
        // The start point is drawn separately from the direction, so a particle may head inwards
        // across the disc.
        Vec2 c = rng_.insideUnitCircle();
        offset = Vec3{c.x, 0, c.y} * shapeRadius;
        break;
      }
      case EmitShape::Circle: {
        float th = rng_.value() * 6.2831853f;
        dir = {std::cos(th), std::sin(th), 0};
        offset = dir * (shapeRadius * rng_.value());
        break;
      }
      case EmitShape::Box:
        offset = {(rng_.value() - 0.5f) * shapeBox.x, (rng_.value() - 0.5f) * shapeBox.y, (rng_.value() - 0.5f) * shapeBox.z};
        dir = {0, 1, 0};
        break;
    }
    Particle p;
    // The object's scale stretches the emitting shape but not the speed, while its rotation turns
    // both.
    p.position = origin + rot * Vec3::scale(scale, offset);
    p.velocity = rot * dir * rng_.range(startSpeed.x, startSpeed.y);
    p.color = startColor;
    if (!palette.empty()) {
      // The extra slot stands for the start colour. With three colours, a draw of 0.6 gives 2.4
      // and picks entry 2, while 0.8 gives 3.2 and keeps startColor. The min() holds a draw of
      // exactly 1 to that last slot.
      const size_t pick = std::min(palette.size(), size_t(rng_.value() * float(palette.size() + 1)));
      if (pick < palette.size()) p.color = {palette[pick].r, palette[pick].g, palette[pick].b, startColor.a};
    }
    p.startSize = p.size = rng_.range(startSize.x, startSize.y);
    // The floor keeps age / lifetime in move() from dividing by zero.
    p.lifetime = std::max(0.01f, rng_.range(startLifetime.x, startLifetime.y));
    p.rotation = rng_.value() * 360;
    p.angularVelocity = rng_.range(-180.0f, 180.0f);
    particles_.push_back(p);
  }
}

// Segment p0 -> p1 against an axis-aligned box; t in [0, 1] of the first entry, or false.
static bool segmentBox(Vec3 p0, Vec3 p1, Vec3 mn, Vec3 mx, float& tHit, Vec3& normal) {
  // Clips the segment against the box one axis at a time: t0 is the latest entry so far and t1 the
  // earliest exit, and the box is missed once t0 passes t1. From x = -2 to 2 against a box from -1
  // to 1, x gives entry 0.25 and exit 0.75.
  float t0 = 0, t1 = 1;
  Vec3 d = p1 - p0;
  const float* pd = &d.x;
  const float* po = &p0.x;
  const float* bmin = &mn.x;
  const float* bmax = &mx.x;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // Motion parallel to these faces can't be divided by; it misses if it starts outside them and
    // otherwise sets no limit.
    if (std::fabs(pd[i]) < 1e-9f) {
      if (po[i] < bmin[i] || po[i] > bmax[i]) return false;
      continue;
    }
    float inv = 1.0f / pd[i];
    float ta = (bmin[i] - po[i]) * inv, tb = (bmax[i] - po[i]) * inv;
    // Moving up an axis enters through the min face, whose normal is negative; swapped times mean
    // the opposite direction.
    float s = -1;
    if (ta > tb) { std::swap(ta, tb); s = 1; }
    // The strict comparison means a start exactly on a face, where ta is 0, sets no axis and so
    // isn't a hit.
    if (ta > t0) { t0 = ta; axis = i; sign = s; }
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  if (axis < 0) return false;  // started inside: not a hit
  tHit = t0;
  normal = {};
  (&normal.x)[axis] = sign;
  return true;
}

void ParticleSystem::emit(float dt) {
  if (playing_) {
    elapsed_ += dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= elapsed_) spawn(bursts[nextBurst_++].count);
    // Fractions of a particle carry over between steps. At rate 30 and dt 0.05, the first step
    // adds 1.5 and spawns one, and the next reaches 2 and spawns two.
    emitCarry_ += rateOverTime * dt;
    int n = int(emitCarry_);
    if (n > 0) { spawn(n); emitCarry_ -= n; }
    if (elapsed_ >= duration) {
      // Keeping the overshoot stops loops from drifting: with duration 1, an elapsed 1.02 becomes
      // 0.02. Bursts due within it fire on the next step.
      if (looping) { elapsed_ = std::fmod(elapsed_, std::max(duration, 0.001f)); nextBurst_ = 0; }
      else playing_ = false;
    }
  }
}

void ParticleSystem::move(float dt, const std::vector<BoxCollider3D::Bounds>& colliders) {
  events_.clear();
  // These pointers lead into the caller's vector, so they are rebuilt on each call and must not be
  // used after it changes.
  reachable_.clear();
  if (particles_.empty()) return;
  if (collision)
    for (const BoxCollider3D::Bounds& c : colliders)
      if (collidesWithTags.empty() || std::find(collidesWithTags.begin(), collidesWithTags.end(),
                                                c.collider->gameObject()->tag) != collidesWithTags.end())
        reachable_.push_back(&c);
  // The settings, read once: the particles' floats could otherwise be them, as far as the
  // compiler knows, and each would be read again for every particle.
  const float g = -9.81f * gravityModifier * dt;
  const bool drags = drag > 0, collides = collision, killedByHit = killOnCollision;
  // Clamped so that strong drag stops a particle rather than reversing it: drag 5 with dt 0.25
  // would give -0.25.
  const float damping = std::max(0.0f, 1 - drag * dt), rebound = bounce;
  const float sizeSlope = endSizeFactor - 1, alpha0 = startColor.a, alphaSlope = endAlpha - 1;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    // The last particle fills the gap, so i stays put to process it next. Removal is cheap but
    // doesn't keep the order.
    if (p.age >= p.lifetime) { particles_[i] = particles_.back(); particles_.pop_back(); continue; }
    p.velocity.y += g;
    if (drags) p.velocity = p.velocity * damping;
    Vec3 next = p.position + p.velocity * dt;
    bool killed = false;
    if (collides) {
      // Hits lie in 0 to 1, so 2 means none yet; on a tie the earlier collider wins.
      float best = 2;
      Vec3 bestN;
      BoxCollider3D* hit = nullptr;
      for (const BoxCollider3D::Bounds* c : reachable_) {
        float t;
        Vec3 n;
        if (segmentBox(p.position, next, c->min, c->max, t, n) && t < best) { best = t; bestN = n; hit = c->collider; }
      }
      if (hit) {
        Vec3 at = p.position + (next - p.position) * best;
        // Records the velocity from before the bounce.
        events_.push_back({at, bestN, p.velocity, hit->gameObject()});
        if (killedByHit) killed = true;
        else {
          float vn = Vec3::dot(p.velocity, bestN);
          // Mirrors the velocity, then scales all of it, so sliding speed is lost too. With bounce
          // 0.2, (3, -4, 0) on a floor becomes (0.6, 0.8, 0).
          p.velocity = (p.velocity - bestN * (2 * vn)) * rebound;
          // The rest of this step's motion is dropped. The small push leaves the particle off the
          // face, where the next segment can register a hit again.
          next = at + bestN * 0.01f;
        }
      }
    }
    if (killed) { particles_[i] = particles_.back(); particles_.pop_back(); continue; }
    p.position = next;
    p.rotation += p.angularVelocity * dt;
    float k = p.age / p.lifetime;
    p.size = p.startSize * (1 + sizeSlope * k);
    p.color.a = alpha0 * (1 + alphaSlope * k);
    ++i;
  }
}

void ParticleSystem::dispatchCollisions() {
  if (events_.empty()) return;
  // One callback per hit object per step, as each object's events are fetched together.
  std::vector<GameObject*> hitObjects;
  // Gathered before callbacks run, because one that deactivates this object empties events_.
  for (auto& e : events_)
    if (std::find(hitObjects.begin(), hitObjects.end(), e.collider) == hitObjects.end()) hitObjects.push_back(e.collider);
  GameObject* go = gameObject();
  for (GameObject* other : hitObjects) {
    for (Behaviour* b : go->GetComponents<Behaviour>()) {
      // Checked before each call, since the previous callback may have deactivated the object.
      if (!go->activeInHierarchy()) return;
      if (b->isActiveAndEnabled()) b->OnParticleCollision(other);
    }
  }
}

int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  for (auto& e : events_)
    if (e.collider == other) out.push_back(e);
  return int(out.size());
}

}  // namespace platform
