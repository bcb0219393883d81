// Gives a shake weight a player feels. The camera's own jitter keeps its small amount and its
// durations; this rig above the camera adds a springy knock sized to the visible play area: it
// starts whenever a new shake time is set, lasts as long, and can be knocked directly (a failure).
#pragma once
#include "platform/core/math.h"
#include "platform/scene/behaviour.h"

class ShakeFeel : public platform::Cloneable<ShakeFeel, platform::Behaviour> {
 public:
  float viewHeight = 23.094688f;  // world units the camera shows at the play plane
  // Knock size, as a share of viewHeight: base + perSecond × the shake time (0.2 s: 1.2 %, 0.4 s: 1.8 %).
  float base = 0.006f;
  float perSecond = 0.03f;
  float largest = 0.022f;         // never more than this share of the view
  float frequency = 17;           // wobbles per second
  platform::Rgba flashColour{1, 0.95f, 0.75f, 0.3f};

  // A knock of `share` × the view height, fading out over `seconds`.
  void knock(float share, float seconds);
  void Update() override;

 private:
  float lastShake_ = 0;
  float amplitude_ = 0, length_ = 0, age_ = 0;
  platform::Vec2 direction_{1, 0};
  unsigned turn_ = 0;  // varies the direction without touching the game's random draws
};
