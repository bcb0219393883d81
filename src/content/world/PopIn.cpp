/*
 * Enabling gathers the mesh and sprite renderers of the whole subtree and draws them at the
 * starting size. Updates then follow the curve until the time is up, after which they return
 * early. Objects added below later are not picked up until the next enable.
 */
#include "content/world/PopIn.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace {

void collect(platform::GameObject* go, std::vector<platform::MeshRenderer*>& meshes,
             std::vector<platform::SpriteRenderer*>& sprites) {
  if (auto* m = go->GetComponent<platform::MeshRenderer>()) meshes.push_back(m);
  if (auto* s = go->GetComponent<platform::SpriteRenderer>()) sprites.push_back(s);
  for (platform::GameObject* c : go->children()) collect(c, meshes, sprites);
}

}  // namespace

float PopIn::sizeAt(float t, float seconds, float from) {
  if (seconds <= 0 || t >= seconds) return 1;
  const float u = std::clamp(t / seconds, 0.0f, 1.0f) - 1;
  constexpr float kBack = 1.9f;  // how far past full size it springs
  // u runs from -1 to 0, so ease starts at 0 and ends at 1. Halfway, u is -0.5 and ease 1.1125,
  // which from 0.35 draws at about 1.07.
  const float ease = 1 + u * u * ((kBack + 1) * u + kBack);
  return from + (1 - from) * ease;
}

void PopIn::OnEnable() {
  meshes_.clear();
  sprites_.clear();
  collect(gameObject(), meshes_, sprites_);
  age_ = 0;
  running_ = true;
  apply(from);
}

void PopIn::Update() {
  if (!running_) return;
  age_ += scene().time().deltaTime;
  const float s = sizeAt(age_, seconds, from);
  apply(s);
  // The size just applied was exactly 1, so stopping here leaves no residue.
  if (age_ >= seconds) running_ = false;
}

void PopIn::apply(float s) {
  for (platform::MeshRenderer* m : meshes_) m->displayScale = s;
  for (platform::SpriteRenderer* r : sprites_) r->displayScale = s;
}
