/*
 * Turns meshes into GL vertex and index buffers and keeps them between frames. Undeformed geometry
 * is stored once per mesh and shared, while a renderer with active blend shapes gets its own
 * vertex buffer, refilled on each request. Both paths compute normals, interleave into a shared
 * scratch vector and upload; the deformed path starts from the static entry, whose face normals
 * are its reference for the rest pose. endFrame advances the frame count that ages entries and may
 * erase them, so returned pointers must not be kept across it.
 */
#include "platform/render/gl/gl_mesh_cache.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/gl/gl_shaders.h"
#include "platform/render/mesh_renderer.h"

namespace platform {

namespace {
constexpr int kFloatsPerVertex = 8;        // position, normal, uv
// Counted in endFrame calls; static mesh buffers are allowed ten times as long, 900 frames.
constexpr uint64_t kForgetAfterFrames = 90;  // a renderer not drawn for 3 s gives its buffers back
}  // namespace

// Both pos and nrm must hold one entry per mesh position. Texture coordinates are used only if
// their count matches too, otherwise they are written as zero.
void GlMeshCache::interleave(const Mesh& m, const Vec3* pos, const Vec3* nrm, std::vector<float>& out) {
  const size_t n = m.positions.size();
  out.resize(n * kFloatsPerVertex);
  const bool hasUv = m.uvs.size() == n;
  for (size_t i = 0; i < n; ++i) {
    float* v = &out[i * kFloatsPerVertex];
    v[0] = pos[i].x;
    v[1] = pos[i].y;
    v[2] = pos[i].z;
    v[3] = nrm[i].x;
    v[4] = nrm[i].y;
    v[5] = nrm[i].z;
    v[6] = hasUv ? m.uvs[i].x : 0;
    v[7] = hasUv ? m.uvs[i].y : 0;
  }
}

// Sums the normals of the faces around each vertex, then normalises. Triangles with an index out
// of range are skipped, and one or two leftover indices at the end are ignored.
void GlMeshCache::accumulateNormals(const Mesh& m, const Vec3* pos, std::vector<Vec3>& out) {
  const size_t n = m.positions.size();
  out.assign(n, Vec3{});
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    if (a >= n || b >= n || c >= n) continue;
    const Vec3 fn = Vec3::cross(pos[b] - pos[a], pos[c] - pos[a]);  // length weights by area
    out[a] += fn;
    out[b] += fn;
    out[c] += fn;
  }
  for (Vec3& v : out) v = v.normalized();
}

// Returns 1 if every triangle that counts winds counter-clockwise seen from the side its normals
// point to, -1 if every one winds the other way, and 0 if they disagree, none counts or an index
// is out of range.
int GlMeshCache::outwardWinding(const Mesh& m, const Vec3* normals) {
  const size_t n = m.positions.size();
  int ccw = 0, cw = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    if (a >= n || b >= n || c >= n) return 0;
    const Vec3 ab = m.positions[b] - m.positions[a], ac = m.positions[c] - m.positions[a];
    const Vec3 wound = Vec3::cross(ab, ac);
    // A triangle with no area (a sphere's pole, where rounding leaves its corners a hair
    // apart) winds whichever way rounding says: it has no side to count.
    const float sine2 = Vec3::dot(wound, wound) / std::max(Vec3::dot(ab, ab) * Vec3::dot(ac, ac), 1e-30f);
    // sine2 is the squared sine of the angle at corner a, independent of triangle size; 1e-8 means
    // a sine of 0.0001, roughly 0.006 degrees.
    if (sine2 < 1e-8f) continue;
    const float side = Vec3::dot(wound, normals[a] + normals[b] + normals[c]);
    if (side > 0) ++ccw;
    else if (side < 0) ++cw;
  }
  if (cw == 0 && ccw > 0) return 1;
  if (ccw == 0 && cw > 0) return -1;
  return 0;
}

