/*
 * Converts between screen pixels and world points through the camera's position, rotation and
 * vertical field of view.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

Vec3 Camera::screenToWorld(Vec3 s, float w, float h) const {
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float aspect = h > 0 ? w / h : 1;
  // Pixels become -1 to 1 across the screen: x = 600 on a width of 800 gives 0.5.
  float nx = (s.x / w) * 2 - 1, ny = (s.y / h) * 2 - 1;
  // s.z is the depth along the view axis, not the distance along the ray, so equal depths lie on
  // one plane.
  Vec3 local{nx * tanHalf * aspect * s.z, ny * tanHalf * s.z, s.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::worldToScreen(Vec3 p, float w, float h) const {
  Vec3 local = transform().rotation().inverse() * (p - transform().position());
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float aspect = h > 0 ? w / h : 1;
  // A point level with the camera has no projection, and dividing by its depth would fail.
  if (local.z == 0) return {0, 0, 0};
  float nx = local.x / (local.z * tanHalf * aspect), ny = local.y / (local.z * tanHalf);
  return {(nx + 1) * 0.5f * w, (ny + 1) * 0.5f * h, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Device& d = scene().device();
  return screenToWorld(s, float(d.screenWidth), float(d.screenHeight));
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
  Device& d = scene().device();
  return worldToScreen(p, float(d.screenWidth), float(d.screenHeight));
}

}  // namespace platform
