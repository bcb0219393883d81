// Turns jelly particles that hit the scene into lasting splashes: on a wall (stuck to it, so it
// scrolls with it) or on the screen collider, in the current theme's jelly colour.
#pragma once
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

class background_update;

class CreateJellySplash : public platform::Cloneable<CreateJellySplash, platform::Behaviour> {
 public:
  platform::Ref<background_update> bu;
  std::vector<platform::ParticleCollisionEvent> collisionEvents;
  platform::Ref<platform::GameObject> Splash1;
  platform::Ref<platform::GameObject> Splash2;
  platform::Ref<platform::GameObject> Splash3;
  platform::Ref<platform::GameObject> Splash4;
  platform::Ref<platform::GameObject> ScreenSplash1;
  platform::Ref<platform::GameObject> ScreenSplash2;
  platform::Ref<platform::GameObject> ScreenSplash3;
  platform::Ref<platform::GameObject> ScreenSplash4;

  void Start() override;
  void OnParticleCollision(platform::GameObject* other) override;
};
