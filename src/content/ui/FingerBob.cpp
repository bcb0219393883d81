/*
 * Offsets its RectTransform by a sine of scene time, measured from the position stored in Awake,
 * so the motion never drifts.
 */
#include "content/ui/FingerBob.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

void FingerBob::Awake() {
  if (auto* rt = gameObject()->GetComponent<platform::RectTransform>()) rest_ = rt->anchoredPosition;
}

void FingerBob::Update() {
  auto* rt = gameObject()->GetComponent<platform::RectTransform>();
  if (!rt) return;
  // A tap-like motion: a quick press down, a slower lift.
  double phase = std::fmod(scene().time().time / period, 1.0);
  // The lower half is scaled by 0.6: an amplitude of 22 swings from +22 to -13.2.
  float s = static_cast<float>(std::sin(phase * 2 * 3.14159265358979));
  rt->anchoredPosition = {rest_.x, rest_.y + amplitude * (s > 0 ? s : 0.6f * s)};
}
