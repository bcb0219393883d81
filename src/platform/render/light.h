// The scene's key light; its object's forward (+z) axis is the light direction.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Light : public Cloneable<Light> {
 public:
  Rgba color{1, 0.97f, 0.92f, 1};
  float intensity = 0.9f;
};

}  // namespace platform
