/*
 * Start caches the ball and the renderers of the object and its direct children; Update turns
 * vertical distance from the jelly's centre into a depth and writes each renderer's offset and
 * size, restoring both when outside.
 */
#include "content/world/SinkIn.h"

#include <algorithm>
#include <cmath>

#include "ball/Ball_player.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

float SinkIn::sizeAt(float depth, float shrink) {
  const float d = std::clamp(depth, 0.0f, 1.0f);
  // With shrink 0.16, depth 0.5 gives 1 - 0.16 * 0.75 = 0.88.
  return 1 - shrink * d * (2 - d);  // eases out: most of the shrink as it goes under
}

void SinkIn::Start() {
  ball_ = gameObject()->GetComponent<Ball_player>();
  meshes_.clear();
  if (auto* own = gameObject()->GetComponent<platform::MeshRenderer>()) meshes_.push_back(own);
  for (platform::GameObject* c : gameObject()->children())
    if (auto* m = c->GetComponent<platform::MeshRenderer>()) meshes_.push_back(m);
}

void SinkIn::Update() {
  float depth = -1;  // not in the jelly
  Ball_player* bp = ball_.get();
  if (bp && bp->inzone && bp->JellyCenter && bp->obstacle && bp->obstacle->activeInHierarchy()) {
    // Half the summed heights: with both 1 high, reach is 1, and 0.25 apart gives depth 0.75.
    const float reach = 0.5f * (transform().lossyScale().y + bp->obstacle->transform.lossyScale().y);
    const float apart = std::fabs(transform().position().y - bp->JellyCenter->position().y);
    depth = reach > 0 ? 1 - apart / reach : 1;
  }
  // Being farther apart than reach also makes depth negative, so it counts as outside.
  const bool in = depth >= 0;
  for (platform::MeshRenderer* m : meshes_) {
    m->displayOffset = {0, 0, in ? behind : 0};
    m->displayScale = in ? sizeAt(depth, shrink) : 1;
  }
}
