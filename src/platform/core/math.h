// Small value types of the world: vectors, rotations and colours in single precision.
#pragma once
#include <cmath>
#include <ostream>
#include <string>

namespace platform {

constexpr float kPi = 3.14159265f;
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 zero() { return {0, 0, 0}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const { float l = length(); return l > 0 ? *this / l : Vec3{}; }
  static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  // Moves `from` towards `to` by at most maxDelta, never overshooting.
  static Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float l = d.length();
    if (l <= maxDelta || l == 0) return to;
    return from + d / l * maxDelta;
  }
  // Text as the engine prints vectors in logs: "(x.xx, y.yy, z.zz)".
  std::string str() const;
};

std::ostream& operator<<(std::ostream& os, Vec3 v);

// Unit quaternion. Euler angles are degrees, applied z first, then x, then y.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  static constexpr Quat identity() { return {}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(Vec3 e) { return euler(e.x, e.y, e.z); }
  Vec3 eulerAngles() const;  // degrees in [0, 360)
  // Inline: every transform walk up the parents multiplies these.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(Vec3 v) const {  // rotate a vector
    const Vec3 u{x, y, z};
    const Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
  }
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const {
    const float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  // Rotation angle about z of a rotation that only turns in the xy-plane, in degrees: the z of
  // eulerAngles(), without the other two.
  float zDegrees() const;
};

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba&) const = default;
  static constexpr Rgba white() { return {1, 1, 1, 1}; }
  static constexpr Rgba black() { return {0, 0, 0, 1}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace platform
