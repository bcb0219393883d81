// A horizontal progress bar; value from minValue to maxValue.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace platform {

class Slider : public Cloneable<Slider> {
 public:
  float minValue = 0, maxValue = 1;
  Rgba backgroundColor{1, 1, 1, 0.35f};
  Rgba fillColor{1, 0.6f, 0.1f, 1};

  float value() const { return value_; }
  // Clamps to the range of this moment; changing minValue or maxValue later does not adjust
  // value_.
  void setValue(float v) { value_ = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
  // An empty or reversed range gives 0 instead of dividing by zero.
  float normalized() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

 private:
  float value_ = 0;
};

}  // namespace platform
