// What the level-complete panel can truly say about the level just played: how many of its
// bursts were perfect. The tally watches the ball's state from the always-on HUD (a perfect
// stop shows as state 4 for exactly one frame, an ordinary one enters state 3), and the stars
// on the panel light up from it: all perfect three, at least half two, else one.
#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

class Ball_player;
namespace platform {
class GameObject;
class Text;
}  // namespace platform

class LevelTally : public platform::Cloneable<LevelTally, platform::Behaviour> {
 public:
  Ball_player* ball = nullptr;
  int level = 0;  // the level the counts belong to
  int bursts = 0, perfects = 0;

  void Update() override;

 private:
  int lastState_ = 0;
};

class LevelStars : public platform::Cloneable<LevelStars, platform::Behaviour> {
 public:
  const LevelTally* tally = nullptr;
  std::vector<platform::GameObject*> stars;  // left to right; the middle one is lit first
  platform::Text* caption = nullptr;

  // Stars lit for `perfects` out of `bursts`.
  static int starsFor(int perfects, int bursts);
  void OnEnable() override;
};
