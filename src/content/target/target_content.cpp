#include "content/target/target_content.h"

#include <algorithm>
#include <cmath>

#include "content/world/jelly_look.h"
#include "content/world/world_meshes.h"
#include "platform/physics/collider2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "target/JellyMelt.h"
#include "target/Obstacle.h"
#include "target/horizontal_movement.h"
#include "target/vertical_movement.h"

using platform::Rgba;
using platform::Vec3;

namespace {

using platform::kPi;
constexpr float kEdgeRadius = 0.14f;
// The level flow resets the target to unit scale after every level, so unit scale is its size.
constexpr float kTargetScale = 1.0f;

// Theme 0's jelly, so the target looks right before the first theme is applied.
constexpr Rgba kJellyColor{1, 0.467033f, 0};
constexpr Rgba kJellyEmission{0.8301887f, 0.170847f, 0};

Vec3 clampToInner(Vec3 p) {
  const float h = 0.5f - kEdgeRadius;
  return {std::clamp(p.x, -h, h), std::clamp(p.y, -h, h), std::clamp(p.z, -h, h)};
}

}  // namespace

std::shared_ptr<platform::Mesh> buildJellyMesh() {
  auto m = platform::Mesh::cube(8);
  m->name = "jelly cube";
  flipWinding(*m);

  // Round every edge: a point on the cube goes to the rounded box's surface along the way out
  // from the inner box. Duplicated seam vertices land on the same spot, so the skin stays closed.
  for (size_t v = 0; v < m->positions.size(); ++v) {
    Vec3 p = m->positions[v];
    Vec3 core = clampToInner(p);
    Vec3 out = (p - core).normalized();
    m->positions[v] = core + out * kEdgeRadius;
    m->normals[v] = out;
  }

  // Every shape is a function of position alone, for the same reason.
  platform::BlendShape sag{"melt", {}}, squash{"squash", {}}, dent{"dent", {}}, wobble{"wobble", {}};
  for (const Vec3& p : m->positions) {
    float up = p.y + 0.5f;    // 0 at the bottom, 1 at the top
    float down = 0.5f - p.y;  // 1 at the bottom, 0 at the top
    Vec3 flat{p.x, 0, p.z};
    float belly = std::sin(up * kPi);  // widest half way up

    // Melt: the top sinks, the foot spreads, the sides slump outwards.
    sag.deltas.push_back(Vec3{0, -0.3f * up, 0} + flat * (0.35f * down + 0.15f * belly));
    // Squash: shorter and wider, volume roughly kept.
    squash.deltas.push_back(Vec3{0, -0.25f * up, 0} + flat * 0.22f);
    // Dent: a soft pit in the top where the ball pushes in.
    float r2 = p.x * p.x + p.z * p.z;
    float pit = std::exp(-r2 / 0.06f) * std::clamp((p.y - 0.1f) / 0.4f, 0.0f, 1.0f);
    dent.deltas.push_back({0, -1.2f * pit, 0});
    // Wobble: a ripple running up the sides.
    float ripple = std::sin(up * 2 * kPi);
    wobble.deltas.push_back(flat * (0.32f * ripple));
  }
  m->blendShapes.resize(11);
  m->blendShapes[0] = std::move(sag);
  m->blendShapes[8] = std::move(squash);
  m->blendShapes[9] = std::move(dent);
  m->blendShapes[10] = std::move(wobble);
  return m;
}

TargetObjects buildTarget(platform::Scene& scene) {
  TargetObjects t{};
  platform::GameObject* go = scene.CreateObject("Obstacle");
  go->tag = "obstacle";
  go->transform.localPosition = {0, -3, 0};
  go->transform.localScale = {kTargetScale, kTargetScale, kTargetScale};

  auto material = std::make_shared<platform::Material>("jelly", platform::ShaderKind::Lit);
  material->look = jellyLook();
  material->transparent = true;
  material->glossiness = 0.92f;
  material->SetColor("_Color", kJellyColor);
  material->SetColor("_EmissionColor", kJellyEmission);
  auto* skin = go->AddComponent<platform::SkinnedMeshRenderer>(buildJellyMesh(), material);
  skin->rangeFactor = 0.5f;
  skin->material();  // make the renderer's own instance now, so the one handed out is the one drawn
  t.jellyMaterial = skin->sharedMaterial;

  platform::Collider2D::AddBox(go, {1, 1}, true);
  go->AddComponent<Obstacle>();
  go->AddComponent<JellyMelt>();
  go->AddComponent<horizontal_movement>();
  go->AddComponent<vertical_movement>();

  platform::GameObject* centre = scene.CreateObject("JellyCenter", go);
  t.JellyCenter = &centre->transform;

  platform::GameObject* effect = scene.CreateObject("JellyEffect", go);
  auto* ps = effect->AddComponent<platform::ParticleSystem>();
  ps->looping = true;
  ps->duration = 1;
  ps->rateOverTime = 28;
  ps->maxParticles = 80;
  ps->emitShape = platform::ParticleSystem::EmitShape::Sphere;
  ps->shapeRadius = 0.45f;
  ps->startSpeed = {0.4f, 1.4f};
  ps->startSize = {0.07f, 0.18f};
  ps->startLifetime = {0.35f, 0.75f};
  ps->gravityModifier = 0.25f;
  ps->endSizeFactor = 0.2f;
  ps->endAlpha = 0.3f;
  ps->startColor = kJellyEmission;
  auto dots = std::make_shared<platform::Material>("jelly droplets", platform::ShaderKind::Particle);
  dots->transparent = true;
  ps->material = dots;
  effect->SetActive(false);

  t.obstacle = go;
  t.JellyEffect = effect;
  return t;
}
