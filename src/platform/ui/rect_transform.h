// Layout rectangle of a UI element: anchors in the parent rectangle, pivot, anchored position
// and size, in canvas units. Corner offsets are the distances of the corners from the anchors.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class RectTransform : public Cloneable<RectTransform> {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  Vec2 offsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
  }
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // Stretch over the whole parent with zero offsets.
  void stretch() { anchorMin = {0, 0}; anchorMax = {1, 1}; anchoredPosition = {}; sizeDelta = {}; }

  // The rectangle in canvas units (origin bottom-left of the canvas), from the parent chain.
  Rect rect() const;
  // The same in screen pixels, including the objects' local scales about their pivots.
  Rect screenRect() const;
};

}  // namespace platform