// The sphere is centred on the bounding box and reaches the farthest vertex, so it encloses them
// all without being the tightest possible. A unit cube gets a radius of about 0.866.
void GlMeshCache::bound(GlMeshBuffers& b, const std::vector<Vec3>& positions) {
  Vec3 lo = positions.empty() ? Vec3{} : positions[0], hi = lo;
  for (const Vec3& p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  b.boundsCentre = (lo + hi) * 0.5f;
  b.boundsRadius = 0;
  for (const Vec3& p : positions) b.boundsRadius = std::max(b.boundsRadius, (p - b.boundsCentre).length());
}

// The first call creates the buffers and records the vertex layout; later calls only overwrite
// vertices in place. Data must then fit the size first allocated, and changed indices need a
// destroy first.
void GlMeshCache::upload(GlMeshBuffers& b, const Mesh& m, const std::vector<float>& data, bool dynamic) {
  const bool fresh = b.vao == 0;
  if (fresh) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
  }
  glBindVertexArray(b.vao);
  glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
  const GLsizeiptr bytes = GLsizeiptr(data.size() * sizeof(float));
  if (fresh) {
    glBufferData(GL_ARRAY_BUFFER, bytes, data.data(), dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    // The vertex array object remembers this binding, so it has to be made while b.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(gl_attr::kPosition);
    glVertexAttribPointer(gl_attr::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(gl_attr::kNormal);
    glVertexAttribPointer(gl_attr::kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(gl_attr::kUv);
    glVertexAttribPointer(gl_attr::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    b.indexCount = GLsizei(m.indices.size());
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
  }
  // Unbound so that a later index buffer binding elsewhere cannot alter this vertex array.
  glBindVertexArray(0);
}

void GlMeshCache::destroy(GlMeshBuffers& b) {
  if (b.vao) glDeleteVertexArrays(1, &b.vao);
  if (b.vbo) glDeleteBuffers(1, &b.vbo);
  if (b.ibo) glDeleteBuffers(1, &b.ibo);
  // Zeroing the names makes the next upload allocate afresh.
  b = GlMeshBuffers{};
}

GlMeshCache::StaticEntry* GlMeshCache::entry(const MeshPtr& mesh) {
  if (!mesh || mesh->positions.empty() || mesh->indices.empty()) return nullptr;
  StaticEntry& e = static_[mesh.get()];
  e.lastUsed = frame_;
  // The map key is a bare address, which a new mesh may reuse after the old one is freed;
  // comparing the weak pointer tells them apart. The counts catch a mesh resized in place.
  if (e.buffers.vao && e.source.lock() == mesh && e.faceNormals.size() == mesh->positions.size() &&
      size_t(e.buffers.indexCount) == mesh->indices.size())
    return &e;
  destroy(e.buffers);
  e.source = mesh;
  const Mesh& m = *mesh;
  accumulateNormals(m, m.positions.data(), e.faceNormals);
  // Meshes without normals of their own are lit by their faces.
  const Vec3* normals = m.normals.size() == m.positions.size() ? m.normals.data() : e.faceNormals.data();
  interleave(m, m.positions.data(), normals, interleaved_);
  upload(e.buffers, m, interleaved_, false);
  e.buffers.outwardWinding = outwardWinding(m, normals);
  bound(e.buffers, m.positions);
  // Faceted means all three corners of every triangle share one normal; the first triangle that
  // differs, or has a bad index, ends the search.
  e.buffers.faceted = true;
  for (size_t t = 0; t + 2 < m.indices.size() && e.buffers.faceted; t += 3) {
    const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    e.buffers.faceted = a < m.positions.size() && b < m.positions.size() && c < m.positions.size() &&
                        normals[a] == normals[b] && normals[a] == normals[c];
  }
  return &e;
}

const GlMeshBuffers* GlMeshCache::get(const MeshPtr& mesh) {
  StaticEntry* e = entry(mesh);
  return e ? &e->buffers : nullptr;
}

const GlMeshBuffers* GlMeshCache::deformed(const SkinnedMeshRenderer& r) {
  StaticEntry* base = entry(r.mesh);
  if (!base) return nullptr;
  const Mesh& m = *r.mesh;
  const size_t n = m.positions.size();
  positions_.assign(m.positions.begin(), m.positions.end());
  bool bent = false;
  for (size_t s = 0; s < r.weights.size() && s < m.blendShapes.size(); ++s) {
    // Weights are percentages: 50 adds half of each delta, and several shapes add up.
    const float w = r.weights[s] / 100.0f;
    const auto& deltas = m.blendShapes[s].deltas;
    if (w == 0 || deltas.size() != n) continue;
    bent = true;
    for (size_t i = 0; i < n; ++i) positions_[i] += deltas[i] * w;
  }
  // With no shape in effect the shared static buffers serve, and no per-renderer copy is made.
  if (!bent) return &base->buffers;

  // Turn each authored normal by how the surface around the vertex turned, so hard edges stay
  // hard and a sagging top catches the light differently.
  accumulateNormals(m, positions_.data(), bentFaceNormals_);
  const bool authored = m.normals.size() == n;
  normals_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec3 rest = authored ? m.normals[i] : base->faceNormals[i];
    // Adds the change in face normal to the resting one. Where the surface has not turned the two
    // face normals cancel and the resting normal stays; if face and rest are both (0,1,0) and the
    // bent face is (1,0,0), the result is (1,0,0).
    normals_[i] = (rest + bentFaceNormals_[i] - base->faceNormals[i]).normalized();
    // Opposing terms can cancel to zero, which would leave the vertex without a direction.
    if (normals_[i] == Vec3{}) normals_[i] = rest;
  }
  interleave(m, positions_.data(), normals_.data(), interleaved_);

  // Keyed by renderer because two of them may bend the same mesh with different weights.
  DynamicEntry& d = dynamic_[&r];
  d.lastUsed = frame_;
  // Another mesh needs other indices and perhaps another size, neither of which an in-place upload
  // can change.
  if (d.buffers.vao && d.source.lock() != r.mesh) destroy(d.buffers);
  d.source = r.mesh;
  upload(d.buffers, m, interleaved_, true);
  d.buffers.outwardWinding = base->buffers.outwardWinding;  // bent, its triangles keep their sides
  bound(d.buffers, positions_);
  return &d.buffers;
}

void GlMeshCache::endFrame() {
  ++frame_;
  for (auto it = static_.begin(); it != static_.end();) {
    // An expired source means the mesh is gone, so its buffers go at once, whatever their age.
    if (it->second.source.expired() || frame_ - it->second.lastUsed > kForgetAfterFrames * 10) {
      destroy(it->second.buffers);
      it = static_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = dynamic_.begin(); it != dynamic_.end();) {
    if (it->second.source.expired() || frame_ - it->second.lastUsed > kForgetAfterFrames) {
      destroy(it->second.buffers);
      it = dynamic_.erase(it);
    } else {
      ++it;
    }
  }
}

// Needs the GL context still current, since the buffers are deleted through it.
void GlMeshCache::release() {
  for (auto& [k, e] : static_) destroy(e.buffers);
  for (auto& [k, e] : dynamic_) destroy(e.buffers);
  static_.clear();
  dynamic_.clear();
}

}  // namespace platform
