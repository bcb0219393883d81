#include "platform/core/math.h"

#include <cstdio>

namespace platform {

std::string Vec3::str() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

std::ostream& operator<<(std::ostream& os, Vec3 v) { return os << v.str(); }

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  Vec3 a = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// A turn of +0 degrees about a unit axis is exactly the identity (sine +0, cosine 1): most turns
// are about z alone, and skipping the other two sines changes no bit of the product.
static Quat axisAngleUnlessZero(Vec3 axis, float degrees) {
  return degrees == 0 && !std::signbit(degrees) ? Quat{} : Quat::axisAngle(axis, degrees);
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  return axisAngleUnlessZero({0, 1, 0}, yDeg) * axisAngleUnlessZero({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
}

static float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

float Quat::zDegrees() const { return wrapDegrees(std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRad2Deg); }

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  float sinx = 2 * (w * x - y * z);
  float ex;
  if (std::fabs(sinx) >= 1) ex = std::copysign(90.0f, sinx);
  else ex = std::asin(sinx) * kRad2Deg;
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRad2Deg;
  return {wrapDegrees(ex), wrapDegrees(ey), zDegrees()};
}

}  // namespace platform
