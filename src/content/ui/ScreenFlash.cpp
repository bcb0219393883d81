/*
 * Each flash call restarts the clock; Update then paints the Image from age over length on every
 * frame, and keeps its alpha at zero once the length is reached.
 */
#include "content/ui/ScreenFlash.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

void ScreenFlash::flash(platform::Rgba colour, float seconds) {
  colour_ = colour;
  length_ = seconds;
  age_ = 0;
}

void ScreenFlash::Update() {
  auto* image = gameObject()->GetComponent<platform::Image>();
  if (!image) return;
  // Tested before the division below, so a zero length clears the image instead of dividing by
  // zero.
  if (age_ >= length_) {
    image->color.a = 0;
    return;
  }
  const float t = age_ / length_;
  image->color = colour_;
  // Squared falloff: halfway through, a quarter of the alpha is left.
  image->color.a = colour_.a * (1 - t) * (1 - t);
  age_ += scene().time().deltaTime;
}
