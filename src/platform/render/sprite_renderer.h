// A sprite drawn as a quad in the world, tinted by colour (alpha fades it).
#pragma once
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace platform {

class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  SpritePtr sprite;
  Rgba color = Rgba::white();
  Vec2 size{1, 1};  // world units at local scale 1
  bool enabled = true;
  int sortingOrder = 0;
  bool additive = false;
  float displayScale = 1;  // drawn this much larger or smaller about its centre; colliders ignore it
};

}  // namespace platform
