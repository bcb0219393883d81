#include "content/world/ChunkFly.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void ChunkFly::OnEnable() {
  age_ = 0;
  if (auto* r = gameObject()->GetComponent<platform::SkinnedMeshRenderer>()) r->enabled = true;
  apply();
}

void ChunkFly::Update() {
  age_ += scene().time().deltaTime;
  apply();
}

void ChunkFly::apply() {
  auto* r = gameObject()->GetComponent<platform::SkinnedMeshRenderer>();
  if (!r) return;
  float k = std::clamp(age_ / flightTime, 0.0f, 1.0f);
  // Fast out, slowing as it goes; the fall grows with the square of time like a thrown thing.
  r->SetBlendShapeWeight(0, 100 * (1 - (1 - k) * (1 - k)));
  r->SetBlendShapeWeight(1, 100 * k * k);
  if (k >= 1) r->enabled = false;
}
