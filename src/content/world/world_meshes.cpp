#include "content/world/world_meshes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "platform/core/random.h"

using platform::Mesh;
using platform::Vec2;
using platform::Vec3;

namespace {
using platform::kPi;
}

void flipWinding(Mesh& mesh) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
}

void orderFacesTowards(Mesh& mesh, Vec3 viewer) {
  const size_t count = mesh.indices.size() / 3;
  std::vector<float> facing(count);
  for (size_t t = 0; t < count; ++t) {
    const Vec3 a = mesh.positions[mesh.indices[t * 3]], b = mesh.positions[mesh.indices[t * 3 + 1]],
               c = mesh.positions[mesh.indices[t * 3 + 2]];
    const Vec3 toViewer = (viewer - (a + b + c) / 3.0f).normalized();
    facing[t] = Vec3::dot(Vec3::cross(b - a, c - a).normalized(), toViewer);
  }
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return facing[x] > facing[y]; });
  std::vector<uint32_t> indices;
  indices.reserve(mesh.indices.size());
  for (size_t t : order) indices.insert(indices.end(), mesh.indices.begin() + t * 3, mesh.indices.begin() + t * 3 + 3);
  indices.insert(indices.end(), mesh.indices.begin() + count * 3, mesh.indices.end());
  mesh.indices = std::move(indices);
}

