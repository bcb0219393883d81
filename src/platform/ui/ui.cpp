/*
 * Works out where UI elements lie on the screen and which of them the pointer reaches. Layout
 * rectangles resolve up the parent chain to a canvas, whose scale turns them into the pixels that
 * the hit test compares with the pointer. The hit test walks a cached candidate list, rebuilt when
 * the scene's shape version changes, while positions, picture flags and canvas order are read
 * afresh each time. A click needs a press and a release that reach the same button.
 */
#include <algorithm>

#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// Moves the lower-left corner and keeps the upper-right one. With width 100, pivot 0.5 and
// position 0 the offsets are -50 and 50; a new minimum of -30 gives d = 20, width 80 and position
// 10, so the maximum stays 50.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 cur = offsetMin();
  Vec2 d{v.x - cur.x, v.y - cur.y};
  sizeDelta = {sizeDelta.x - d.x, sizeDelta.y - d.y};
  anchoredPosition = {anchoredPosition.x + d.x * (1 - pivot.x), anchoredPosition.y + d.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 cur = offsetMax();
  Vec2 d{v.x - cur.x, v.y - cur.y};
  sizeDelta = {sizeDelta.x + d.x, sizeDelta.y + d.y};
  // Growing by d about the pivot pushes the lower-left corner back by d * pivot; this shift
  // cancels that, so offsetMin is unchanged.
  anchoredPosition = {anchoredPosition.x + d.x * pivot.x, anchoredPosition.y + d.y * pivot.y};
}

static Rect parentRect(const GameObject* go) {
  // Ancestors with neither component are passed over, so a plain grouping object does not affect
  // layout.
  for (const GameObject* p = go->parent(); p; p = p->parent()) {
    if (auto* rt = p->GetComponent<RectTransform>()) return rt->rect();
    if (auto* c = p->GetComponent<Canvas>()) {
      Vec2 s = c->size();
      return {0, 0, s.x, s.y};
    }
  }
  return {0, 0, 1080, 1920};
}

Rect RectTransform::rect() const {
  if (auto* c = gameObject()->GetComponent<Canvas>()) {
    Vec2 s = c->size();
    return {0, 0, s.x, s.y};
  }
  Rect pr = parentRect(gameObject());
  float ax0 = pr.x + anchorMin.x * pr.width, ay0 = pr.y + anchorMin.y * pr.height;
  float ax1 = pr.x + anchorMax.x * pr.width, ay1 = pr.y + anchorMax.y * pr.height;
  Vec2 mn = offsetMin(), mx = offsetMax();
  // In a parent 1000 wide, anchors 0 and 1 with sizeDelta -40, pivot 0.5 and position 0 give
  // offsets 20 and -20, so the width is 980 - 20 = 960.
  return {ax0 + mn.x, ay0 + mn.y, (ax1 + mx.x) - (ax0 + mn.x), (ay1 + mx.y) - (ay0 + mn.y)};
}

Rect RectTransform::screenRect() const {
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  float k = canvas ? canvas->scaleFactor() : 1;
  Rect r = rect();
  // Local scales shrink or grow the rectangle about its pivot, compounding up the chain.
  float sx = 1, sy = 1;
  // Stops at the canvas, whose own localScale is left out; its scaleFactor is applied at the end.
  for (const GameObject* g = gameObject(); g && !g->GetComponent<Canvas>(); g = g->parent()) {
    sx *= g->transform.localScale.x;
    sy *= g->transform.localScale.y;
  }
  float px = r.x + r.width * pivot.x, py = r.y + r.height * pivot.y;
  Rect s{px - r.width * pivot.x * sx, py - r.height * pivot.y * sy, r.width * sx, r.height * sy};
  return {s.x * k, s.y * k, s.width * k, s.height * k};
}

float Canvas::scaleFactor() const {
  const Device& d = scene().device();
  float kx = d.screenWidth / referenceResolution.x, ky = d.screenHeight / referenceResolution.y;
  // The smaller ratio makes both axes fit. A 1080x1920 reference on a 2160x1920 screen has ratios
  // 2 and 1, so the scale is 1 and size() is 2160x1920 units, wider than the reference.
  return std::min(kx, ky);
}

