/*
 * Builds the unit cube, sphere and quad as indexed triangle lists. Each builder fills positions,
 * normals and uvs in step, so one index picks the same vertex from all three, then joins
 * neighbouring vertices into two triangles per cell. The caller owns the new mesh, and blendShapes
 * stays empty.
 */
#include "platform/render/mesh.h"

#include <cmath>

namespace platform {

std::shared_ptr<Mesh> Mesh::cube(int n) {
  if (n < 1) n = 1;
  auto m = std::make_shared<Mesh>();
  m->name = "cube";
  // Six faces, each an n x n grid, so blend shapes have vertices to bend.
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& nrm : normals) {
    // The helper axis must not be parallel to the normal, or the cross product would be zero; the
    // two y faces therefore use x.
    Vec3 u = std::fabs(nrm.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = Vec3::cross(nrm, u);
    // Faces share no vertices, so edges keep hard normals; n = 1 gives 24 vertices.
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) {
        float a = float(i) / n - 0.5f, b = float(j) / n - 0.5f;
        m->positions.push_back(nrm * 0.5f + u * a + v * b);
        m->normals.push_back(nrm);
        m->uvs.push_back({float(i) / n, float(j) / n});
      }
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        // A grid row holds n + 1 vertices. With n = 2, base = 9, j = 1 and i = 0, the corners are
        // 12, 13, 15 and 16.
        uint32_t a = base + j * (n + 1) + i, b = a + 1, c = a + (n + 1), d = c + 1;
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
      }
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::sphere(int rings, int segments) {
  auto m = std::make_shared<Mesh>();
  m->name = "sphere";
  const float pi = 3.14159265f;
  for (int r = 0; r <= rings; ++r) {
    float phi = pi * r / rings;
    // The column at s = segments repeats the first one's positions with u = 1, so the texture
    // doesn't run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float th = 2 * pi * s / segments;
      Vec3 n{std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th)};
      m->positions.push_back(n * 0.5f);
      m->normals.push_back(n);
      m->uvs.push_back({float(s) / segments, float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
      m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
    }
  return m;
}

std::shared_ptr<Mesh> Mesh::quad() {
  auto m = std::make_shared<Mesh>();
  m->name = "quad";
  m->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  m->uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  m->indices = {0, 2, 1, 0, 3, 2};
  return m;
}

}  // namespace platform
