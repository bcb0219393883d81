// Reordering a box's triangles for the camera keeps the same surface and puts the faces
// turned towards the viewer first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "content/world/world_meshes.h"
#include "platform/render/mesh.h"

using platform::Vec3;

namespace {

using Tri = std::array<uint32_t, 3>;

std::vector<Tri> sortedTriangles(const platform::Mesh& m) {
  std::vector<Tri> t;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Tri tri{m.indices[i], m.indices[i + 1], m.indices[i + 2]};
    std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());  // same winding, one spelling
    t.push_back(tri);
  }
  std::sort(t.begin(), t.end());
  return t;
}

}  // namespace

TEST(FaceOrder, SameTrianglesWithTheViewerFacingOnesFirst) {
  auto mesh = makeBoxMesh({2, 1, 1}, 2);
  auto before = sortedTriangles(*mesh);
  Vec3 viewer{0, 0, -20};
  orderFacesTowards(*mesh, viewer);
  EXPECT_EQ(sortedTriangles(*mesh), before);
  // Once a triangle faces away, no later one faces the viewer.
  bool seenAway = false;
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
    Vec3 centre = (mesh->positions[mesh->indices[i]] + mesh->positions[mesh->indices[i + 1]] +
                   mesh->positions[mesh->indices[i + 2]]) / 3.0f;
    Vec3 n = mesh->normals[mesh->indices[i]];
    bool towards = Vec3::dot(n, viewer - centre) > 0;
    if (!towards) seenAway = true;
    EXPECT_FALSE(seenAway && towards) << "triangle " << i / 3 << " faces the viewer after one that does not";
  }
  EXPECT_TRUE(seenAway);
}
