// A text label. Not a pointer target.
#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

class Text : public Cloneable<Text> {
 public:
  std::string text;
  float fontSize = 60;  // canvas units
  Rgba color = Rgba::white();
  TextAlign alignment = TextAlign::Center;
  bool outline = true;
  bool enabled = true;
};

}  // namespace platform
