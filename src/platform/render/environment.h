// Scene-wide lighting: fog colour, three-band ambient light and one key light direction.
#pragma once
#include <cstdint>

#include "platform/core/math.h"

namespace platform {

struct Environment {
  bool fog = true;
  Rgba fogColor{0.9f, 0.9f, 0.9f, 1};
  float fogStart = 18, fogEnd = 60;
  Rgba ambientLight{0.75f, 0.9f, 0.98f, 1};    // the sky band; "the ambient light colour"
  Rgba ambientEquatorColor{0.5f, 0.5f, 0.55f, 1};
  Rgba ambientGroundColor{0.3f, 0.3f, 0.3f, 1};
  Vec3 keyLightDirection{-0.35f, -0.6f, 0.7f};
  Rgba keyLightColor{1, 0.97f, 0.92f, 1};
  float keyLightIntensity = 0.9f;
  uint64_t refreshCount = 0;  // bumped when the environment lighting was asked to refresh

  // Recomputes the environment lighting from the ambient colours (the renderer reads them each frame).
  void refresh() { ++refreshCount; }
};

}  // namespace platform
