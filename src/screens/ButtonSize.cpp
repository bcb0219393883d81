/*
 * Adds a click listener at the start and sets the scale to 1, so the size goes 1, 0.9, 0.81 and so
 * on.
 */
#include "screens/ButtonSize.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

void ButtonSize::Start() {
  if (auto* button = gameObject()->GetComponent<platform::Button>()) button->AddListener([this] { ReduceSize(); });
  transform().localScale = {1, 1, 1};
}

void ButtonSize::ReduceSize() {
  platform::Vec3& s = transform().localScale;
  s = {s.x * 0.9f, s.y * 0.9f, s.z * 0.9f};
}
