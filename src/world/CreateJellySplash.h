// Turns jelly particles that hit the scene into lasting splashes: on a wall (stuck to it, so it
// scrolls with it) or on the screen collider, in the current theme's jelly colour.
#pragma once
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/scene/behaviour.h"

class background_update;

class CreateJellySplash : public platform::Cloneable<CreateJellySplash, platform::Behaviour> {
 public:
  background_update* bu = nullptr;
  std::vector<platform::ParticleCollisionEvent> collisionEvents;
  platform::GameObject* Splash1 = nullptr;
  platform::GameObject* Splash2 = nullptr;
  platform::GameObject* Splash3 = nullptr;
  platform::GameObject* Splash4 = nullptr;
  platform::GameObject* ScreenSplash1 = nullptr;
  platform::GameObject* ScreenSplash2 = nullptr;
  platform::GameObject* ScreenSplash3 = nullptr;
  platform::GameObject* ScreenSplash4 = nullptr;

  void Start() override;
  void OnParticleCollision(platform::GameObject* other) override;
};
