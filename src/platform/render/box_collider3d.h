// An axis-aligned 3D box that particles collide with (walls, the screen plane).
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class BoxCollider3D : public Cloneable<BoxCollider3D> {
 public:
  Vec3 center{};
  Vec3 size{1, 1, 1};
  bool enabled = true;

  BoxCollider3D() = default;
  BoxCollider3D(const BoxCollider3D& o) : Cloneable<BoxCollider3D>(o), center(o.center), size(o.size), enabled(o.enabled) {}
  ~BoxCollider3D() override;
  // World-space bounds (rotation ignored: boxes stay axis-aligned).
  Vec3 worldMin() const;
  Vec3 worldMax() const;
  struct Bounds {
    BoxCollider3D* collider;
    Vec3 min, max;
  };
  // Both at once, as worldMin() and worldMax() give them.
  Bounds bounds();

  void onAttached() override;
  void onRemoved() override;

 private:
  bool registered_ = false;
};

}  // namespace platform