std::shared_ptr<Mesh> makeFineBoxMesh(Vec3 size, float cell, Vec3 viewer) {
  auto m = std::make_shared<Mesh>();
  m->name = "box";
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  auto cells = [&](Vec3 axis) {
    const float extent = std::fabs(Vec3::dot(Vec3::scale(axis, size), Vec3{1, 1, 1}));
    return std::max(1, int(std::ceil(extent / std::max(cell, 1e-3f) - 1e-4f)));
  };
  for (const Vec3& nrm : normals) {
    // The same face axes as Mesh::cube, so both kinds of box wind and map alike.
    const Vec3 u = std::fabs(nrm.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    const Vec3 v = Vec3::cross(nrm, u);
    // A face turned away from the viewer is never seen, and a software rasteriser would still
    // walk every pixel of it only to find it hidden (the back wall's back is a whole screen):
    // it is left out. Tops and bottoms count as seen (the shaft scrolls past the viewer).
    const bool seen = std::fabs(nrm.y) > 0.5f || Vec3::dot(nrm, viewer - Vec3::scale(nrm * 0.5f, size)) > 0;
    if (!seen) continue;
    const int nu = cells(u), nv = cells(v);
    const auto base = static_cast<uint32_t>(m->positions.size());
    for (int j = 0; j <= nv; ++j)
      for (int i = 0; i <= nu; ++i) {
        const float a = float(i) / float(nu), b = float(j) / float(nv);
        m->positions.push_back(Vec3::scale(nrm * 0.5f + u * (a - 0.5f) + v * (b - 0.5f), size));
        m->normals.push_back(nrm);
        m->uvs.push_back({a, b});
      }
    const auto row = static_cast<uint32_t>(nu + 1);
    for (int j = 0; j < nv; ++j)
      for (int i = 0; i < nu; ++i) {
        const uint32_t a = base + uint32_t(j) * row + uint32_t(i), b = a + 1, c = a + row, d = c + 1;
        m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
      }
  }
  return m;
}

void appendMesh(Mesh& into, const Mesh& part, Vec3 offset) {
  const auto base = static_cast<uint32_t>(into.positions.size());
  for (const Vec3& p : part.positions) into.positions.push_back(p + offset);
  into.normals.insert(into.normals.end(), part.normals.begin(), part.normals.end());
  into.uvs.insert(into.uvs.end(), part.uvs.begin(), part.uvs.end());
  for (uint32_t i : part.indices) into.indices.push_back(base + i);
}

std::shared_ptr<Mesh> makeCogMesh(int teeth, float innerRadius, float outerRadius, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = "cog";
  // Outline: each tooth is a flat-topped bump, four corners per tooth.
  std::vector<Vec2> outline;
  for (int t = 0; t < teeth; ++t) {
    float a0 = 2 * kPi * t / teeth;
    float step = 2 * kPi / teeth;
    const float frac[4] = {0.0f, 0.2f, 0.5f, 0.7f};
    const float rad[4] = {innerRadius, outerRadius, outerRadius, innerRadius};
    for (int k = 0; k < 4; ++k) {
      float a = a0 + frac[k] * step;
      outline.push_back({std::cos(a) * rad[k], std::sin(a) * rad[k]});
    }
  }
  const uint32_t n = static_cast<uint32_t>(outline.size());
  const float zf = -depth * 0.5f, zb = depth * 0.5f;

  auto addCap = [&](float z, Vec3 normal) {
    uint32_t centre = static_cast<uint32_t>(m->positions.size());
    m->positions.push_back({0, 0, z});
    m->normals.push_back(normal);
    m->uvs.push_back({0.5f, 0.5f});
    for (const Vec2& p : outline) {
      m->positions.push_back({p.x, p.y, z});
      m->normals.push_back(normal);
      m->uvs.push_back({0.5f + p.x / (2 * outerRadius), 0.5f + p.y / (2 * outerRadius)});
    }
    for (uint32_t i = 0; i < n; ++i) m->indices.insert(m->indices.end(), {centre, centre + 1 + i, centre + 1 + (i + 1) % n});
  };
  // Only the face towards the camera: the cogs turn about z against the back wall, so their back
  // is never seen, and every triangle costs a software rasteriser.
  addCap(zf, {0, 0, -1});

  for (uint32_t i = 0; i < n; ++i) {
    Vec2 p = outline[i], q = outline[(i + 1) % n];
    Vec3 edge{q.x - p.x, q.y - p.y, 0};
    Vec3 normal = Vec3::cross(edge, {0, 0, 1}).normalized();
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    const Vec3 corners[4] = {{p.x, p.y, zf}, {q.x, q.y, zf}, {q.x, q.y, zb}, {p.x, p.y, zb}};
    for (const Vec3& c : corners) {
      m->positions.push_back(c);
      m->normals.push_back(normal);
      m->uvs.push_back({0, 0});
    }
    m->indices.insert(m->indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  // Caps and sides are emitted in one order; turn every triangle that faces against its normal.
  for (size_t t = 0; t + 2 < m->indices.size(); t += 3) {
    Vec3 a = m->positions[m->indices[t]], b = m->positions[m->indices[t + 1]], c = m->positions[m->indices[t + 2]];
    if (Vec3::dot(Vec3::cross(b - a, c - a), m->normals[m->indices[t]]) < 0) std::swap(m->indices[t + 1], m->indices[t + 2]);
  }
  return m;
}

std::shared_ptr<Mesh> makeChunkMesh(int chunks, float reach, float drop, uint64_t seed) {
  auto m = std::make_shared<Mesh>();
  m->name = "jelly chunks";
  platform::Random rng(seed);
  auto ball = Mesh::sphere(6, 8);
  platform::BlendShape fly{"fly", {}};
  platform::BlendShape fall{"fall", {}};
  for (int k = 0; k < chunks; ++k) {
    // Directions spread round the screen plane with a little depth, like a splat seen head on.
    float th = 2 * kPi * (k + 0.35f * rng.value()) / chunks;
    Vec3 dir{std::cos(th), std::sin(th), (rng.value() - 0.5f) * 0.6f};
    dir = dir.normalized();
    Vec3 centre = dir * (0.25f + 0.1f * rng.value());
    float r = 0.11f + 0.1f * rng.value();
    Vec3 squash{r * 1.15f, r, r * 0.9f};
    float out = reach * (0.7f + 0.5f * rng.value());
    uint32_t base = static_cast<uint32_t>(m->positions.size());
    for (size_t v = 0; v < ball->positions.size(); ++v) {
      Vec3 local = Vec3::scale(ball->positions[v] * 2, squash);
      m->positions.push_back(centre + local);
      m->normals.push_back(ball->normals[v]);
      m->uvs.push_back(ball->uvs[v]);
      fly.deltas.push_back(dir * out - local * 0.75f);
      fall.deltas.push_back({0, -drop, 0});
    }
    for (uint32_t idx : ball->indices) m->indices.push_back(base + idx);
  }
  m->blendShapes = {std::move(fly), std::move(fall)};
  return m;
}
