// A UI picture: a sprite (or a plain rounded panel) tinted by colour.
#pragma once
#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace platform {

class Image : public Cloneable<Image> {
 public:
  SpritePtr sprite;          // none: a filled rectangle
  Rgba color = Rgba::white();
  bool raycastTarget = true; // panels and buttons catch the pointer
  bool preserveAspect = false;
  float cornerRadius = 0;    // canvas units, for sprite-less panels
  bool enabled = true;
};

}  // namespace platform
