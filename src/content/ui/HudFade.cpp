#include "content/ui/HudFade.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {

float approach(float from, float to, float step) {
  return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

}  // namespace

void HudFade::Start() {
  for (const platform::Text* t : texts) textAlpha_.push_back(t->color.a);
  for (const platform::Image* i : images) imageAlpha_.push_back(i->color.a);
  if (slider) {
    sliderBack_ = slider->backgroundColor;
    sliderFill_ = slider->fillColor;
  }
  started_ = true;
}

void HudFade::hideNow() {
  shown_ = 0;
  if (started_) apply();
}

const platform::Camera* HudFade::camera() const {
  // Tags are given as objects are made, so the answer holds with the shape; the tag is checked
  // again all the same, as it is a plain field.
  if (cameraShape_ != scene().shapeVersion() || (cameraObject_ && cameraObject_->tag != "MainCamera")) {
    cameraObject_ = scene().FindWithTag("MainCamera");
    cameraShape_ = scene().shapeVersion();
  }
  return cameraObject_ ? cameraObject_->GetComponent<platform::Camera>() : nullptr;
}

bool HudFade::ballUnder(const platform::Text& label) const {
  if (!ball || !ball->activeInHierarchy()) return false;
  const platform::Camera* cam = camera();
  const auto* rt = label.gameObject()->GetComponent<platform::RectTransform>();
  if (!cam || !rt) return false;
  const platform::Vec3 at = ball->transform.position();
  const float radius = 0.5f * std::fabs(ball->transform.localScale.x);
  const platform::Vec3 centre = cam->WorldToScreenPoint(at);
  const platform::Vec3 edge = cam->WorldToScreenPoint(at + platform::Vec3{radius, 0, 0});
  const float r = std::fabs(edge.x - centre.x);
  // The label's box is wider than its digits; the digits fill its middle third and most of its height.
  platform::Rect box = rt->screenRect();
  box = {box.x + box.width / 3, box.y + box.height * 0.1f, box.width / 3, box.height * 0.8f};
  const float nx = std::clamp(centre.x, box.x, box.x + box.width), ny = std::clamp(centre.y, box.y, box.y + box.height);
  return std::hypot(centre.x - nx, centre.y - ny) < r;
}

void HudFade::Update() {
  const bool covered = std::any_of(covers.begin(), covers.end(), [](const platform::GameObject* g) {
    return g && g->activeInHierarchy();
  });
  const float step = fadeSeconds > 0 ? scene().time().unscaledDeltaTime / fadeSeconds : 1;
  // Gone at once under a panel (it must never show above the card), back gently after it.
  shown_ = covered ? 0.0f : approach(shown_, 1.0f, step);
  const bool under = scoreLabel && ballUnder(*scoreLabel);
  scoreShown_ = approach(scoreShown_, under ? overBallAlpha : 1.0f, step);
  apply();
}

void HudFade::apply() {
  for (size_t i = 0; i < texts.size(); ++i)
    texts[i]->color.a = textAlpha_[i] * shown_ * (texts[i] == scoreLabel ? scoreShown_ : 1.0f);
  for (size_t i = 0; i < images.size(); ++i) images[i]->color.a = imageAlpha_[i] * shown_;
  if (slider) {
    slider->backgroundColor.a = sliderBack_.a * shown_;
    slider->fillColor.a = sliderFill_.a * shown_;
  }
}
