// GL vertex buffers for meshes: one static copy per mesh, and a per-renderer copy for meshes that
// bend by blend-shape weights, rebuilt on the CPU every frame the renderer is drawn.
#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/mesh.h"

namespace platform {

class SkinnedMeshRenderer;

struct GlMeshBuffers {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool faceted = false;  // every triangle's corners share one normal
  // How every triangle winds seen from the side its normals point to: 1 counter-clockwise,
  // -1 clockwise, 0 when they do not agree (nothing can be culled by winding then).
  int outwardWinding = 0;
  // A sphere around every vertex, in the mesh's own space.
  Vec3 boundsCentre;
  float boundsRadius = 0;
};

class GlMeshCache {
 public:
  ~GlMeshCache() { release(); }
  // The buffers of an undeformed mesh; null for an empty one.
  const GlMeshBuffers* get(const MeshPtr& mesh);
  // The buffers of `renderer`'s mesh bent by its weights: p + sum(w_i / 100 * delta_i), with the
  // normals turned by how the surface turned.
  const GlMeshBuffers* deformed(const SkinnedMeshRenderer& renderer);
  // Drops buffers of meshes that are gone and of renderers not drawn for a while.
  void endFrame();
  void release();

 private:
  struct StaticEntry {
    std::weak_ptr<const Mesh> source;
    GlMeshBuffers buffers;
    std::vector<Vec3> faceNormals;  // per-vertex sums of face normals of the rest shape, normalised
    uint64_t lastUsed = 0;
  };
  struct DynamicEntry {
    std::weak_ptr<const Mesh> source;
    GlMeshBuffers buffers;
    uint64_t lastUsed = 0;
  };

  StaticEntry* entry(const MeshPtr& mesh);
  static void upload(GlMeshBuffers& b, const Mesh& mesh, const std::vector<float>& interleaved, bool dynamic);
  static void interleave(const Mesh& mesh, const Vec3* positions, const Vec3* normals, std::vector<float>& out);
  static void accumulateNormals(const Mesh& mesh, const Vec3* positions, std::vector<Vec3>& out);
  static int outwardWinding(const Mesh& mesh, const Vec3* normals);
  static void bound(GlMeshBuffers& b, const std::vector<Vec3>& positions);
  static void destroy(GlMeshBuffers& b);

  std::unordered_map<const Mesh*, StaticEntry> static_;
  std::unordered_map<const SkinnedMeshRenderer*, DynamicEntry> dynamic_;
  uint64_t frame_ = 0;
  // Scratch kept between frames so a steady frame allocates nothing.
  std::vector<float> interleaved_;
  std::vector<Vec3> positions_, normals_, bentFaceNormals_;
};

}  // namespace platform
