// Column-major 4x4 matrices for the GL renderer: model, view and projection in the layout
// glUniformMatrix4fv expects, built from the runtime's Vec3/Quat.
#pragma once
#include <cmath>

#include "platform/core/math.h"

namespace platform {

struct GlMat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col * 4 + row]

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  GlMat4 operator*(const GlMat4& o) const {
    GlMat4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
        r.at(rr, c) = s;
      }
    return r;
  }

  Vec3 transformPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }

  // Translation * rotation * scale, the way a Transform places a mesh in the world.
  static GlMat4 trs(Vec3 t, Quat q, Vec3 s) {
    GlMat4 r;
    const Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0}, az = q * Vec3{0, 0, 1};
    const Vec3 cols[3] = {ax * s.x, ay * s.y, az * s.z};
    for (int c = 0; c < 3; ++c) {
      r.at(0, c) = cols[c].x;
      r.at(1, c) = cols[c].y;
      r.at(2, c) = cols[c].z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }

  // The camera looks along its own +z, GL views along -z: the view matrix flips z after the
  // inverse camera transform, which also mirrors handedness (so culling is left off).
  static GlMat4 view(Vec3 eye, Quat q) {
    const Quat inv = q.inverse();
    GlMat4 r;
    const Vec3 ax = inv * Vec3{1, 0, 0}, ay = inv * Vec3{0, 1, 0}, az = inv * Vec3{0, 0, 1};
    const Vec3 cols[3] = {ax, ay, az};
    for (int c = 0; c < 3; ++c) {
      r.at(0, c) = cols[c].x;
      r.at(1, c) = cols[c].y;
      r.at(2, c) = -cols[c].z;
    }
    const Vec3 t = inv * eye;
    r.at(0, 3) = -t.x;
    r.at(1, 3) = -t.y;
    r.at(2, 3) = t.z;
    return r;
  }

  static GlMat4 perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    GlMat4 r;
    const float f = 1.0f / std::tan(fovYDeg * 0.5f * kDeg2Rad);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    r.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    r.at(3, 2) = -1;
    r.at(3, 3) = 0;
    return r;
  }

  // Pixels, origin bottom-left, to clip space.
  static GlMat4 ortho(float w, float h) {
    GlMat4 r;
    r.at(0, 0) = 2 / w;
    r.at(1, 1) = 2 / h;
    r.at(2, 2) = -1;
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
  }
};

// The 3x3 that carries normals: rotation times inverse scale (no shear from rotated parents).
struct GlMat3 {
  float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

  static GlMat3 normalMatrix(Quat q, Vec3 s) {
    GlMat3 r;
    auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1.0f / v : 0.0f; };
    const Vec3 cols[3] = {q * Vec3{1, 0, 0} * inv(s.x), q * Vec3{0, 1, 0} * inv(s.y), q * Vec3{0, 0, 1} * inv(s.z)};
    for (int c = 0; c < 3; ++c) {
      r.m[c * 3 + 0] = cols[c].x;
      r.m[c * 3 + 1] = cols[c].y;
      r.m[c * 3 + 2] = cols[c].z;
    }
    return r;
  }
};

}  // namespace platform
