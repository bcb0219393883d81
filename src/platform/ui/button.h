// A pressable UI element: clicks (press and release over it) call its listeners while interactable.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Button : public Cloneable<Button> {
 public:
  bool interactable = true;
  Rgba normalColor = Rgba::white();
  Rgba pressedColor{0.8f, 0.8f, 0.8f, 1};
  Rgba disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  Button() = default;
  // Listeners are bound by the scene to the objects it built; copies start without them.
  Button(const Button& o)
      : Cloneable<Button>(o), interactable(o.interactable), normalColor(o.normalColor), pressedColor(o.pressedColor),
        disabledColor(o.disabledColor) {}

  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Calls the listeners (in the order added) if interactable and active.
  void Click();
  bool pressed() const { return pressed_; }
  void setPressed(bool p) { pressed_ = p; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

}  // namespace platform
