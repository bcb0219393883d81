// Gives its object's particle system the current theme's jelly colour each time it is shown,
// for effects that nothing else colours (the burst's flying jelly).
#pragma once
#include "platform/scene/behaviour.h"

class ThemeTint : public platform::Cloneable<ThemeTint, platform::Behaviour> {
 public:
  void OnEnable() override;
};