Vec2 Canvas::size() const {
  const Device& d = scene().device();
  float k = scaleFactor();
  return {d.screenWidth / k, d.screenHeight / k};
}

void Button::Click() {
  if (!interactable || !gameObject() || !gameObject()->activeInHierarchy()) return;
  auto copy = listeners_;  // a listener may rebuild the list
  for (auto& fn : copy) fn();
}

void EventSystem::collectCandidates(GameObject* go, std::vector<Candidate>& out) {
  if (!go->activeInHierarchy()) return;
  if (const auto* rt = go->GetComponent<RectTransform>()) {
    const Image* img = go->GetComponent<Image>();
    Button* button = go->GetComponent<Button>();
    if (img || button) out.push_back({go, rt, img, button});
  }
  // Children follow their parent, so a later entry lies on top; buttonAt relies on this when it
  // takes the last hit.
  for (GameObject* c : go->children()) collectCandidates(c, out);
}

bool EventSystem::Candidate::catches() const { return (image && image->enabled && image->raycastTarget) || button; }

void EventSystem::refreshCandidates() const {
  if (shapeSeen_ == scene_.shapeVersion()) return;
  shapeSeen_ = scene_.shapeVersion();
  candidates_.clear();
  canvases_.clear();
  for (auto& o : scene_.objects())
    if (!o->parent() && o->activeInHierarchy())
      if (const auto* c = o->GetComponent<Canvas>()) {
        const size_t begin = candidates_.size();
        collectCandidates(o.get(), candidates_);
        // Indices rather than pointers, since candidates_ may reallocate while later canvases are
        // added.
        canvases_.push_back({c, begin, candidates_.size()});
      }
}

const std::vector<GameObject*>& EventSystem::raycast(Vec2 screen) const {
  refreshCandidates();
  sorted_.clear();
  // These point into canvases_, so they are gathered again on each call; a refresh would leave old
  // ones dangling.
  for (const CanvasCandidates& c : canvases_) sorted_.push_back(&c);
  // Insertion sort, stable and allocation-free (std::stable_sort takes a buffer): a handful of
  // canvases, whose sort order may change at any time.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j]->canvas->sortOrder < sorted_[j - 1]->canvas->sortOrder; --j)
      std::swap(sorted_[j], sorted_[j - 1]);
  hits_.clear();
  for (const CanvasCandidates* c : sorted_)
    for (size_t i = c->begin; i < c->end; ++i) {
      const Candidate& t = candidates_[i];
      if (t.catches() && t.rect->screenRect().contains(screen)) hits_.push_back(t.object);
    }
  return hits_;
}

Button* EventSystem::buttonAt(Vec2 screen) const {
  const auto& hits = raycast(screen);
  if (hits.empty()) return nullptr;
  // Only the last hit counts: a picture on top blocks a button beneath it unless that button is
  // found up the picture's own parent chain.
  return hits.back()->GetComponentInParent<Button>();  // the topmost target, bubbling up to its button
}

void EventSystem::processPointer(const InputState& in) {
  pressOverUi_ = false;
  if (in.primaryDown) {
    pressOverUi_ = IsPointerOverUI(in.pointer);
    pressed_ = buttonAt(in.pointer);
    if (pressed_) pressed_->setPressed(true);
  }
  if (in.primaryUp && pressed_) {
    Button* b = pressed_;
    // The press is settled before Click runs the listeners, and nothing touches the button
    // afterwards.
    pressed_ = nullptr;
    b->setPressed(false);
    if (buttonAt(in.pointer) == b) b->Click();
  }
}

const std::vector<Button*>& EventSystem::activeButtons() const {
  refreshCandidates();
  buttons_.clear();
  for (const Candidate& t : candidates_)
    if (t.button && t.button->interactable) buttons_.push_back(t.button);
  return buttons_;
}

}  // namespace platform
