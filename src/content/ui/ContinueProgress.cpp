/*
 * Makes a slider bar under its own object, then keeps the caption and the bar in step with the
 * global star count, on enabling and on every update. Awake has to make the bar before refresh can
 * drive it; without one, refresh only writes the label.
 */
#include "content/ui/ContinueProgress.h"

#include <algorithm>

#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

// The unaffordable count is clamped, so -2 stars at price 15 reads "0/15". price must not be
// negative there, as clamp needs its bounds in order.
std::string ContinueProgress::caption(int stars, int price, bool affordable) {
  const std::string star = "\u2605";
  if (affordable) return "Continue  " + star + std::to_string(price);
  return "Continue  " + star + std::to_string(std::clamp(stars, 0, price)) + "/" + std::to_string(price);
}

void ContinueProgress::Awake() {
  bar_ = scene().CreateObject("StarProgress", gameObject());
  auto* rt = bar_->AddComponent<platform::RectTransform>();
  rt->anchorMin = {0.5f, 0};
  rt->anchorMax = {0.5f, 0};
  rt->pivot = {0.5f, 0};
  rt->anchoredPosition = {0, 26};
  rt->sizeDelta = {520, 16};
  auto* bar = bar_->AddComponent<platform::Slider>();
  bar->backgroundColor = {0.1f, 0.05f, 0.2f, 0.45f};
  bar->fillColor = {1, 0.84f, 0.28f, 1};
}

void ContinueProgress::refresh() {
  // Read from the stars, not the button: the panel shows the button before it greys it out.
  const bool affordable = GlobalVariables::stars >= price;
  if (platform::GameObject* label = gameObject()->Find("Text"))
    if (auto* text = label->GetComponent<platform::Text>())
      text->text = caption(GlobalVariables::stars, price, affordable);
  // A price of zero or less sets the fill to 0 instead of dividing by it.
  if (bar_) {
    bar_->SetActive(!affordable);
    if (auto* bar = bar_->GetComponent<platform::Slider>())
      bar->setValue(price > 0 ? std::clamp(float(GlobalVariables::stars) / float(price), 0.0f, 1.0f) : 0);
  }
}
