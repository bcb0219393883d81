/*
 * Lifts and fades a text over showSeconds, then puts it back and hides it. Awake stores the
 * resting position and colour, and each frame is computed from those, not from the frame before.
 */
#include "content/ui/ScorePopup.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/DisableGameObject.h"

void ScorePopup::Awake() {
  if (auto* rt = gameObject()->GetComponent<platform::RectTransform>()) restPosition_ = rt->anchoredPosition;
  if (auto* t = gameObject()->GetComponent<platform::Text>()) restColour_ = t->color;
}

void ScorePopup::OnEnable() { restart(); }

// Keeping the text lets Update notice a new one; the same text set again does not restart the
// clock.
void ScorePopup::restart() {
  shownAt_ = scene().time().time;
  if (auto* t = gameObject()->GetComponent<platform::Text>()) shownText_ = t->text;
}

void ScorePopup::Update() {
  auto* text = gameObject()->GetComponent<platform::Text>();
  // A new score while the old one is still up starts the showing again.
  if (text && text->text != shownText_) restart();
  float t = static_cast<float>((scene().time().time - shownAt_) / showSeconds);
  // Position and colour are restored before hiding, so the next showing starts from rest.
  if (t >= 1) {
    if (auto* rt = gameObject()->GetComponent<platform::RectTransform>()) rt->anchoredPosition = restPosition_;
    if (text) text->color = restColour_;
    if (auto* hide = gameObject()->GetComponent<DisableGameObject>()) hide->DisableObject();
    else gameObject()->SetActive(false);
    return;
  }
  // Ease-out: at t = 0.5 three quarters of the rise is done.
  if (auto* rt = gameObject()->GetComponent<platform::RectTransform>())
    rt->anchoredPosition = {restPosition_.x, restPosition_.y + rise * (1 - (1 - t) * (1 - t))};
  // Full alpha until t = 0.7, then a linear fade: half is left at 0.85.
  if (text) text->color.a = restColour_.a * std::clamp((1 - t) / 0.3f, 0.0f, 1.0f);
}
