// Root of a UI tree: maps a reference resolution onto the screen.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Canvas : public Cloneable<Canvas> {
 public:
  Vec2 referenceResolution{1080, 1920};
  int sortOrder = 0;  // higher canvases draw and catch the pointer on top

  // Pixels per canvas unit: the reference fits inside the screen.
  float scaleFactor() const;
  // The canvas size in canvas units.
  Vec2 size() const;
};

}  // namespace platform
