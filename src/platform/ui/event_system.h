// Pointer handling for the UI: which raycast targets lie under a screen point, and button clicks
// (a press that begins and ends over the same button).
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input_state.h"

namespace platform {

class Scene;
class GameObject;
class Button;
class Canvas;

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

  Scene& scene_;
  mutable std::vector<const Canvas*> canvases_;
  mutable std::vector<GameObject*> targets_, hits_;
  mutable std::vector<Button*> buttons_;
  Button* pressed_ = nullptr;
  bool pressOverUi_ = false;
};

}  // namespace platform
