// The "+5" / "PERFECT" label over a burst: floats up a little, fades, and hides itself
// 0.8 s after it was shown (or after its text last changed).
#pragma once
#include <string>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class ScorePopup : public platform::Cloneable<ScorePopup, platform::Behaviour> {
 public:
  float showSeconds = 0.8f;
  float rise = 70;  // canvas units over the whole showing

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void restart();
  platform::Vec2 restPosition_{};
  platform::Rgba restColour_{};
  double shownAt_ = 0;
  std::string shownText_;
};
