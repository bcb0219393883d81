// Pointer handling for the UI: which raycast targets lie under a screen point, and button clicks
// (a press that begins and ends over the same button).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_state.h"

namespace platform {

class Scene;
class GameObject;
class Button;
class Canvas;
class Image;
class RectTransform;

class EventSystem {
 public:
  explicit EventSystem(Scene& scene) : scene_(scene) {}

  // Every active raycast target under `screen` (pixels, origin bottom-left), topmost last.
  std::vector<GameObject*> RaycastAll(Vec2 screen) const { return raycast(screen); }
  bool IsPointerOverUI(Vec2 screen) const { return !raycast(screen).empty(); }
  // The button a press at `screen` would reach, or null.
  Button* buttonAt(Vec2 screen) const;
  // Called by the scene at the start of each frame with this frame's input.
  void processPointer(const InputState& in);
  // Whether this frame's press began over a raycast target. A button fires on release, so a
  // quick tap may hide its panel within the frame; the press still belongs to the UI.
  bool pressBeganOverUI() const { return pressOverUi_; }
  // Every active interactable button, in drawing order (for autoplay and tests). Valid until
  // the next call.
  const std::vector<Button*>& activeButtons() const;
  void reset() { pressed_ = nullptr; pressOverUi_ = false; }  // the scene was rebuilt

 private:
  // The targets under `screen`, in buffers kept from call to call: pointer tests every frame
  // allocate nothing once the buffers have grown. Valid until the next call.
  const std::vector<GameObject*>& raycast(Vec2 screen) const;

  // What may catch the pointer, from the scene's shape alone: every active object with a layout
  // rectangle and a picture or a button under each active root canvas, depth first. Whether a
  // picture catches it (enabled, raycastTarget) is read at each test. Rebuilt when the shape changes.
  struct Candidate {
    GameObject* object;
    const RectTransform* rect;
    const Image* image;
    Button* button;
    bool catches() const;
  };
  struct CanvasCandidates {
    const Canvas* canvas;
    size_t begin, end;  // its range of candidates_
  };
  static void collectCandidates(GameObject* go, std::vector<Candidate>& out);
  void refreshCandidates() const;

  Scene& scene_;
  mutable uint64_t shapeSeen_ = ~uint64_t(0);
  mutable std::vector<Candidate> candidates_;
  mutable std::vector<CanvasCandidates> canvases_;        // in the scene's object order
  mutable std::vector<const CanvasCandidates*> sorted_;  // by sort order, then object order
  mutable std::vector<GameObject*> hits_;
  mutable std::vector<Button*> buttons_;
  Button* pressed_ = nullptr;
  bool pressOverUi_ = false;
};

}  // namespace platform
