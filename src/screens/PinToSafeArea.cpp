#include "screens/PinToSafeArea.h"

#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

void PinToSafeArea::Start() { parentRectTransform = gameObject()->GetComponentInParent<platform::RectTransform>(); }

void PinToSafeArea::Update() {
  if (scene().device().safeArea() != lastSafeArea) ApplySafeArea();
}

void PinToSafeArea::ApplySafeArea() {
  auto* own = gameObject()->GetComponent<platform::RectTransform>();
  const platform::Device& d = scene().device();
  if (!own || !parentRectTransform || d.screenWidth <= 0) return;
  const platform::Rect s = d.safeArea();
  const float W = static_cast<float>(d.screenWidth);
  const float H = static_cast<float>(d.screenHeight);
  const float k = parentRectTransform->rect().width / W;
  // Our safe area counts y upward from the bottom edge, as the UI does: the bottom inset is
  // yMin and the top inset (the notch) is H - yMax.
  own->setOffsetMin({s.xMin() * k, s.yMin() * k});
  own->setOffsetMax({-(W - s.xMax()) * k, -(H - s.yMax()) * k});
  lastSafeArea = d.safeArea();
}
