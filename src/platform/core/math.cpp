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

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  return axisAngle({0, 1, 0}, yDeg) * axisAngle({1, 0, 0}, xDeg) * axisAngle({0, 0, 1}, zDeg);
}

Vec3 Quat::eulerAngles() const {
  // Inverse of euler(): R = Ry * Rx * Rz.
  float sinx = 2 * (w * x - y * z);
  float ex;
  if (std::fabs(sinx) >= 1) ex = std::copysign(90.0f, sinx);
  else ex = std::asin(sinx) * kRad2Deg;
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * kRad2Deg;
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * kRad2Deg;
  auto wrap = [](float a) { a = std::fmod(a, 360.0f); return a < 0 ? a + 360.0f : a; };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace platform
