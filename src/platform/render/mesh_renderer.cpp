/*
 * Gives a renderer its own material on demand and stores blend-shape weights by number.
 */
#include "platform/render/mesh_renderer.h"

namespace platform {

Material* MeshRenderer::material() {
  // A cloned renderer starts with this flag false, so its first call copies again.
  if (!ownsInstance_) {
    sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    sharedMaterial->name += " (Instance)";
    ownsInstance_ = true;
  }
  return sharedMaterial.get();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int n, float weight) {
  if (n < 0) return;
  if (size_t(n) >= weights.size()) weights.resize(n + 1, 0.0f);
  weights[n] = weight;
}

}  // namespace platform
