/*
 * Enabling takes the object's current scale as the base, and each update rewrites the scale as
 * that base times a curve of age.
 */
#include "content/world/BurstPuff.h"

#include <algorithm>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void BurstPuff::OnEnable() {
  age_ = 0;
  base_ = transform().localScale;
  transform().localScale = base_ * startScale;
  if (auto* r = gameObject()->GetComponent<platform::MeshRenderer>()) r->enabled = true;
}

void BurstPuff::Update() {
  age_ += scene().time().deltaTime;
  float s;
  if (age_ < growTime) {
    float k = age_ / growTime;
    // Eases out: halfway through growTime k is 0.5 and the factor 0.75, so scales 1 and 2 give
    // 1.75.
    s = startScale + (peakScale - startScale) * (1 - (1 - k) * (1 - k));
  } else {
    float k = std::clamp((age_ - growTime) / std::max(endTime - growTime, 1e-3f), 0.0f, 1.0f);
    s = peakScale * (1 - k * k);
  }
  transform().localScale = base_ * s;
  if (age_ >= endTime)
    if (auto* r = gameObject()->GetComponent<platform::MeshRenderer>()) r->enabled = false;
}
