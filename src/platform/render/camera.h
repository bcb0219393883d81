// A perspective camera looking along its own +z axis; converts between screen pixels and world points.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Camera : public Cloneable<Camera> {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 200;
  Rgba backgroundColor{0.2f, 0.2f, 0.25f, 1};

  // Screen point in pixels (origin bottom-left) and a depth along the view axis, to a world point.
  // Uses the device's screen size.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;  // z of the result is the depth
  // The same with an explicit screen size, for callers without a device at hand.
  Vec3 screenToWorld(Vec3 screen, float screenW, float screenH) const;
  Vec3 worldToScreen(Vec3 world, float screenW, float screenH) const;
};

}  // namespace platform
