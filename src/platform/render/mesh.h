// Triangle meshes with optional blend shapes (per-vertex position offsets at full weight).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct BlendShape {
  std::string name;
  std::vector<Vec3> deltas;  // one per vertex, the offset at weight 100
};

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;
  std::vector<BlendShape> blendShapes;  // indexed by blend-shape number; empty slots allowed

  // Unit shapes centred on the origin.
  static std::shared_ptr<Mesh> cube(int subdivisions = 1);
  static std::shared_ptr<Mesh> sphere(int rings = 16, int segments = 24);
  static std::shared_ptr<Mesh> quad();  // 1 x 1 in the xy-plane, facing -z (the camera)
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace platform
