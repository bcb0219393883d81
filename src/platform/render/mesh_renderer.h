// Draws a mesh with a material. material() gives this renderer its own copy on first use,
// so recolouring one object never changes a shared material.
#pragma once
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"

namespace platform {

class MeshRenderer : public Cloneable<MeshRenderer> {
 public:
  MeshPtr mesh;
  MaterialPtr sharedMaterial;
  bool enabled = true;
  int sortingOrder = 0;  // later orders draw on top among transparent objects
  float displayScale = 1;  // drawn this much larger or smaller about its origin; colliders ignore it
  Vec3 displayOffset{};    // drawn (and sorted) this far from its position, world units; colliders ignore it

  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}
  MeshRenderer(const MeshRenderer& o)
      : Cloneable<MeshRenderer>(o), mesh(o.mesh), sharedMaterial(o.sharedMaterial), enabled(o.enabled),
        sortingOrder(o.sortingOrder), displayScale(o.displayScale), displayOffset(o.displayOffset) {}

  // This renderer's own material instance (created from the shared one on first call).
  Material* material();
  void setSharedMaterial(MaterialPtr m) { sharedMaterial = std::move(m); ownsInstance_ = false; }

 private:
  bool ownsInstance_ = false;
};

// A mesh renderer whose mesh deforms by blend-shape weights.
class SkinnedMeshRenderer : public Cloneable<SkinnedMeshRenderer, MeshRenderer> {
 public:
  float rangeFactor = 0.5f;  // the weight setter scales every value by this
  std::vector<float> weights;

  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(MeshPtr m, MaterialPtr mat) { mesh = std::move(m); sharedMaterial = std::move(mat); }

  // The weight setter: blend shape n gets weight value x rangeFactor. Not clamped.
  void SetWeight(int n, float value) { SetBlendShapeWeight(n, value * rangeFactor); }
  void SetBlendShapeWeight(int n, float weight);
  float GetBlendShapeWeight(int n) const { return n >= 0 && size_t(n) < weights.size() ? weights[n] : 0; }
};

}  // namespace platform
