// The shaft's boxes: split finely where they can be seen, wound outwards, and reordered for the
// camera with the faces turned towards the viewer first.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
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
  auto mesh = makeFineBoxMesh({2, 1, 1}, 0.5f, {0, 0, -20});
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

// Each face the viewer can see is whole (its cells' area adds up to the face), wound
// counter-clockwise seen from outside and split into cells no longer than `cell`; the others are
// left out.
TEST(FineBox, SeenFacesSplitIntoCellsUnseenOnesLeftOut) {
  const Vec3 size{3, 1, 0.5f};
  const Vec3 viewer{2, 0, -20};  // in front (-z) and off to +x; tops and bottoms always count as seen
  auto mesh = makeFineBoxMesh(size, 1.0f, viewer);
  struct Face {
    Vec3 normal;
    float area;
    int triangles;
  };
  const Face faces[] = {
      {{0, 0, -1}, 3.0f, 6},   // towards the viewer: 3 x 1 cells
      {{0, 0, 1}, 0.0f, 0},    // away from it
      {{1, 0, 0}, 0.5f, 2},    // seen, but already one cell
      {{-1, 0, 0}, 0.0f, 0},   // away
      {{0, 1, 0}, 1.5f, 6},    // tops and bottoms: 3 x 1
      {{0, -1, 0}, 1.5f, 6},
  };
  for (const Face& f : faces) {
    float area = 0;
    int triangles = 0;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const Vec3 a = mesh->positions[mesh->indices[i]], b = mesh->positions[mesh->indices[i + 1]],
                 c = mesh->positions[mesh->indices[i + 2]];
      if (mesh->normals[mesh->indices[i]] != f.normal) continue;
      const Vec3 wound = Vec3::cross(b - a, c - a);
      EXPECT_GT(Vec3::dot(wound, f.normal), 0) << "a triangle of the face towards " << f.normal.x << f.normal.y
                                               << f.normal.z << " winds inwards";
      EXPECT_NEAR(Vec3::dot(a, f.normal), 0.5f * std::fabs(Vec3::dot(size, f.normal)), 1e-5f);
      area += 0.5f * wound.length();
      ++triangles;
    }
    EXPECT_NEAR(area, f.area, 1e-4f) << "face towards " << f.normal.x << f.normal.y << f.normal.z;
    EXPECT_EQ(triangles, f.triangles) << "face towards " << f.normal.x << f.normal.y << f.normal.z;
  }
}
